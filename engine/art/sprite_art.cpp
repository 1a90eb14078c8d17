/*
 * Turns JSON descriptors into sprite images and hands them out by name. Typed readers check each
 * field and convert it to raster shapes, fills, outlines and shadows; a Builder then walks the
 * layer tree depth first, composing transforms and opacity, and draws onto one shared canvas in
 * list order. Damaged input is reported by throwing ArtError from the readers, which BuildSprite
 * turns into an error text without a sprite. The library part maps a name to a file under its art
 * directory and looks in memory first, then in the disk cache, and builds last. The memory cache
 * is guarded by mutex_, which is released while a sprite is built.
 */
#include "engine/art/sprite_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/art/art_cache.h"
#include "engine/art/raster.h"
#include "engine/io/json.h"
#include "engine/core/log.h"

namespace eng {

using nlohmann::json;
using namespace raster;

namespace {

// At four floats per pixel, a 4096 x 4096 canvas already takes 256 MiB.
constexpr int kMaxSize = 4096;
// Ends sprites that include themselves, directly or in a circle. The builder and the cache key
// walk both count by it and must agree on the depth.
constexpr int kMaxIncludeDepth = 8;
// Every number a descriptor holds is a coordinate, size or factor of a picture; anything past this is damage,
// and would overflow the integer pixel boxes it turns into.
constexpr double kMaxNumber = 1e6;
// Layer instances drawn (repeats multiply), and canvas pixels visited, per sprite: a load stays quick.
// The richest shipped sprite draws 33 layers over 2.2 million pixels.
constexpr int64_t kMaxLayerInstances = 20000;
// Roughly 17 full visits of a 4096 x 4096 canvas, or 300 of a 1000 x 1000 one.
constexpr int64_t kMaxPixelWork = 300000000;

// A named colour; the hex digits carry no leading "#".
struct Palette {
    const char* name;
    const char* hex;
};
// Names are matched exactly, case included. ParseArtColor cuts its text at "/", "+" and "-" before
// the lookup, so a name holding one of these could not be found.
constexpr Palette kPalette[] = {
    {"white", "F7F9FC"}, {"lightgrey", "DDE3EA"}, {"steel", "9AA7B4"}, {"graphite", "3B4451"},
    {"sky", "7CC6FE"},   {"blue", "2F80ED"},      {"teal", "2EC4B6"},  {"green", "5BC66B"},
    {"yellow", "FFD23F"}, {"orange", "FF9F1C"},   {"red", "EF476F"},   {"pink", "FF8FB1"},
    {"wood", "C8915A"},  {"mud", "6B4F2A"},       {"dust", "A68A64"},  {"grime", "5C5A3D"},
    {"rust", "B5562A"},  {"grease", "2E2A24"},    {"black", "000000"}, {"purewhite", "FFFFFF"},
};

// Not derived from std::exception, so it needs a catch clause of its own. The message already
// holds the place where the error arose.
struct ArtError {
    std::string message;
};

// Being noreturn, it lets a function such as ReadShape end in a failure without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ArtError{where.empty() ? what : where + ": " + what};
}

// 32-bit FNV-1a. The cast to uint8_t gives the same hash whether char is signed or not. Seeds come
// from it, so a change here would alter the random patterns of sprites that set no seed.
uint32_t Fnv(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) { h ^= uint8_t(c); h *= 16777619u; }
    return h;
}

// ---- typed readers that name the field on error ----

float Bounded(const json& v, const char* key, const std::string& where) {
    // Callers check is_number first; otherwise get would throw the JSON library's own exception,
    // whose text does not name the field.
    double d = v.get<double>();
    // Written as a negated "<=" so that NaN, which fails every ordered comparison, is refused too.
    if (!(std::fabs(d) <= kMaxNumber)) Fail(where, fmt::format("\"{}\" must be from -{:g} to {:g}", key, kMaxNumber, kMaxNumber));
    return float(d);
}

// Only an absent key yields the default. A key that is present with another type, null included,
// is an error.
float Num(const json& j, const char* key, float def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) Fail(where, fmt::format("\"{}\" must be a number", key));
    return Bounded(*it, key, where);
}

float NumReq(const json& j, const char* key, const std::string& where) {
    // Checked here because Num would quietly return its default; the 0 passed below is therefore
    // never used.
    if (!j.contains(key)) Fail(where, fmt::format("missing \"{}\"", key));
    return Num(j, key, 0, where);
}

Vec2 ReadVec2(const json& v, const char* key, const std::string& where) {
    // One number stands for both components: "scale": 2 reads as (2, 2), and "offset": 10 moves 10
    // px right and 10 px down.
    if (v.is_number()) return {Bounded(v, key, where), Bounded(v, key, where)};
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(where, fmt::format("\"{}\" must be [x, y]", key));
    return {Bounded(v[0], key, where), Bounded(v[1], key, where)};
}

Vec2 V2(const json& j, const char* key, Vec2 def, const std::string& where) {
    auto it = j.find(key);
    return it == j.end() ? def : ReadVec2(*it, key, where);
}

Vec2 V2Req(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) Fail(where, fmt::format("missing \"{}\"", key));
    return V2(j, key, {}, where);
}

// Reads a required array of exactly n numbers, so callers may index the result up to n - 1 without
// checking.
std::vector<float> Floats(const json& j, const char* key, size_t n, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, fmt::format("missing \"{}\"", key));
    if (!it->is_array() || it->size() != n) Fail(where, fmt::format("\"{}\" must be an array of {} numbers", key, n));
    std::vector<float> out;
    for (auto& v : *it) {
        if (!v.is_number()) Fail(where, fmt::format("\"{}\" must be an array of {} numbers", key, n));
        out.push_back(Bounded(v, key, where));
    }
    return out;
}

