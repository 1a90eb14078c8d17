// Level 1 as a player sees it, both builds, played by the scripted player through an offscreen GL context and
// pictured as the contact sheet pictures it: every picture is taken, the keyboard spans at least 70 % of the
// width as the level opens, it starts thickly dirty and is clean once the last step is done. Measured on the
// pictures, not compared with stored ones, so a change of timing or of the art's details needs no redrawing.
// Skipped where no GL ES context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "engine/core/camera.h"
#include "engine/render/renderers.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tools/contact-sheet/sheet.h"

namespace {

struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
};

// The keyboard's sprite on the picture, in its pixels (rows from the top).
Rect KeyboardOnPicture(const eng::Image& image) {
    shine::GameManager* gm = shine::GameManager::instance.Get();
    shine::LevelData* level = gm ? gm->currentLevel.Get() : nullptr;
    eng::Object* kb = level ? level->object().Find("Keyboard") : nullptr;
    auto* sr = kb ? kb->GetComponent<eng::SpriteRenderer>() : nullptr;
    eng::Camera* cam = eng::Camera::main();
    if (!sr || !cam) return {};
    const eng::Bounds b = sr->bounds();
    const eng::Vec3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
    auto px = [&](float x) { return static_cast<int>(x / eng::Screen::kWidth * image.width()); };
    auto py = [&](float y) { return static_cast<int>((1 - y / eng::Screen::kHeight) * image.height()); };
    return {px(lo.x), py(hi.y), px(hi.x), py(lo.y)};
}

// Dirt reads as warm browns and olive or mould greens; the clean keyboard is white, greys and blue-greys.
bool Dirty(eng::Rgba8 p) {
    const int lum = (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
    if (lum >= 200) return false;
    const bool brown = p.r >= p.g && p.g >= p.b && p.r - p.b >= 25;
    const bool mould = p.g > p.r && p.g - p.b >= 25;
    return brown || mould;
}

// Share of dirty pixels over the keyboard's body (its rounded corners and the desk around left out), the part
// of it that is on the picture.
double DirtShare(const eng::Image& image, Rect r) {
    const int insetX = r.width() / 14, insetY = (r.y1 - r.y0) / 8;
    const int x0 = std::max(0, r.x0 + insetX), x1 = std::min(image.width(), r.x1 - insetX);
    const int y0 = std::max(0, r.y0 + insetY), y1 = std::min(image.height(), r.y1 - insetY);
    size_t dirty = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) dirty += Dirty(image.at(x, y));
    return all ? double(dirty) / double(all) : 0;
}

struct Build {
    const char* name;
    const char* templateFile;
    int steps;
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

class Level1Look : public testing::TestWithParam<Build> {};

TEST_P(Level1Look, KeyboardFillsTheFrameStartsDirtyAndEndsClean) {
    const Build& b = GetParam();
    shine::sheet::CaptureOptions o;
    o.level = 1;
    o.templatePath = std::string(SHINE_ASSET_DIR) + "/Levels/" + b.templateFile;
    o.width = 270;
    o.height = 480;
    std::map<std::string, Rect> keyboard;
    o.atPicture = [&](const shine::sheet::Picture& p, eng::Engine&) { keyboard[p.label] = KeyboardOnPicture(p.image); };
    auto c = shine::sheet::CaptureLevel(o);
    if (c.result.failure.rfind("no GL context", 0) == 0) GTEST_SKIP() << c.result.failure;
    ASSERT_EQ(c.failure, "");
    EXPECT_EQ(c.result.levelClass, b.name);

    std::vector<std::string> labels, expected = {"start"};
    for (int k = 1; k <= b.steps; ++k) expected.push_back("step " + std::to_string(k));
    expected.push_back("end");
    for (auto& p : c.pictures) labels.push_back(p.label);
    ASSERT_EQ(labels, expected);

    const eng::Image& start = c.pictures.front().image;
    const eng::Image& last = c.pictures[c.pictures.size() - 2].image;  // the last step done, before the panel
    const Rect kbStart = keyboard["start"], kbLast = keyboard["step " + std::to_string(b.steps)];
    EXPECT_GE(kbStart.width(), 0.7 * start.width()) << "the keyboard is small as the level opens";
    const double dirtyAtStart = DirtShare(start, kbStart), dirtyAtEnd = DirtShare(last, kbLast);
    EXPECT_GE(dirtyAtStart, 0.4) << "the dirt does not read at the start";
    EXPECT_LE(dirtyAtEnd, 0.03) << "dirt is left once the last step is done";
    std::printf("%s: keyboard %d of %d px wide at the start, dirty share %.3f at the start, %.3f at the end\n",
                b.name, kbStart.width(), start.width(), dirtyAtStart, dirtyAtEnd);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, Level1Look,
                         testing::Values(Build{"Level1Updated", "Level1.json", 9},
                                         Build{"Level1", "Level1_Classic.json", 10}),
                         [](const testing::TestParamInfo<Build>& i) { return std::string(i.param.name); });

}  // namespace
