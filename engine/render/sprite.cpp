/*
 * Makes sprites out of textures and caches, by name, those built from the art library. Get answers
 * from the cache or builds: it fetches the asset, copies its image into a texture of its own and
 * stores the result. The map's reference counts as one holder, which is how ReleaseUnused tells
 * idle sprites from used ones.
 */
#include "engine/render/sprite.h"

#include <map>

#include "engine/art/sprite_art.h"

namespace eng {

// Without a texture the divisor is 1, so the rect comes back unscaled. A 32-wide rect at x 64 of a
// 128-wide texture gives x 0.5, width 0.25.
Rect Sprite::UvRect() const {
    const float w = float(texture ? texture->Width() : 1), h = float(texture ? texture->Height() : 1);
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> tex, float ppu, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    if (!tex) tex = WhiteTexture();
    s->rect = {0, 0, float(tex->Width()), float(tex->Height())};
    s->texture = std::move(tex);
    // Zero, negative and NaN fall back to 100, since SizeInUnits divides by this.
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    s->pivot = pivot;
    return s;
}

namespace sprites {
namespace {
ArtLibrary* g_library = nullptr;
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> c;
    return c;
}
}  // namespace

void SetLibrary(ArtLibrary* library) {
    g_library = library;
    ClearCache();
}

ArtLibrary& Library() {
    if (g_library) return *g_library;
    static ArtLibrary fallback;
    return fallback;
}

std::shared_ptr<Sprite> Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto asset = Library().Get(name);
    // Noted before the checker stands in: a missing name has no library pixels to drop.
    const bool built = asset != nullptr;
    if (!asset) asset = ArtLibrary::MissingSprite();
    auto s = Sprite::FromTexture(Texture::FromImage(asset->image), asset->pixelsPerUnit, asset->pivot);
    s->name = std::string(name);
    s->texture->name = s->name;
    // The checker is cached too, so a missing name is not asked of the library again until its
    // entry goes.
    cache.emplace(std::string(name), s);
    // The texture has the pixels now; the library keeps the sprite's settings only.
    if (built) Library().DropPixels(name);
    return s;
}

bool Exists(std::string_view name) { return Library().Exists(name); }

void ClearCache() { Cache().clear(); }

size_t ReleaseUnused() {
    auto& cache = Cache();
    size_t released = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1) {
            Library().Forget(it->first);  // it kept the settings only: a new Get must build the pixels again
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}
}  // namespace sprites

}  // namespace eng