std::vector<Vec2> Points(const json& j, const char* key, size_t minCount, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, fmt::format("missing \"{}\"", key));
    if (!it->is_array() || it->size() < minCount)
        Fail(where, fmt::format("\"{}\" needs at least {} points [[x, y], ...]", key, minCount));
    std::vector<Vec2> pts;
    // Each entry follows the rules of ReadVec2, so a bare 5 in the list is the point (5, 5).
    for (auto& p : *it) pts.push_back(ReadVec2(p, key, where));
    return pts;
}

Color ColorOf(const json& v, const char* key, const std::string& where) {
    Color c;
    // The type test comes first, since get<std::string> throws on anything but a string.
    if (!v.is_string() || !ParseArtColor(v.get<std::string>(), c))
        Fail(where, fmt::format("bad colour {} in \"{}\"", v.dump(), key));
    return c;
}

// Alpha is set to 1, so an outline derived from a see-through fill is still opaque.
Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

// ---- fills ----

std::vector<GradientStop> ReadStops(const json& f, const std::string& where) {
    auto it = f.find("colors");
    if (it == f.end() || !it->is_array() || it->empty()) Fail(where, "\"fill\" needs \"colors\": [colour, ...]");
    std::vector<GradientStop> stops;
    size_t n = it->size();
    // The contains test is required: operator[] on a const json object has undefined behaviour for
    // a missing key.
    const json* at = f.contains("stops") ? &f["stops"] : nullptr;
    if (at && (!at->is_array() || at->size() != n)) Fail(where, "\"stops\" must have one number per colour");
    for (size_t i = 0; i < n; ++i) {
        // Spreads the colours evenly: three of them land at 0, 0.5 and 1. A single colour gets 0,
        // which avoids dividing by n - 1 = 0. An explicit "stops" entry replaces this value.
        float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
        if (at) {
            if (!(*at)[i].is_number()) Fail(where, "\"stops\" must have one number per colour");
            t = Bounded((*at)[i], "stops", where);
        }
        stops.push_back({t, ColorOf((*it)[i], "colors", where)});
    }
    return stops;
}

// Tries "color", then "gradient", then "fill", and the first one present wins. The seed passed in
// is the layer's own and holds unless a fill object names another.
Fill ReadFill(const json& layer, uint32_t seed, const std::string& where) {
    Fill fill;
    fill.seed = seed;
    if (layer.contains("color")) {
        fill.stops = {{0, ColorOf(layer["color"], "color", where)}};
        return fill;
    }
    if (layer.contains("gradient")) {
        // Shorthand for the house look: one gentle top-to-bottom gradient.
        const json& g = layer["gradient"];
        if (!g.is_array() || g.size() < 2) Fail(where, "\"gradient\" must be [top colour, bottom colour, ...]");
        fill.type = FillType::Linear;
        // Wrapped in an object because ReadStops looks for "colors"; with no "stops" beside it,
        // the colours are spaced evenly.
        fill.stops = ReadStops(json{{"colors", g}}, where);
        return fill;
    }
    auto it = layer.find("fill");
    if (it == layer.end()) return fill;  // white
    const json& f = *it;
    if (f.is_string()) {
        fill.stops = {{0, ColorOf(f, "fill", where)}};
        return fill;
    }
    if (!f.is_object()) Fail(where, "\"fill\" must be a colour or an object");
    // A fill object without "type" is solid. A "type" that is not a string makes value() throw a
    // JSON exception, which BuildSprite catches.
    std::string type = f.value("type", std::string("solid"));
    if (type == "solid") {
        fill.stops = {{0, f.contains("color") ? ColorOf(f["color"], "color", where) : Color::White()}};
    } else if (type == "linear") {
        fill.type = FillType::Linear;
        fill.stops = ReadStops(f, where);
        fill.from = V2(f, "from", fill.from, where);
        fill.to = V2(f, "to", fill.to, where);
    } else if (type == "radial") {
        fill.type = FillType::Radial;
        fill.stops = ReadStops(f, where);
        fill.center = V2(f, "center", fill.center, where);
        fill.radius = Num(f, "radius", fill.radius, where);
    } else if (type == "noise") {
        fill.type = FillType::Noise;
        fill.stops = ReadStops(f, where);
        fill.scale = Num(f, "scale", fill.scale, where);
        fill.threshold = Num(f, "threshold", fill.threshold, where);
        fill.softness = Num(f, "softness", fill.softness, where);
        fill.opacity = Num(f, "opacity", fill.opacity, where);
        // Fractions are cut off, so 2.9 gives 2 octaves. The clamp keeps at least one octave and
        // bounds the work done per pixel.
        fill.octaves = std::clamp(int(Num(f, "octaves", float(fill.octaves), where)), 1, 8);
    } else if (type == "stripes") {
        fill.type = FillType::Stripes;
        fill.stops = ReadStops(f, where);
        fill.stripeWidth = Num(f, "width", fill.stripeWidth, where);
        fill.angle = Num(f, "angle", fill.angle, where);
    } else if (type == "bubbles") {
        fill.type = FillType::Bubbles;
        fill.stops = ReadStops(f, where);
        fill.minRadius = Num(f, "minRadius", fill.minRadius, where);
        // Keeps the range from being inverted: a minRadius of 30 with the default maximum of 18
        // gives 30 to 30.
        fill.maxRadius = std::max(Num(f, "maxRadius", fill.maxRadius, where), fill.minRadius);
        fill.density = Num(f, "density", fill.density, where);
        // The default here is 1, not the 0.85 that Fill starts with for noise.
        fill.opacity = Num(f, "opacity", 1.0f, where);
    } else {
        Fail(where, fmt::format("unknown fill type \"{}\" (solid, linear, radial, noise, stripes, bubbles)", type));
    }
    // Replaces the seed derived from the layer's position, so the pattern stays when the layer is
    // moved. Going through int64_t makes negative seeds wrap, where a direct cast from a negative
    // float to uint32_t would be undefined. The odd multiplier maps different whole seeds to
    // different results.
    if (f.contains("seed")) fill.seed = uint32_t(int64_t(Num(f, "seed", 0, where))) * 2654435761u + 17u;
    return fill;
}

