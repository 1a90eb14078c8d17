#pragma once
// Text: a string laid out in the element's rect with a TrueType font, glyphs rendered into shared atlas
// textures (CPU first, like every texture, so the null device measures and "draws" the same way).
//
// Fonts are asset names: "font:DejaVuSans" (body, the default) and "font:DejaVuSans-Bold" (titles), read from
// the system's DejaVu folder. maxVisibleCharacters limits how many characters are drawn (a typewriter
// reveal): line breaks are not counted, spaces are; the layout does not change with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace eng::ui {

enum class TextAlignment {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class FontFace;

// Result of a layout: lines and glyph quads in element space.
struct TextLayout {
    struct Line {
        size_t firstChar = 0, charCount = 0;  // in characters (code points) of the string, newlines excluded
        float width = 0;
        float baseline = 0;
    };
    struct Glyph {
        size_t charIndex = 0;  // index among the counted characters
        Rect rect;             // element space
        Rect uv;
        std::shared_ptr<Texture> texture;
    };
    std::vector<Line> lines;
    std::vector<Glyph> glyphs;  // every glyph with ink, before the visible-character limit
    size_t characterCount = 0;  // counted characters (code points other than '\n')
    float preferredWidth = 0;   // widest line
    float preferredHeight = 0;  // all lines
};

class Text : public Graphic {
    ENG_COMPONENT(Text, Graphic)
public:
    std::string text;
    AssetRef font;        // empty: "font:DejaVuSans"
    int fontSize = 44;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;     // break lines at spaces to fit the rect's width
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;  // -1: all

    Text() { raycastTarget = false; }
    static void Reflect(TypeBuilder<Text>& t);

    void SetText(const std::string& s) { text = s; }
    void SetMaxVisibleCharacters(int n) { maxVisibleCharacters = n; }
    // Layout for the current rect (cached until text, font, size, spacing or rect change).
    const TextLayout& layout();
    size_t characterCount() { return layout().characterCount; }
    size_t visibleCharacterCount();
    float preferredWidth() { return layout().preferredWidth; }
    float preferredHeight() { return layout().preferredHeight; }

    void BuildMesh(UiMesh& out) override;
    void MeshInputs(std::string& out) override;

    // Layout of a string without a component (width <= 0: no wrapping).
    static TextLayout Measure(const std::string& s, const std::string& fontAsset, int size, float width,
                              bool wrap = true, float lineSpacing = 1);

private:
    TextLayout layout_;
    std::string key_, keyScratch_;
    bool laidOut_ = false;
    void LayoutKey(std::string& out, const Rect& r) const;
};

// Fonts by asset name; false when the name is not a known font.
bool FontExists(std::string_view assetName);

}  // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
               "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
