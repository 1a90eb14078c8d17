/*
 * Turns JSON sprite descriptors into images and checks the pixels, the header fields, the error
 * texts, the caching and the colour syntax. The fixture tests write descriptors to a folder of
 * their own and point an ArtLibrary at it, while the error tests pass parsed JSON straight to
 * BuildSprite. Build returns a result holding a sprite or an error text; Get returns the sprite or
 * null and logs the failure. The last tests use the library's default folder, build each
 * descriptor it lists, and leave PNG files and a contact sheet in the output folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "tests/support/no_build_cache.h"

using namespace eng;
using nlohmann::json;

namespace {

// Gives each test a folder named after it, so tests cannot see each other's descriptors. The
// folder is emptied before a test and not after it, which leaves the files of the last run to look
// at. Logging to stderr is a global switch, so TearDown must turn it on again for the tests that
// follow.
class TempArtDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(ART_TEST_OUTPUT_DIR) / ("tmp_" + std::string(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Descriptors left from an earlier run would otherwise turn up in the library's list of
        // names.
        std::filesystem::remove_all(dir_);
        // An ofstream creates no folders, so without "t" the writes below would fail without a
        // word.
        std::filesystem::create_directories(dir_ / "t");
        log::SetStderrEnabled(false);
    }
    void TearDown() override { log::SetStderrEnabled(true); }
    // Takes the name without its extension, such as "t/badge". The temporary stream closes at the
    // end of the statement, so the file is complete before a library reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }
    std::filesystem::path dir_;
};

// The body spans 4 to 60 on both axes and its outline of 4 reaches about 2 pixels further, which
// leaves pixel (0, 0) clear. Pixel (32, 10) is on the body but outside the circle, whose rows
// start at 18.
const char* kBadge = R"({
  "size": [64, 64], "pivot": [0.5, 0], "pixelsPerUnit": 200, "border": [8, 8, 8, 8],
  "layers": [
    {"shape": "roundrect", "rect": [4, 4, 56, 56], "radius": 12, "gradient": ["green+20", "green"], "outline": 4},
    {"shape": "circle", "center": [32, 32], "radius": 14, "fill": {"type": "noise", "colors": ["mud", "dust"], "scale": 6}},
    {"shape": "star", "center": [32, 32], "outer": 10, "color": "#FFD23F", "rotation": 10}
  ]
})";

}  // namespace

TEST_F(TempArtDir, BuildsTheSameBytesTwiceAndReadsHeaderFields) {
    Write("t/badge", kBadge);
    ArtLibrary lib(dir_);
    // One call has the "art:" prefix and the other does not; both must find the same descriptor
    // and give equal pixels and equal PNG bytes.
    ArtBuildResult a = lib.Build("art:t/badge"), b = lib.Build("t/badge");
    ASSERT_TRUE(a.sprite) << a.error;
    ASSERT_TRUE(b.sprite) << b.error;
    EXPECT_EQ(a.sprite->image.pixels(), b.sprite->image.pixels());
    std::vector<uint8_t> pa, pb;
    // EncodePng returns an error text, so the empty string means success.
    ASSERT_EQ(EncodePng(a.sprite->image, pa), "");
    ASSERT_EQ(EncodePng(b.sprite->image, pb), "");
    EXPECT_EQ(pa, pb);

    const SpriteAsset& s = *a.sprite;
    EXPECT_EQ(s.name, "art:t/badge");
    EXPECT_EQ(s.image.width(), 64);
    EXPECT_EQ(s.pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(s.pixelsPerUnit, 200);
    EXPECT_TRUE(s.HasBorder());
    EXPECT_EQ(s.image.at(0, 0).a, 0);      // transparent corner
    EXPECT_EQ(s.image.at(32, 10).a, 255);  // opaque body
}

TEST_F(TempArtDir, NoiseSeedChangesTheBlotches) {
    auto desc = [](int seed) {
        // nlohmann::json turns a braced list into an object only if each element is a pair that
        // starts with a string, and into an array otherwise. The extra braces around the layer
        // therefore make "layers" an array with one object in it.
        return json{{"size", {64, 64}}, {"seed", seed},
                    {"layers", {{{"shape", "rect"}, {"rect", {0, 0, 64, 64}},
                                 {"fill", {{"type", "noise"}, {"colors", {"mud"}}, {"scale", 8}}}}}}};
    };
    // Only the seed at the top of the descriptor differs; the noise fill has none of its own, so
    // it must take over that one.
    auto a = BuildSprite(desc(1), "art:t/n", "");
    auto b = BuildSprite(desc(2), "art:t/n", "");
    ASSERT_TRUE(a.sprite && b.sprite);
    EXPECT_NE(a.sprite->image.pixels(), b.sprite->image.pixels());
    // Thresholded into blobs: some pixels clear, some painted.
    auto& px = a.sprite->image.pixels();
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](Rgba8 p) { return p.a == 0; }));
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](Rgba8 p) { return p.a > 100; }));
}

TEST(ArtDescriptorErrors, NameTheFileTheLayerAndTheFault) {
    struct Case {
        const char* layers;
        const char* expect;
    };
    // Each expected text is just the part of the message that matters. Layers are counted from 0
    // and a dot steps into a group, so "layer 0.1" is the second child of the first layer. A
    // layer's name is quoted after its number if it has one. The nested repeats ask for 1000 *
    // 1000 copies and must be refused.
    const Case cases[] = {
        {R"([{"shape": "rect", "rect": [0,0,4,4]}, {"name": "lid", "shape": "hexagon"}])", "layer 1 \"lid\": unknown shape \"hexagon\""},
        {R"([{"shape": "circle", "center": [4,4], "radius": 3, "color": "#12345"}])", "layer 0: bad colour \"#12345\" in \"color\""},
        {R"([{"shape": "circle", "center": [4,4], "radius": 3, "color": "greenish"}])", "bad colour \"greenish\""},
        {R"([{"group": [{"shape": "rect", "rect": [0,0,2,2]}, {"shape": "line", "points": [[0,0]]}]}])", "layer 0.1: \"points\" needs at least 2 points"},
        {R"([{"shape": "circle", "center": [4,4]}])", "layer 0: missing \"radius\""},
        {R"([{"shape": "rect", "rect": [0,0,4,4], "colour": "red"}])", "unknown key \"colour\""},
        {R"([{"shape": "rect", "rect": [0,0,4,4], "fill": {"type": "plaid", "colors": ["red"]}}])", "unknown fill type \"plaid\""},
        {R"([{"shape": "rect", "rect": "big"}])", "\"rect\" must be an array of 4 numbers"},
        {R"([{"include": "art:t/none"}])", "cannot include \"art:t/none\""},
        {R"(7)", "\"layers\" must be an array"},
        // Hostile values: undefined float-to-int conversions and loads that ran for minutes.
        {R"([{"shape": "rect", "rect": [0,0,4,4], "scale": 1e30}])", "\"scale\" must be from -1e+06 to 1e+06"},
        {R"([{"shape": "circle", "center": [4,4], "radius": 3, "fill": {"type": "noise", "colors": ["red"], "seed": -1e300}}])",
         "\"seed\" must be from"},
        {R"([{"shape": "rect", "rect": [0,0,4,4], "shadow": {"blur": 1e200}}])", "\"blur\" must be from"},
        {R"([{"repeat": {"count": 1000}, "group": [{"repeat": {"count": 1000}, "group": [{"shape": "rect", "rect": [0,0,1,1]}]}]}])",
         "repeats nested too deep"},
    };
    for (const auto& k : cases) {
        // Puts the case under a valid header, so the fault can only come from the layers. The text
        // 7 is still valid JSON and reaches the builder as a value of the wrong type.
        json d = json::parse(std::string(R"({"size": [16, 16], "layers": )") + k.layers + "}");
        ArtBuildResult r = BuildSprite(d, "art:t/broken", "t/broken.json");
        EXPECT_FALSE(r.sprite) << k.layers;
        EXPECT_NE(r.error.find("art:t/broken (t/broken.json)"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(k.expect), std::string::npos) << r.error;
    }
    // Faults in the header itself: no size, a zero width, a width of 9000, no layers, borders of 6
    // + 6 that do not fit into 8, and a root that is no object. Each must come back as an error
    // naming the file.
    for (const char* header : {R"({"layers": []})", R"({"size": [0, 5], "layers": []})",
                               R"({"size": [9000, 5], "layers": []})", R"({"size": [8, 8]})",
                               R"({"size": [8, 8], "border": [6, 0, 6, 0], "layers": []})", R"([1, 2])"}) {
        ArtBuildResult r = BuildSprite(json::parse(header), "art:t/h", "t/h.json");
        EXPECT_FALSE(r.sprite) << header;
        EXPECT_NE(r.error.find("t/h.json"), std::string::npos) << r.error;
    }
}

TEST_F(TempArtDir, LibraryCachesLogsFailuresOnceAndRefusesPathsOutside) {
    Write("t/badge", kBadge);
    Write("t/broken", R"({"size": [8, 8], "layers": [{"shape": "blob"}]})");
    Write("t/notjson", "{ nope");
    // Shrinks the whole badge to half its size, so the badge's opaque centre lands on pixel (16,
    // 16), which is checked below.
    Write("t/icon", R"({"size": [32, 32], "layers": [{"include": "art:t/badge", "fit": [0, 0, 32, 32]}]})");
    // Includes itself, so only a limit on the nesting depth ends the build.
    Write("t/loop", R"({"size": [8, 8], "layers": [{"include": "art:t/loop"}]})");
    ArtLibrary lib(dir_);
    LogCapture logs;

    auto a = lib.Get("art:t/badge");
    ASSERT_TRUE(a);
    EXPECT_EQ(lib.Get("t/badge"), a);  // same cached object
    // Both spellings must share one cache entry, so the name is brought to one form before the
    // lookup.
    EXPECT_EQ(lib.CachedCount(), 1u);

    EXPECT_FALSE(lib.Get("art:t/broken"));
    EXPECT_FALSE(lib.Get("art:t/broken"));
    // The failure is remembered as well: the second Get returns null again but adds no second log
    // line.
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("t/broken.json): layer 0: unknown shape \"blob\""), std::string::npos);

    EXPECT_NE(lib.Build("art:t/notjson").error.find("not valid JSON"), std::string::npos);
    EXPECT_NE(lib.Build("art:t/missing").error.find("no descriptor"), std::string::npos);
    EXPECT_NE(lib.Build("art:t/loop").error.find("nested too deep"), std::string::npos);
    // A step to the parent, an absolute path, an empty segment, a dot, an empty name and a
    // backslash. The text "bad art name" tells a refused name from one that merely has no
    // descriptor.
    for (const char* bad : {"art:../secret", "art:/etc/passwd", "art:t//x", "art:t/a.b", "art:", "art:t\\x"})
        EXPECT_NE(lib.Build(bad).error.find("bad art name"), std::string::npos) << bad;

    auto icon = lib.Get("art:t/icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->image.at(16, 16).a, 255);
    // Names lists what is in the folder, sorted, including descriptors that cannot be built.
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"art:t/badge", "art:t/broken", "art:t/icon", "art:t/loop",
                                                     "art:t/notjson"}));
    ASSERT_TRUE(ArtLibrary::MissingSprite());
    EXPECT_EQ(ArtLibrary::MissingSprite()->image.width(), 32);
}

// A colour is a palette name or a hex value, with an optional shade and an optional alpha in
// percent. For "green-50/40" the green channel 0xC6 is halved to 99 of 255 and alpha becomes 0.4.
// In eight hex digits the last pair is alpha, so 80 gives 128 / 255.
TEST(ArtPalette, NamesShadesAndHex) {
    Color c;
    ASSERT_TRUE(ParseArtColor("green", c));
    EXPECT_NEAR(c.r, 0x5B / 255.0f, 1e-6f);
    ASSERT_TRUE(ParseArtColor("green-50/40", c));
    EXPECT_NEAR(c.g, 0xC6 / 255.0f * 0.5f, 1e-6f);
    EXPECT_NEAR(c.a, 0.4f, 1e-6f);
    ASSERT_TRUE(ParseArtColor("red+100", c));
    EXPECT_NEAR(c.b, 1.0f, 1e-6f);
    ASSERT_TRUE(ParseArtColor("#FF000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(ParseArtColor("#CFE6FA/50", c));
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);
    // Empty text, digits that are not hex, an unknown name, a shade or alpha without a number, and
    // a wrong count of hex digits.
    for (const char* bad : {"", "#GG0000", "blurple", "green-", "green-x", "green/", "#1234"})
        EXPECT_FALSE(ParseArtColor(bad, c)) << bad;
}

// ---- the shipped descriptors ----

namespace {

// Box-filtered downscale so the contact sheet shows what a phone would.
void Blit(Image& sheet, const Image& src, int x0, int y0, int cell) {
    // The scale is capped at 1, so small sprites keep their size and are centred. A 400 by 200
    // image in a cell of 200 gets scale 0.5, becomes 200 by 100 and starts 50 pixels down.
    float s = std::min({1.0f, float(cell) / float(src.width()), float(cell) / float(src.height())});
    int w = std::max(1, int(src.width() * s)), h = std::max(1, int(src.height() * s));
    int ox = x0 + (cell - w) / 2, oy = y0 + (cell - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The source columns behind one target pixel: at scale 0.5, x = 3 averages columns 6
            // and 7. The max keeps at least one column when rounding would leave none.
            int sx0 = int(x / s), sx1 = std::max(sx0 + 1, int((x + 1) / s));
            int sy0 = int(y / s), sy1 = std::max(sy0 + 1, int((y + 1) / s));
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = sy0; yy < std::min(sy1, src.height()); ++yy)
                for (int xx = sx0; xx < std::min(sx1, src.width()); ++xx) {
                    Rgba8 p = src.at(xx, yy);
                    float pa = p.a / 255.0f;
                    // Colours are weighted by alpha, so the hidden colour of clear pixels does not
                    // bleed into the edges.
                    r += p.r * pa; g += p.g * pa; b += p.b * pa; a += pa; n += 1;
                }
            // A box wholly outside the source has no samples, and the divisions by n below need at
            // least one.
            if (n == 0) continue;
            Rgba8& d = sheet.at(ox + x, oy + y);
            float al = a / n;
            // Lays the averaged colour over what the sheet already shows. The clamp comes before
            // the cast because converting a float outside the range of uint8_t is undefined.
            auto mix = [&](uint8_t dst, float premul) { return uint8_t(std::clamp(premul / n + dst * (1 - al), 0.0f, 255.0f)); };
            d = {mix(d.r, r), mix(d.g, g), mix(d.b, b), 255};
        }
    }
}

}  // namespace

TEST(ShippedArt, EveryDescriptorBuildsAndTheContactSheetIsWritten) {
    ArtLibrary lib;
    auto names = lib.Names();
    ASSERT_FALSE(names.empty()) << lib.artDir();
    const int cell = 200, pad = 8, cols = 10;
    // Rounds up, so a last row that is only partly filled still gets its space: 41 names in 10
    // columns need 5 rows.
    int rows = int((names.size() + cols - 1) / cols);
    Image sheet(cols * (cell + pad) + pad, rows * (cell + pad) + pad, {70, 76, 88, 255});
    std::filesystem::path out = std::filesystem::path(ART_TEST_OUTPUT_DIR) / "sprites";
    // This also creates the parent folder, which must exist before the index file is opened in it.
    std::filesystem::create_directories(out);
    std::ofstream index(std::filesystem::path(ART_TEST_OUTPUT_DIR) / "contact_sheet.txt");
    for (size_t i = 0; i < names.size(); ++i) {
        ArtBuildResult r = lib.Build(names[i]);
        EXPECT_TRUE(r.sprite) << r.error;
        // A failed descriptor leaves its cell empty and the loop goes on, so one run reports each
        // failure.
        if (!r.sprite) continue;
        // Index 23 is column 3 of row 2, so with a step of 208 its cell starts at (632, 424).
        int x0 = pad + int(i % cols) * (cell + pad), y0 = pad + int(i / cols) * (cell + pad);
        // A checkerboard of 20 pixel squares goes under the sprite so that its transparent parts
        // can be seen.
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.at(x0 + x, y0 + y) = ((x / 20 + y / 20) % 2) ? Rgba8{236, 240, 245, 255} : Rgba8{210, 216, 224, 255};
        Blit(sheet, r.sprite->image, x0, y0, cell);
        index << i << " " << names[i] << " " << r.sprite->image.width() << "x" << r.sprite->image.height() << "\n";
        // Drops the "art:" prefix and flattens the path, so "art:ui/panel" is written as
        // ui_panel.png.
        std::string file = names[i].substr(4);
        std::replace(file.begin(), file.end(), '/', '_');
        EXPECT_EQ(WritePng(r.sprite->image, (out / (file + ".png")).string()), "");
    }
    EXPECT_EQ(WritePng(sheet, std::string(ART_TEST_OUTPUT_DIR) + "/contact_sheet.png"), "");
}

TEST(ShippedArt, TheNamesTheGameUsesExist) {
    ArtLibrary lib;
    // The test above walks whatever descriptors it finds, so it would still pass if one were
    // deleted or renamed. This list catches that.
    std::vector<std::string> required = {
        "brush/soft_round", "brush/bristle", "brush/hard_round", "fx/dot", "fx/sparkle", "fx/bubble", "fx/confetti",
        "fx/drop", "fx/white", "ui/panel", "ui/button_green", "ui/button_blue", "ui/button_red", "ui/bar_back",
        "ui/bar_fill", "ui/padlock", "ui/star", "ui/coin", "ui/tick", "ui/pause", "ui/skip", "ui/home", "ui/restart",
        "ui/next", "ui/settings", "ui/close", "ui/hand", "ui/level_slot", "ui/level_slot_locked", "ui/toast_back",
        "ui/popup_back", "ui/toggle_on", "ui/toggle_off", "ui/slider_back", "ui/slider_fill", "ui/slider_knob",
        "bg/level_1", "keyboard/base", "keyboard/key", "keyboard/key_wide", "keyboard/space", "keyboard/dust",
        "keyboard/mud_piece_1", "keyboard/mud_piece_2", "keyboard/mud_piece_3", "keyboard/crumbs", "keyboard/stain"};
    for (const char* tool : {"scraper1", "foam1", "wiper1", "floorscrubber1", "brush1", "brush2", "brush3", "brush4",
                             "brush5", "duster1", "duster2", "shower1", "shower2", "insectspray", "scraper2",
                             "grinder1", "paint1", "brush6", "cloth1", "blower1", "grinder2", "foam2", "brush7",
                             "sponge1"}) {
        // Each tool needs two descriptors, one under tools/ and one under icons/.
        required.push_back(std::string("tools/") + tool);
        required.push_back(std::string("icons/") + tool);
    }
    for (const auto& n : required) EXPECT_TRUE(lib.Exists("art:" + n)) << n;
    // A white pixel really is one opaque white pixel: the renderer uses it for untextured quads.
    auto white = lib.Build("art:fx/white");
    ASSERT_TRUE(white.sprite) << white.error;
    EXPECT_EQ(white.sprite->image.width(), 1);
    EXPECT_EQ(white.sprite->image.at(0, 0), (Rgba8{255, 255, 255, 255}));
}