// An absent or false "outline" returns width 0, which means none. Otherwise it starts at 6 px in a
// darkened fill colour, and the given value replaces only what it states: a number the width, a
// string the colour, an object either or both. A base channel of 0.5 gives 0.5 * 0.62 = 0.31.
Outline ReadOutline(const json& layer, const Fill& fill, const std::string& where) {
    Outline o;
    auto it = layer.find("outline");
    if (it == layer.end() || (it->is_boolean() && !it->get<bool>())) return o;
    o.width = 6;
    o.color = Darker(fill.BaseColor(), 0.62f);
    const json& v = *it;
    if (v.is_boolean()) return o;
    if (v.is_number()) { o.width = Bounded(v, "outline", where); return o; }
    if (v.is_string()) { o.color = ColorOf(v, "outline", where); return o; }
    if (!v.is_object()) Fail(where, "\"outline\" must be true, a width, a colour or {width, color}");
    o.width = Num(v, "width", o.width, where);
    if (v.contains("color")) o.color = ColorOf(v["color"], "outline.color", where);
    return o;
}

// Serves a single layer as well as the whole descriptor, whose shadow falls from the finished
// picture.
Shadow ReadShadow(const json& owner, const std::string& where) {
    Shadow s;
    auto it = owner.find("shadow");
    if (it == owner.end()) return s;
    const json& v = *it;
    if (v.is_boolean()) { s.enabled = v.get<bool>(); return s; }
    if (!v.is_object()) Fail(where, "\"shadow\" must be true or {color, alpha, offset, blur}");
    s.enabled = true;
    if (v.contains("color")) s.color = ColorOf(v["color"], "shadow.color", where);
    // Read after the colour, because a colour brings its own alpha: "black" alone replaces the
    // default 0.18 with 1, and "black/20" gives 0.2. An explicit "alpha" overrides both.
    s.color.a = Num(v, "alpha", s.color.a, where);
    s.offset = V2(v, "offset", s.offset, where);
    s.blur = Num(v, "blur", s.blur, where);
    return s;
}

// ---- shapes ----

Shape ReadShape(const json& layer, const std::string& type, const std::string& where) {
    // The two names differ only in the default corner radius, 0 against 28 px. The array is x, y,
    // width, height.
    if (type == "rect" || type == "roundrect") {
        auto r = Floats(layer, "rect", 4, where);
        float radius = Num(layer, "radius", type == "roundrect" ? 28.0f : 0.0f, where);
        return MakeRect({r[0], r[1], r[2], r[3]}, radius);
    }
    if (type == "ellipse") return MakeEllipse(V2Req(layer, "center", where), V2Req(layer, "radii", where));
    if (type == "circle") {
        float r = NumReq(layer, "radius", where);
        return MakeEllipse(V2Req(layer, "center", where), {r, r});
    }
    if (type == "polygon") return MakePolygon(Points(layer, "points", 3, where), Num(layer, "round", 0, where));
    if (type == "star") {
        auto it = layer.find("points");
        // For a star, "points" is a count, while polygon and line read the same key as a list of
        // coordinates.
        int n = (it != layer.end() && it->is_number_integer()) ? it->get<int>() : 5;
        if (n < 2 || n > 64) Fail(where, "\"points\" of a star must be a whole number from 2 to 64");
        float outer = NumReq(layer, "outer", where);
        // The inner radius defaults to half the outer one, so outer 40 gives inner 20. The star's
        // own rotation stays 0, as turning is left to the layer transform.
        return MakeStar(V2Req(layer, "center", where), n, outer, Num(layer, "inner", outer * 0.5f, where), 0,
                        Num(layer, "round", 0, where));
    }
    if (type == "ring") {
        Vec2 c = V2Req(layer, "center", where);
        float inner = NumReq(layer, "inner", where), outer = NumReq(layer, "outer", where);
        // "arc" holds the start and end angle in degrees, 0 pointing up and growing clockwise.
        if (layer.contains("arc")) {
            auto a = Floats(layer, "arc", 2, where);
            return MakeArc(c, inner, outer, a[0], a[1]);
        }
        return MakeRing(c, inner, outer);
    }
    if (type == "line") return MakeLine(Points(layer, "points", 2, where), Num(layer, "width", 6, where));
    Fail(where, fmt::format("unknown shape \"{}\" (rect, roundrect, ellipse, circle, polygon, star, ring, line)", type));
}

// ---- layers ----

