/*
 * Turns UTF-8 strings into lines of positioned glyphs and then into textured quads. A font name
 * and size select a cached face, which rasterises each glyph on first use into atlas pages shared
 * by all faces. One layout routine breaks and aligns the text for both drawing and measuring. Text
 * keeps its last layout together with a byte key of the inputs and lays out again only when that
 * key differs, so fields may be written directly. The face table and the atlas are function
 * statics that only grow.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
// Side of a square atlas page in pixels; the packing limits and the UV division both depend on it.
constexpr int kPage = 1024;

std::string FontDir() {
    // A variable that is set but empty counts as unset.
    if (const char* d = std::getenv("SHINE_FONT_DIR"); d && *d) return d;
    return "/usr/share/fonts/truetype/dejavu";
}

// "font:Name" -> "Name"; false for anything that is not a plain file stem.
bool FontStem(std::string_view asset, std::string& out) {
    // No name means the default font, whereas a bare "font:" is refused below.
    if (asset.empty()) {
        out = kDefaultFont;
        return true;
    }
    if (asset.starts_with("font:")) asset.remove_prefix(5);
    if (asset.empty() || asset.size() > 64) return false;
    // The stem becomes part of a file path, so dots and slashes are refused: "font:My-Font" gives
    // "My-Font", "a/b" gives false.
    for (char c : asset)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    out = std::string(asset);
    return true;
}

// A null texture marks a glyph with nothing to draw; its advance still moves the pen.
struct GlyphInfo {
    float advance = 0;
    float left = 0;  // surface's left edge from the pen
    int w = 0, h = 0;
    Rect uv;
    std::shared_ptr<Texture> texture;
};

// Glyph atlas pages shared by every face: shelves packed left to right, bottom to top.
class Atlas {
public:
    bool Place(int w, int h, std::shared_ptr<Texture>& tex, RectInt& at) {
        // One pixel stays free on each side, so the largest glyph is 1022 by 1022.
        if (w + 2 > kPage || h + 2 > kPage) return false;
        if (pages_.empty()) NewPage();
        // The shelf check has to come first: a new shelf raises y_, and only then is it known
        // whether the page still has room.
        if (x_ + w + 1 > kPage) NextShelf();
        if (y_ + h + 1 > kPage) NewPage();
        at = {x_, y_, w, h};
        // The extra pixel separates neighbours, so that filtering does not pick up the next
        // glyph's ink. A 20 wide glyph at x = 1 puts the next one at 22.
        x_ += w + 1;
        shelf_ = std::max(shelf_, h + 1);
        tex = pages_.back();
        return true;
    }
    size_t pageCount() const { return pages_.size(); }

private:
    void NextShelf() {
        // Moves up by the tallest glyph of the finished shelf, so shelves never overlap.
        y_ += shelf_;
        x_ = 1;
        shelf_ = 0;
    }
    void NewPage() {
        auto t = Texture::Create(kPage, kPage, TextureFormat::RGBA8);
        t->name = fmt::format("ui glyphs {}", pages_.size());
        pages_.push_back(std::move(t));
        x_ = 1;
        y_ = 1;
        shelf_ = 0;
    }
    std::vector<std::shared_ptr<Texture>> pages_;
    int x_ = 1, y_ = 1, shelf_ = 0;
};

Atlas& GlyphAtlas() {
    static Atlas a;
    return a;
}

}  // namespace

// A font at one size, with its glyph cache. It owns the TTF_Font and closes it. With a null font
// it answers with metrics estimated from the size, so layout still works but nothing is drawn.
class FontFace {
public:
    FontFace(TTF_Font* f, int size) : font_(f), size_(size) {
        if (font_) {
            ascent_ = float(TTF_FontAscent(font_));
            lineSkip_ = float(TTF_FontLineSkip(font_));
        } else {
            // Size 20 gives an ascent of 15 and a line skip of 23.
            ascent_ = std::round(size * 0.76f);
            lineSkip_ = std::round(size * 1.17f);
        }
    }
    ~FontFace() {
        if (font_) TTF_CloseFont(font_);
    }
    float ascent() const { return ascent_; }
    float lineSkip() const { return lineSkip_; }

    // The returned reference stays valid while more glyphs are added, since unordered_map does not
    // move its elements.
    const GlyphInfo& Glyph(char32_t cp) {
        auto it = glyphs_.find(cp);
        if (it != glyphs_.end()) return it->second;
        GlyphInfo g;
        if (!font_) {
            g.advance = cp == ' ' ? size_ * 0.32f : size_ * 0.55f;
            return glyphs_.emplace(cp, g).first->second;
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(font_, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) {
            // No such glyph in the font: measure it as a box-sized blank.
            g.advance = size_ * 0.55f;
            // The miss is cached too, so the font is not asked again.
            return glyphs_.emplace(cp, g).first->second;
        }
        g.advance = float(adv);
        // Only ink that starts left of the pen shifts the surface; a positive minx gives 0.
        g.left = float(std::min(0, minx));
        // Glyphs without ink, such as the space, take no atlas room.
        if (maxx > minx && maxy > miny) Render(cp, g);
        return glyphs_.emplace(cp, g).first->second;
    }
    float Kerning(char32_t prev, char32_t cp) {
        // Zero for `prev` means there is no preceding character.
        if (!font_ || !prev) return 0;
        return float(TTF_GetFontKerningSizeGlyphs32(font_, Uint32(prev), Uint32(cp)));
    }

private:
    void Render(char32_t cp, GlyphInfo& g) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, Uint32(cp), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        // RGBA32 fixes the byte order on every platform, so alpha is always byte 3 of a pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return;
        const int w = rgba->w, h = rgba->h;
        RectInt at;
        std::shared_ptr<Texture> tex;
        // If the atlas refuses the size, the glyph keeps its advance and stays blank.
        if (w > 0 && h > 0 && GlyphAtlas().Place(w, h, tex, at)) {
            // Texture rows run bottom-up; the surface's top row goes last. White ink, coverage in alpha.
            std::vector<uint8_t> buf(size_t(w) * h * 4);
            SDL_LockSurface(rgba);
            for (int row = 0; row < h; ++row) {
                // Source rows step by pitch, which may include padding; the buffer is packed at w
                // * 4.
                const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
                uint8_t* dst = buf.data() + size_t(h - 1 - row) * w * 4;
                for (int x = 0; x < w; ++x) {
                    // White leaves the colour to the quad's vertices, so one atlas entry serves
                    // every text colour.
                    dst[x * 4 + 0] = 255;
                    dst[x * 4 + 1] = 255;
                    dst[x * 4 + 2] = 255;
                    dst[x * 4 + 3] = src[x * 4 + 3];
                }
            }
            SDL_UnlockSurface(rgba);
            tex->SetPixels(at, buf.data(), w * 4);
            g.w = w;
            g.h = h;
            g.texture = tex;
            // Page fractions: a glyph at x = 512 starts at u = 0.5.
            g.uv = {float(at.x) / kPage, float(at.y) / kPage, float(w) / kPage, float(h) / kPage};
        }
        SDL_FreeSurface(rgba);
    }

    TTF_Font* font_;
    int size_;
    float ascent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
};

namespace {

FontFace& Face(const std::string& asset, int size) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
    static std::set<std::string> warned;
    // Clamped before the key is built, so sizes 600 and 512 share one face.
    size = std::clamp(size, 1, 512);
    std::string stem;
    if (!FontStem(asset, stem)) {
        // insert reports whether the name is new, which limits the warning to one per name.
        if (warned.insert(asset).second) log::Warning(fmt::format("unknown font \"{}\"; using {}", asset, kDefaultFont));
        stem = kDefaultFont;
    }
    auto key = std::make_pair(stem, size);
    if (auto it = faces.find(key); it != faces.end()) return *it->second;
    TTF_Font* f = nullptr;
    // SDL_ttf is started on first use, unless something else has already done so.
    if (TTF_WasInit() || TTF_Init() == 0) {
        const std::string path = FontDir() + "/" + stem + ".ttf";
        f = TTF_OpenFont(path.c_str(), size);
        if (!f && warned.insert(stem).second)
            log::Warning(fmt::format("font {} could not be opened ({}): text is measured with fixed advances",
                                     path, TTF_GetError()));
    } else if (warned.insert("ttf").second) {
        log::Warning(fmt::format("font rendering unavailable: {}", TTF_GetError()));
    }
    auto& slot = faces[key];
    // A face whose font failed to open is stored as well, so the file is not tried again on every
    // layout. The unique_ptr keeps the returned reference valid as the map grows.
    slot = std::make_unique<FontFace>(f, size);
    return *slot;
}

// Decodes to code points and puts U+FFFD in place of malformed bytes. For C3 A9 the lead byte
// leaves 3, and (3 << 6) | 0x29 gives U+00E9.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) n = 2, cp = c & 0x1F;
        else if ((c >> 4) == 0xE) n = 3, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E) n = 4, cp = c & 0x07;
        else { out.push_back(0xFFFD); ++i; continue; }
        // A sequence cut off by the end of the string gives a single U+FFFD and ends the decoding.
        if (i + n > s.size()) { out.push_back(0xFFFD); break; }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips just the lead byte, so the next one is read afresh: C3 41 becomes U+FFFD and 'A'.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        // Dropping carriage returns makes "\r\n" a single line break.
        if (c == '\r') { i += n; continue; }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Lays text out in `r`, with y running upwards. Character indices leave out newlines, and the
// glyph and line indices in the result count the same way: "ab\ncd" has 4 characters in the
// paragraphs [0, 2) and [2, 4).
TextLayout LayoutIn(const std::string& str, const std::string& fontAsset, int size, const Rect& r,
                    TextAlignment align, bool wrap, float spacing) {
    TextLayout L;
    FontFace& face = Face(fontAsset, size);
    const std::u32string cps = DecodeUtf8(str);
    const float width = r.width;
    const bool doWrap = wrap && width > 0;
    const float lineH = face.lineSkip() * (spacing > 0 ? spacing : 1);

    // Paragraphs, as runs of counted characters.
    std::vector<std::pair<size_t, size_t>> paras;  // [first, end) in counted characters
    std::u32string chars;
    size_t paraStart = 0;
    for (char32_t cp : cps) {
        if (cp == U'\n') {
            paras.push_back({paraStart, chars.size()});
            paraStart = chars.size();
            continue;
        }
        chars.push_back(cp);
    }
    // Runs even for an empty string, which therefore still has one line and its height.
    paras.push_back({paraStart, chars.size()});
    L.characterCount = chars.size();

    // Kerning is skipped for the first character of a line, so an advance depends on where its
    // line starts.
    auto adv = [&](size_t i, size_t lineStart) {
        float a = face.Glyph(chars[i]).advance;
        if (i > lineStart) a += face.Kerning(chars[i - 1], chars[i]);
        return a;
    };

    for (auto [p0, p1] : paras) {
        size_t s = p0;
        if (s == p1) {
            L.lines.push_back({s, 0, 0, 0});
            continue;
        }
        while (s < p1) {
            float w = 0;
            size_t i = s, lastSpace = SIZE_MAX;
            while (i < p1) {
                float a = adv(i, s);
                // Greedy fill. Spaces never force a break, and i > s puts at least one character
                // on each line, so the loop advances even when a glyph is wider than the
                // rectangle.
                if (doWrap && chars[i] != U' ' && i > s && w + a > width) break;
                if (chars[i] == U' ') lastSpace = i;
                w += a;
                ++i;
            }
            size_t end = i, next = i;
            // Breaks at the last space and drops it; a word without one is cut at i. "aa bb" with
            // advances of 10 and width 35 overflows at i = 3, so the line is "aa" and the next
            // starts at 3.
            if (i < p1 && lastSpace != SIZE_MAX && lastSpace > s) {
                end = lastSpace;
                next = lastSpace + 1;
            }
            // Width without trailing spaces, for alignment.
            size_t visEnd = end;
            while (visEnd > s && chars[visEnd - 1] == U' ') --visEnd;
            float lw = 0;
            for (size_t k = s; k < visEnd; ++k) lw += adv(k, s);
            L.lines.push_back({s, end - s, lw, 0});
            s = next;
            // After a break at a space, further spaces are skipped so the new line is not
            // indented. Spaces that open a paragraph are kept.
            if (end != i)
                while (s < p1 && chars[s] == U' ' && doWrap) ++s;
        }
    }

    const float blockH = float(L.lines.size()) * lineH;
    L.preferredHeight = blockH;
    // Relies on the enum running through three columns per row: 5 gives column 2 and row 1, which
    // is right-aligned and vertically centred.
    const int col = int(align) % 3, row = int(align) / 3;
    float top = r.yMax();
    // A block of 40 in a rectangle from -50 to 50 gets its top at 20. One taller than the
    // rectangle overflows equally at both ends.
    if (row == 1) top = r.y + r.height * 0.5f + blockH * 0.5f;
    else if (row == 2) top = r.y + blockH;

    for (size_t li = 0; li < L.lines.size(); ++li) {
        auto& line = L.lines[li];
        L.preferredWidth = std::max(L.preferredWidth, line.width);
        // With top = 20, ascent 15 and a line height of 20 the baselines are 5 and -15.
        line.baseline = top - face.ascent() - float(li) * lineH;
        float pen = r.x;
        if (col == 1) pen = r.x + (r.width - line.width) * 0.5f;
        else if (col == 2) pen = r.xMax() - line.width;
        for (size_t k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
            const float a = adv(k, line.firstChar);
            // Already contained in `a`, so it shifts only the drawn quad and must not be added to
            // the pen again.
            const float kern = k > line.firstChar ? face.Kerning(chars[k - 1], chars[k]) : 0;
            const GlyphInfo& g = face.Glyph(chars[k]);
            if (g.texture) {
                const float x = pen + kern + g.left;
                // Baseline plus ascent is the top of the line; the surface hangs down from there.
                L.glyphs.push_back({k, Rect{x, line.baseline + face.ascent() - float(g.h), float(g.w), float(g.h)},
                                    g.uv, g.texture});
            }
            pen += a;
        }
    }
    return L;
}

}  // namespace

// Tests the same path that Face would open, without loading the font. An empty name asks about the
// default font.
bool FontExists(std::string_view assetName) {
    std::string stem;
    if (!FontStem(assetName, stem)) return false;
    SDL_RWops* f = SDL_RWFromFile((FontDir() + "/" + stem + ".ttf").c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field(ENG_FIELD(Text, text))
        .Field(ENG_FIELD(Text, font))
        .Field(ENG_FIELD(Text, fontSize))
        .Field(ENG_FIELD(Text, alignment))
        .Field(ENG_FIELD(Text, wrap))
        .Field(ENG_FIELD(Text, lineSpacing))
        .Field(ENG_FIELD(Text, maxVisibleCharacters))
        .Method("SetText", &Text::SetText)
        .Method("SetMaxVisibleCharacters", &Text::SetMaxVisibleCharacters);
    // Glyphs are rasterised at this size into shared atlases: past it one glyph would not fit a page.
    t.Range("fontSize", 1, 512);
}

void Text::LayoutKey(std::string& out, const Rect& r) const {
    AppendBytes(out, r);
    AppendBytes(out, fontSize);
    AppendBytes(out, alignment);
    AppendBytes(out, wrap);
    AppendBytes(out, lineSpacing);
    // The length marks where the path ends, so path "a" with text "bc" and path "ab" with text "c"
    // give different keys. The text comes last and needs no length.
    AppendBytes(out, font.path.size());
    out += font.path;
    out += text;
}

const TextLayout& Text::layout() {
    // Without a RectTransform the text uses the same rectangle that a new one starts with.
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{-50, -50, 100, 100};
    keyScratch_.clear();
    LayoutKey(keyScratch_, r);
    if (!laidOut_ || keyScratch_ != key_) {
        // Swapping keeps both buffers' memory for the next comparison.
        std::swap(key_, keyScratch_);
        laidOut_ = true;
        layout_ = LayoutIn(text, font.path, fontSize, r, alignment, wrap, lineSpacing);
    }
    return layout_;
}

void Text::MeshInputs(std::string& out) {
    Graphic::MeshInputs(out);
    // Refreshes key_, which would otherwise still describe the previous inputs.
    layout();
    out += key_;
    // Kept out of the layout key, so revealing text step by step rebuilds the mesh but not the
    // layout.
    AppendBytes(out, maxVisibleCharacters);
}

size_t Text::visibleCharacterCount() {
    size_t n = layout().characterCount;
    // A negative maximum means no limit.
    return maxVisibleCharacters < 0 ? n : std::min(n, size_t(maxVisibleCharacters));
}

void Text::BuildMesh(UiMesh& out) {
    out.Clear();
    const TextLayout& L = layout();
    const size_t limit = maxVisibleCharacters < 0 ? SIZE_MAX : size_t(maxVisibleCharacters);
    for (auto& g : L.glyphs) {
        // Compares character indices, not drawn glyphs, so spaces count: "a b" with a limit of 2
        // shows only the "a".
        if (g.charIndex >= limit) continue;
        // Glyphs of one text can lie on different atlas pages, so quads are gathered by texture.
        UiMesh::Part& p = out.PartFor(g.texture);
        const Rect& q = g.rect;
        // Both arrays list the corners in the same order. No vertical flip is needed, as the atlas
        // rows were stored bottom-up.
        const Vec2 pos[4] = {{q.x, q.y}, {q.xMax(), q.y}, {q.xMax(), q.yMax()}, {q.x, q.yMax()}};
        const Vec2 uv[4] = {{g.uv.x, g.uv.y}, {g.uv.xMax(), g.uv.y}, {g.uv.xMax(), g.uv.yMax()}, {g.uv.x, g.uv.yMax()}};
        UiMesh::AddQuad(p, pos, uv, color);
    }
}

TextLayout Text::Measure(const std::string& s, const std::string& fontAsset, int size, float width, bool wrap,
                         float lineSpacing) {
    // The rectangle's height does not affect the preferred size, which comes from the lines alone.
    // A width of 0 or less turns wrapping off.
    return LayoutIn(s, fontAsset, size, Rect{0, -100000, width, 100000}, TextAlignment::UpperLeft, wrap, lineSpacing);
}

}  // namespace eng::ui
