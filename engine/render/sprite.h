#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale. Sprites named
// "art:folder/name" are built by the art module once and shared; each gets its own texture.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class ArtLibrary;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // in texture pixels, origin bottom-left
    Vec2 pivot{0.5f, 0.5f};    // normalised within rect
    float pixelsPerUnit = 100;

    Vec2 SizeInUnits() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    Rect UvRect() const;
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
};

namespace sprites {
// The art library sprites are built from (the default folder unless set; not owned).
void SetLibrary(ArtLibrary* library);
ArtLibrary& Library();
// Cached by name; a missing sprite logs once (through the art module) and gives the missing-art checker.
std::shared_ptr<Sprite> Get(std::string_view name);
bool Exists(std::string_view name);
void ClearCache();
// Lets go of every cached sprite that nobody else holds (its texture and the library's copy with it); the
// next Get builds it again. Returns how many went.
size_t ReleaseUnused();
}  // namespace sprites

}  // namespace eng