const std::set<std::string>& KnownLayerKeys() {
    // One set serves every kind of layer, so a misspelt key fails, but a key that belongs to
    // another shape passes and is not read. A new layer key must be added here before it can be
    // used. Keys inside nested objects such as "fill" or "repeat" are not checked against it.
    static const std::set<std::string> keys = {
        "name", "shape", "group", "include", "fit", "rect", "radius", "center", "radii", "points", "round",
        "outer", "inner", "arc", "width", "color", "gradient", "fill", "opacity", "blend", "outline", "shadow",
        "offset", "rotation", "scale", "origin", "repeat", "comment", "silhouette"};
    return keys;
}

// Lives for one BuildSprite call and holds references and pointers to that call's objects. An
// include gets a Builder of its own, which shares the canvas, the loader and the instance counter
// but has its own source text and depth.
struct Builder {
    Canvas& canvas;
    const ArtDescriptorLoader& loader;
    // Base seed of the sprite being built; included sprites use it as well, and a "seed" in their
    // own descriptor is not read.
    uint32_t seed;
    std::string source;  // "art:ui/panel (ui/panel.json)"
    int depth = 0;
    // Silhouette pass of a group outline: every shape is painted in the outline colour, grown by half the
    // width, so the group gets one outline around its union and none where its parts overlap.
    const Outline* silhouette = nullptr;
    int64_t* instances = nullptr;  // shared with included sprites' builders

    // The path is the chain of layer indices from the top, such as "2.0" for the first layer
    // inside the third one. It names the layer in errors and feeds its seed.
    void Layers(const json& list, const Affine& parent, float opacity, const std::string& path) {
        if (!list.is_array()) Fail(source + (path.empty() ? "" : ": " + path), "\"layers\" must be an array");
        for (size_t i = 0; i < list.size(); ++i) Layer(list[i], i, parent, opacity, path);
    }

    // Read right to left, the origin goes to (0, 0), then come scale, rotation, and the way back
    // plus the offset. With origin (10, 0), scale 2 and rotation 90, the point (12, 0) becomes (2,
    // 0), (4, 0), (0, 4) and finally (10, 4).
    Affine LayerTransform(const json& layer, Vec2 defaultOrigin, const std::string& where) {
        Vec2 origin = V2(layer, "origin", defaultOrigin, where);
        Vec2 offset = V2(layer, "offset", {}, where);
        float rot = Num(layer, "rotation", 0, where);
        Vec2 scale = V2(layer, "scale", {1, 1}, where);
        return Affine::Translate(offset + origin) * Affine::Rotate(rot) * Affine::Scale(scale) *
               Affine::Translate(-origin);
    }

    void Layer(const json& layer, size_t index, const Affine& parent, float parentOpacity, const std::string& path) {
        std::string label = fmt::format("layer {}", path.empty() ? std::to_string(index) : path + "." + std::to_string(index));
        if (layer.is_object() && layer.contains("name") && layer["name"].is_string())
            label += fmt::format(" \"{}\"", layer["name"].get<std::string>());
        // Built before the object check below, so that even a layer of the wrong type is reported
        // with its position.
        std::string where = source + ": " + label;
        if (!layer.is_object()) Fail(where, "a layer must be an object");
        for (auto& [k, v] : layer.items())
            if (!KnownLayerKeys().count(k)) Fail(where, fmt::format("unknown key \"{}\"", k));

        std::string childPath = path.empty() ? std::to_string(index) : path + "." + std::to_string(index);
        // Opacity multiplies down the tree: a 0.5 layer in a 0.5 group is drawn at 0.25. It
        // applies to each shape, not to the group as one picture, so overlapping parts of a faded
        // group show through each other.
        float opacity = parentOpacity * Num(layer, "opacity", 1, where);
        // Mixing in the path gives two otherwise equal noise layers different patterns, also when
        // the same sprite is included twice. Moving a layer in its list changes its path and so
        // its pattern, unless its fill sets a seed.
        uint32_t layerSeed = seed ^ Fnv(childPath);

        // A repeat draws the layer several times, each step adding the offset and rotation once more.
        int count = 1;
        Vec2 stepOffset;
        float stepRot = 0;
        Vec2 stepScale{1, 1};
        if (layer.contains("repeat")) {
            const json& r = layer["repeat"];
            if (!r.is_object()) Fail(where, "\"repeat\" must be {count, offset, rotation, scale}");
            // Truncated to a whole number before the range check, so 2.9 draws two copies and 0.5
            // is refused.
            count = int(Num(r, "count", 1, where));
            if (count < 1 || count > 1000) Fail(where, "\"repeat.count\" must be 1 to 1000");
            stepOffset = V2(r, "offset", {}, where);
            stepRot = Num(r, "rotation", 0, where);
            stepScale = V2(r, "scale", {1, 1}, where);
        }
        // Nested repeats multiply: a few levels of them would draw for minutes.
        if ((*instances += count) > kMaxLayerInstances)
            Fail(where, fmt::format("more than {} layers drawn (repeats nested too deep?)", kMaxLayerInstances));

        if (layer.contains("group")) {
            // No bounds are computed for a group, so it turns and scales about the canvas centre
            // unless "origin" says otherwise.
            Vec2 origin = V2(layer, "origin", {canvas.width() * 0.5f, canvas.height() * 0.5f}, where);
            Outline groupOutline;
            // A nested group adds no silhouette while an outer one is being painted: there is a
            // single silhouette pointer, and resetting it below would end the outer pass early.
            bool outlined = layer.contains("outline") && !silhouette;
            if (outlined) {
                // A group has no fill of its own to darken: its default outline is graphite.
                Fill graphite;
                // The result is ignored because the palette holds this name. Renaming that entry
                // would leave the stop at its initial white.
                ParseArtColor("graphite+38", graphite.stops[0].color);
                groupOutline = ReadOutline(layer, graphite, where);
                // "outline": false or a width of 0 ends up here as no outline, which skips the
                // extra pass.
                outlined = groupOutline.width > 0;
            }
            for (int k = 0; k < count; ++k) {
                // The repeat step is applied before the layer's own transform, so its offset turns
                // and scales with the layer: a step of (50, 0) on a layer rotated by 90 degrees
                // advances down the screen.
                Affine m = parent * LayerTransform(layer, origin, where) * RepeatStep(k, origin, stepOffset, stepRot, stepScale);
                if (outlined) {
                    // Painted first so that the real layers drawn afterwards cover all but the
                    // rim. This happens per copy, so the outline of a later copy lies over earlier
                    // ones. The pointer refers to a local variable and must be cleared before this
                    // method returns.
                    silhouette = &groupOutline;
                    Layers(layer["group"], m, opacity, childPath);
                    silhouette = nullptr;
                }
                Layers(layer["group"], m, opacity, childPath);
            }
            return;
        }
        if (layer.contains("include")) {
            Include(layer, parent, opacity, count, stepOffset, stepRot, stepScale, where, childPath);
            return;
        }
        if (!layer.contains("shape")) Fail(where, "a layer needs \"shape\", \"group\" or \"include\"");
        if (!layer["shape"].is_string()) Fail(where, "\"shape\" must be a string");
        Shape shape = ReadShape(layer, layer["shape"].get<std::string>(), where);
        Fill fill = ReadFill(layer, layerSeed, where);
        Canvas::DrawParams prm;
        prm.opacity = opacity;
        // Read after the fill, since the default outline colour is derived from it.
        prm.outline = ReadOutline(layer, fill, where);
        prm.shadow = ReadShadow(layer, where);
        std::string blend = layer.value("blend", std::string("normal"));
        if (blend == "erase") prm.erase = true;
        else if (blend != "normal") Fail(where, fmt::format("unknown blend \"{}\" (normal, erase)", blend));
        if (silhouette) {
            // Erased holes and see-through details do not belong to the silhouette.
            if (prm.erase || layer.value("silhouette", true) == false) return;
            fill = Fill{};
            fill.stops = {{0, silhouette->color}};
            // Takes the wider of the two outlines so that the silhouette reaches at least as far
            // as the part's own edge. Outlines are centred on the edge, so a width of 10 extends 5
            // px outwards.
            prm.outline = {std::max(silhouette->width, prm.outline.width), silhouette->color};
            prm.shadow.enabled = false;
            // A faded part still counts in full towards the group's outline.
            prm.opacity = 1;
        }
        // By default a shape turns and scales about the centre of its own bounds, measured before
        // any transform.
        Rect b = shape.Bounds();
        Vec2 centre{b.x + b.width * 0.5f, b.y + b.height * 0.5f};
        // Repeats turn about the same origin as the layer's own rotation.
        Vec2 pivot = V2(layer, "origin", centre, where);
        for (int k = 0; k < count; ++k) {
            prm.toCanvas = parent * LayerTransform(layer, centre, where) * RepeatStep(k, pivot, stepOffset, stepRot, stepScale);
            canvas.Draw(shape, fill, prm);
            // Tested after each copy, so the limit is passed by one draw at most.
            if (canvas.pixelWork() > kMaxPixelWork) Fail(where, "too much to draw: shapes cover the canvas too many times");
        }
    }

    // Computes copy k directly instead of applying a step k times. Offset and rotation grow
    // linearly and the scale as a power: at k = 3 an offset of (10, 0) gives (30, 0), and a scale
    // of 0.5 gives 0.125. The offset is added after the rotation, so the origins of the copies lie
    // on a straight line. Copy 0 is left unchanged.
    static Affine RepeatStep(int k, Vec2 origin, Vec2 offset, float rot, Vec2 scale) {
        if (k == 0) return {};
        Vec2 s{std::pow(scale.x, float(k)), std::pow(scale.y, float(k))};
        return Affine::Translate(offset * float(k) + origin) * Affine::Rotate(rot * float(k)) * Affine::Scale(s) *
               Affine::Translate(-origin);
    }

    // Draws another descriptor's layers straight onto the current canvas; no picture is made in
    // between. Of that descriptor only "size" and "layers" are used, not its pivot, border, seed
    // or shadow.
    void Include(const json& layer, const Affine& parent, float opacity, int count, Vec2 stepOffset, float stepRot,
                 Vec2 stepScale, const std::string& where, const std::string& childPath) {
        if (!layer["include"].is_string()) Fail(where, "\"include\" must be an \"art:folder/name\" string");
        std::string name = layer["include"].get<std::string>();
        if (depth >= kMaxIncludeDepth) Fail(where, fmt::format("includes nested too deep at \"{}\"", name));
        // A caller of BuildSprite may pass an empty loader; only descriptors with includes then
        // fail.
        if (!loader) Fail(where, fmt::format("cannot include \"{}\" here", name));
        json other;
        std::string err;
        if (!loader(name, other, err)) Fail(where, fmt::format("include \"{}\": {}", name, err));
        if (!other.is_object() || !other.contains("size") || !other.contains("layers"))
            Fail(where, fmt::format("include \"{}\" is not a sprite descriptor", name));
        Vec2 size = ReadVec2(other["size"], "size", where + " (include " + name + ")");
        // "fit": [x, y, w, h] scales the included sprite uniformly into that box, centred.
        Affine place;
        if (layer.contains("fit")) {
            auto f = Floats(layer, "fit", 4, where);
            // The smaller ratio makes both sides fit. A 200 x 100 sprite in the box [0, 0, 100,
            // 100] gets min(0.5, 1) = 0.5 and is moved down by (100 - 50) / 2 = 25 px. Treating
            // sizes below 1 as 1 avoids division by zero.
            float s = std::min(f[2] / std::max(size.x, 1.0f), f[3] / std::max(size.y, 1.0f));
            place = Affine::Translate({f[0] + (f[2] - size.x * s) * 0.5f, f[1] + (f[3] - size.y * s) * 0.5f}) *
                    Affine::Scale({s, s});
        }
        Rect box{0, 0, size.x, size.y};
        // The default origin is the sprite's centre after fitting, in the coordinates of the
        // including layer, because "place" is applied before the layer's transform.
        Vec2 placedCentre = place.Apply({box.width * 0.5f, box.height * 0.5f});
        // The values follow the order in which Builder declares its fields. Passing the silhouette
        // on makes a surrounding group's outline enclose the included sprite too.
        Builder inner{canvas, loader, seed, source + " > " + name, depth + 1, silhouette, instances};
        for (int k = 0; k < count; ++k) {
            Affine m = parent * LayerTransform(layer, placedCentre, where) *
                       RepeatStep(k, V2(layer, "origin", placedCentre, where), stepOffset, stepRot, stepScale) * place;
            inner.Layers(other["layers"], m, opacity, childPath);
        }
    }
};

}  // namespace

// Returns false and leaves "out" untouched when the text is not a colour.
bool ParseArtColor(std::string_view text, Color& out) {
    std::string s(text);
    // "#RRGGBB[AA]" or a palette name with optional "-N" (darker by N %) or "+N" (towards white by N %);
    // either may end in "/A", an alpha in percent.
    float alpha = 1;
    // The alpha is cut off before anything else is parsed, so "steel-20/50" splits into "steel-20"
    // and an alpha of 0.5.
    if (auto slash = s.find('/'); slash != std::string::npos) {
        std::string a = s.substr(slash + 1);
        // At most three digits, which keeps stoi within range; values above 100 are then capped.
        if (a.empty() || a.size() > 3 || !std::all_of(a.begin(), a.end(), ::isdigit)) return false;
        alpha = std::min(std::stoi(a), 100) / 100.0f;
        s = s.substr(0, slash);
    }
    if (s.empty()) return false;
    if (s[0] == '#') {
        Color c;
        if (!Color::FromHex(s.c_str(), c)) return false;
        // The two alphas multiply: 0.5 from the hex digits with "/50" gives 0.25.
        out = c.WithAlpha(c.a * alpha);
        return true;
    }
    float shade = 0;
    if (auto sign = s.find_first_of("+-"); sign != std::string::npos) {
        std::string n = s.substr(sign + 1);
        // A second sign fails this digit test, so shades cannot be chained.
        if (n.empty() || n.size() > 3 || !std::all_of(n.begin(), n.end(), ::isdigit)) return false;
        // The sign carries the direction: "-20" becomes -0.2, which multiplies each channel by 0.8
        // below, and "+20" becomes 0.2 of the way to white.
        shade = std::min(std::stoi(n), 100) / 100.0f * (s[sign] == '-' ? -1.0f : 1.0f);
        s = s.substr(0, sign);
    }
    for (const auto& p : kPalette) {
        if (s == p.name) {
            Color c;
            Color::FromHex(p.hex, c);
            if (shade < 0) c = {c.r * (1 + shade), c.g * (1 + shade), c.b * (1 + shade), 1};
            else if (shade > 0) c = Color::Lerp(c, Color::White(), shade);
            out = c.WithAlpha(alpha);
            return true;
        }
    }
    return false;
}

// Returns either a sprite or an error text, and no partly drawn sprite when something fails. It
// touches neither the library nor its caches.
ArtBuildResult BuildSprite(const json& d, const std::string& name, const std::string& source,
                           const ArtDescriptorLoader& loader) {
    std::string where = source.empty() ? name : fmt::format("{} ({})", name, source);
    try {
        if (!d.is_object()) Fail(where, "a descriptor must be a JSON object");
        auto size = Floats(d, "size", 2, where);
        // Rounded before the range check, so 0.4 becomes 0 and is refused, while 0.5 becomes 1.
        // Floats has already bounded the numbers, so the conversion to int cannot overflow.
        int w = int(std::lround(size[0])), h = int(std::lround(size[1]));
        if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize)
            Fail(where, fmt::format("\"size\" must be 1 to {} px on each side", kMaxSize));
        auto sprite = std::make_shared<SpriteAsset>();
        sprite->name = name;
        sprite->pivot = V2(d, "pivot", sprite->pivot, where);
        sprite->pixelsPerUnit = Num(d, "pixelsPerUnit", 100, where);
        if (sprite->pixelsPerUnit <= 0) Fail(where, "\"pixelsPerUnit\" must be positive");
        if (d.contains("border")) {
            auto b = Floats(d, "border", 4, where);
            // Opposite sides share an axis: left + right against the width, bottom + top against
            // the height. On a sprite 100 px wide, 60 and 40 pass but 60 and 41 fail.
            if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > w || b[1] + b[3] > h)
                Fail(where, "\"border\" [left, bottom, right, top] must fit inside the sprite");
            sprite->border = {b[0], b[1], b[2], b[3]};
        }
        if (!d.contains("layers")) Fail(where, "missing \"layers\"");
        // Without a "seed" the name decides, so two sprites with equal layers get different noise,
        // and renaming one changes its look.
        uint32_t seed = d.contains("seed") ? uint32_t(int64_t(Num(d, "seed", 0, where))) : Fnv(name);
        Canvas canvas(w, h);
        int64_t instances = 0;
        Builder b{canvas, loader, seed, where, 0, nullptr, &instances};
        b.Layers(d["layers"], {}, 1.0f, "");
        // Has to follow the layers, because it casts the shadow of what is already on the canvas.
        canvas.DropShadow(ReadShadow(d, where));
        sprite->image = canvas.ToImage();
        return {std::move(sprite), {}};
    } catch (const ArtError& e) {
        return {nullptr, e.message};
    } catch (const std::exception& e) {
        // Catches what the readers do not raise themselves, such as type errors from the JSON
        // library or a failed allocation. Such messages name the sprite but not the layer.
        return {nullptr, fmt::format("{}: {}", where, e.what())};
    }
}

// ---- library ----

ArtLibrary::ArtLibrary(std::filesystem::path artDir) : dir_(std::move(artDir)) {}

ArtLibrary::~ArtLibrary() = default;

std::filesystem::path ArtLibrary::DefaultArtDir() {
#ifdef SHINE_ASSET_DIR
    return std::filesystem::path(SHINE_ASSET_DIR) / "art";
#else
    // A relative path, so it depends on the working directory of the process.
    return "assets/art";
#endif
}

// The "art:" prefix is optional and removed, so "art:ui/panel" and "ui/panel" share one cache
// entry. "out" is set only on success.
bool ArtLibrary::NormaliseName(std::string_view name, std::string& out) {
    if (name.starts_with("art:")) name.remove_prefix(4);
    if (name.empty() || name.size() > 200) return false;
    // Plain segments only: no "..", no absolute paths, no backslashes.
    size_t segStart = 0;
    // Runs one step past the end so that the last segment is checked like the others: "/ui",
    // "ui//panel" and "ui/" all fail for an empty segment. At i == size() the character is not
    // read.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            if (i == segStart) return false;
            segStart = i + 1;
            continue;
        }
        char c = name[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    out = std::string(name);
    return true;
}

// Checks the name again although some callers have done so, because the names in "include" fields
// arrive here as written in the descriptor.
bool ArtLibrary::LoadDescriptor(const std::string& name, json& out, std::string& error) const {
    std::string key;
    if (!NormaliseName(name, key)) {
        error = fmt::format("bad art name \"{}\" (expected \"art:folder/name\")", name);
        return false;
    }
    std::filesystem::path file = dir_ / (key + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("no descriptor {}", file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = io::ParseJson(ss.str(), true);
    if (!parsed) {
        error = fmt::format("{}: not valid JSON: {}", file.string(), parsed.error());
        return false;
    }
    out = std::move(parsed).value();
    return true;
}

// Builds from the files each time, without reading or filling the memory or disk cache.
ArtBuildResult ArtLibrary::Build(std::string_view name) const {
    std::string key;
    if (!NormaliseName(name, key))
        return {nullptr, fmt::format("bad art name \"{}\" (expected \"art:folder/name\")", name)};
    json d;
    std::string err;
    if (!LoadDescriptor(key, d, err)) return {nullptr, fmt::format("art:{}: {}", key, err)};
    ArtDescriptorLoader loader = [this](const std::string& n, json& out, std::string& e) {
        return LoadDescriptor(n, out, e);
    };
    return BuildSprite(d, "art:" + key, key + ".json", loader);
}

namespace {

// Feeds the key with every descriptor `d` includes, depth first (a descriptor that fails to load stops the
// walk: the build reports it, and nothing is cached).
bool AddIncludes(const json& d, const ArtDescriptorLoader& loader, io::ContentKey& key, int depth) {
    if (d.is_array()) {
        for (const json& v : d)
            if (!AddIncludes(v, loader, key, depth)) return false;
        return true;
    }
    // Numbers, strings and other plain values cannot hold an include, so there is nothing to add.
    if (!d.is_object()) return true;
    for (auto it = d.begin(); it != d.end(); ++it) {
        // Follows an "include" key wherever it stands in the descriptor, not just in layers.
        if (it.key() == "include" && it->is_string()) {
            // The same limit at the same depth as in Builder::Include, so a circular include ends
            // here as well.
            if (depth >= kMaxIncludeDepth) return false;
            json other;
            std::string err;
            if (!loader(it->get<std::string>(), other, err)) return false;
            key.Add(it->get<std::string>());
            // Hashes the parsed content, not the file's bytes: dump() writes object keys in sorted
            // order, so changes to spacing or key order leave the key as it was.
            key.Add(other.dump());
            if (!AddIncludes(other, loader, key, depth + 1)) return false;
        } else if (!AddIncludes(*it, loader, key, depth)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A directory set in diskDir_ takes precedence. An empty cache root is returned as empty;
// appending to it would give "art" relative to the working directory.
std::filesystem::path ArtLibrary::diskCacheDir() const {
    if (diskDir_) return *diskDir_;
    const std::filesystem::path root = io::CacheRoot();
    return root.empty() ? root : root / "art";
}

ArtBuildResult ArtLibrary::BuildCached(const std::string& key) {
    json d;
    std::string err;
    if (!LoadDescriptor(key, d, err)) return {nullptr, fmt::format("art:{}: {}", key, err)};
    // The key reads every include, and a missed entry's build reads them again: each file is read once.
    std::unordered_map<std::string, json> read;
    // The map is local to this call, so it needs no lock, and a later build sees edited files. It
    // is keyed by the include text as written, with or without the prefix.
    ArtDescriptorLoader loader = [this, &read](const std::string& n, json& out, std::string& e) {
        if (auto it = read.find(n); it != read.end()) {
            out = it->second;
            return true;
        }
        if (!LoadDescriptor(n, out, e)) return false;
        read.emplace(n, out);
        return true;
    };
    const ArtDiskCache disk(diskCacheDir());
    io::ContentKey hash = ArtKey();
    // The lambda fills the hash as a side effect and runs only when the disk cache is enabled. If
    // it returns false the hash is incomplete and must be used neither to load nor to store.
    const bool cacheable = disk.enabled() && [&] {
        // The name belongs in the key because it supplies the default seed: equal descriptors
        // under two names can give different pictures.
        hash.Add(key);
        hash.Add(d.dump());
        return AddIncludes(d, loader, hash, 0);
    }();
    if (cacheable) {
        auto sprite = std::make_shared<SpriteAsset>();
        sprite->name = "art:" + key;
        if (disk.Load(hash, *sprite)) {
            ++diskHits_;
            return {std::move(sprite), {}};
        }
    }
    ArtBuildResult r = BuildSprite(d, "art:" + key, key + ".json", loader);
    ++built_;
    // Failed builds are not written to disk.
    if (cacheable && r.sprite) disk.Store(hash, *r.sprite);
    return r;
}

// Returns null when the sprite cannot be built; the caller has to choose a substitute.
std::shared_ptr<const SpriteAsset> ArtLibrary::Get(std::string_view name) {
    std::string key;
    const bool named = NormaliseName(name, key);
    // A bad name is cached under its raw text, so its error is not logged again on each request.
    // It cannot clash with a real entry, since a valid key passes NormaliseName unchanged.
    if (!named) key = std::string(name);
    {
        std::lock_guard lock(mutex_);
        // A null entry counts as a hit: a sprite that failed is not tried again until Forget or
        // ClearCache removes it.
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    }
    // Built outside the lock: sprites are independent, and a double build only wastes time.
    ArtBuildResult r = named ? BuildCached(key)
                             : ArtBuildResult{nullptr, fmt::format("bad art name \"{}\" (expected \"art:folder/name\")", name)};
    if (!r.sprite) log::Error(r.error);
    std::lock_guard lock(mutex_);
    // If another thread stored the same key meanwhile, emplace keeps that entry, so both callers
    // receive the same sprite.
    auto [it, inserted] = cache_.emplace(key, r.sprite);
    return it->second;
}

// Looks only for the file; a descriptor that exists may still fail to build.
bool ArtLibrary::Exists(std::string_view name) const {
    std::string key;
    return NormaliseName(name, key) && std::filesystem::is_regular_file(dir_ / (key + ".json"));
}

// Lists the art directory's descriptors as sorted names, so that ui/panel.json appears as
// "art:ui/panel". A missing directory gives an empty list.
std::vector<std::string> ArtLibrary::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // generic_string uses "/" on every platform, which is the separator NormaliseName expects.
        std::string rel = std::filesystem::relative(it->path(), dir_, ec).replace_extension().generic_string();
        std::string key;
        // Files whose path is not a valid name are left out, since Get could not load them.
        if (NormaliseName(rel, key)) names.push_back("art:" + key);
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Empties the memory cache only; disk entries stay, and sprites still held through a shared_ptr
// live on.
void ArtLibrary::ClearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

// Frees the library's hold on the image but keeps the entry, so a later Get returns the sprite
// without pixels until Forget removes it.
void ArtLibrary::DropPixels(std::string_view name) {
    std::string key;
    if (!NormaliseName(name, key)) key = std::string(name);
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end() || !it->second || it->second->image.empty()) return;
    // A new object replaces the entry instead of the old one being changed, as other holders may
    // still be reading its pixels. A field added to SpriteAsset has to be copied here too.
    auto kept = std::make_shared<SpriteAsset>();
    kept->name = it->second->name;
    kept->pivot = it->second->pivot;
    kept->pixelsPerUnit = it->second->pixelsPerUnit;
    kept->border = it->second->border;
    it->second = std::move(kept);
}

// The next Get loads or builds the sprite afresh, which is also how a failed one gets another try.
void ArtLibrary::Forget(std::string_view name) {
    std::string key;
    if (!NormaliseName(name, key)) key = std::string(name);
    std::lock_guard lock(mutex_);
    cache_.erase(key);
}

// Counts entries, including those of failed sprites and those whose pixels were dropped.
size_t ArtLibrary::CachedCount() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

std::shared_ptr<const SpriteAsset> ArtLibrary::MissingSprite() {
    // Built on first use; the initialisation of a local static is thread-safe, and later calls
    // share the one sprite. It needs no file, so it works without an art directory.
    static const std::shared_ptr<const SpriteAsset> missing = [] {
        auto s = std::make_shared<SpriteAsset>();
        s->name = "art:missing";
        s->image = Image(32, 32);
        // Squares of 8 px alternate by the parity of their column plus row: (0, 0) is black and
        // (8, 0) magenta.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                s->image.at(x, y) = ((x / 8 + y / 8) % 2) ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255};
        return s;
    }();
    return missing;
}

}  // namespace eng
