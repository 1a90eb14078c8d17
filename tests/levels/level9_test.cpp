// Level 9 (the road sign) played by the scripted player in the real game scene, headless: with the first
// variant, with random picks (coin and ad slots included), and with the level's variant switch off.
//  - Every step reported once and in order, although each step's done method is called a second time right
//    after it reported (as a template event firing twice would); the step table's delays (5.1 s from step 5 to
//    step 6, 1 s elsewhere and to the completion); one HUD advance per later step; one completion; no error.
//  - Every step's tool ends at local x -10; the grinder's and the roller's rotation runs from the start of
//    their step (before the tool is in) until their done method.
//  - After step 5: the fade starts 1.5 s after Step5Done and the primed sign replaces the rusty one at 2.6 s,
//    while the screen is covered.
//  - A pick on the brush popup after step 1 is done brings no brush back in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/ui/graphic.h"
#include "kit/basic_drag.h"
#include "kit/drag_clamps.h"
#include "levels/level09/level9.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The shipped template with the level's variant switch off, in a temporary folder.
std::string TemplateWithoutVariants(std::string& dir) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level9.json");
    auto doc = nlohmann::json::parse(in);
    doc["components"][0]["fields"]["tools_Toggle_Lvl"] = false;
    dir = (fs::temp_directory_path() / "shine-l9-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    const std::string path = dir + "/Level9_NoVariants.json";
    std::ofstream(path) << doc.dump();
    return path;
}

struct PlayCase {
    const char* name;
    VariantPick variants;
    bool variantsOff;  // the template's tools_Toggle_Lvl off: no popup at all
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

// The step table: 1 s from every done method to the next start (which moves the HUD at once), 5.1 s from
// step 5 (2.6 s to the paint swap, then 2.5 s), 1 s from the last to the completion.
const PlayExpect kSteps{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 5.1f, 1, 1, 1, 1, 1}};
constexpr float kFrame = 1.0f / 60;

class Level9PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level9PlayThrough, EveryStepOnceInOrderWithTheStepTableTimings) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 9;
    o.quiet = true;
    o.player.variants = c.variants;
    o.player.seed = 11;
    std::string dir;
    if (c.variantsOff) {
        o.templatePath = TemplateWithoutVariants(dir);
        ASSERT_FALSE(o.templatePath.empty());
    }

    int refire = 0;                       // the step whose done method is called again on the next frame
    std::vector<float> stepAt(11, -1);    // game time of each step's report
    std::vector<eng::Ref<eng::Object>> toolOf(11);  // the tool in hand when it reported
    std::vector<float> endX(11, 0);                 // its local x, as long as the scene lives
    float rotateOn[2] = {-1, -1}, rotateOff[2] = {-1, -1};
    float fadeAt = -1, swapAt = -1, coverAtSwap = -1;
    bool rustGoneAtSwap = false;
    bool latePicked = false, lateBrushCame = false;
    eng::Ref<shine::BasicDrag> lateBrush;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level9* l = leveltest::Current<shine::Level9>();
        if (!l) return;
        const float t = eng::Time::time();
        if (refire > 0) {
            eng::InvokeMethod(*l, "Step" + std::to_string(refire) + "Done");
            // The brush popup is still up after step 1: pick another brush there (the report the HUD sends).
            if (refire == 1 && !c.variantsOff) {
                const int pick = l->lastIndex() == 1 ? 2 : 1;  // a brush not in hand
                lateBrush = l->BrushStep1.tool_list[size_t(pick)];
                l->ToolUnlocked(pick);
                latePicked = true;
            }
            refire = 0;
        }
        for (size_t k = 1; k <= 10; ++k)
            if (eng::Object* tool = toolOf[k].Get()) endX[k] = tool->transform().localPosition().x;
        if (shine::BasicDrag* b = lateBrush.Get(); b && (b->canDrag || b->transform().localPosition().x < 5))
            lateBrushCame = true;
        shine::Vorn_ToolRotate* rot[2] = {l->ToolStepNRotate[4].Get(), l->ToolStepNRotate[5].Get()};
        for (int i = 0; i < 2; ++i) {
            if (!rot[i]) continue;
            if (rot[i]->enabled() && rotateOn[i] < 0 && stepAt[3 + i] >= 0) rotateOn[i] = t;
            if (!rot[i]->enabled() && rotateOn[i] >= 0 && rotateOff[i] < 0) rotateOff[i] = t;
        }
        if (stepAt[5] >= 0) {
            shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
            eng::ui::Image* fade = ui ? ui->Fade_Img.Get() : nullptr;
            if (fadeAt < 0 && fade && fade->object().activeSelf()) fadeAt = t - stepAt[5];
            if (swapAt < 0 && l->AfterPaint && l->AfterPaint->activeSelf()) {
                swapAt = t - stepAt[5];
                coverAtSwap = fade ? fade->color.a : -1;
                rustGoneAtSwap = l->AfterRust && !l->AfterRust->activeSelf() && l->PaintApplyLayer &&
                                 !l->PaintApplyLayer->activeSelf();
            }
        }
    };
    o.onStepEvent = [&](int k) {
        refire = k;
        if (k < 1 || k > 10) return;
        stepAt[static_cast<size_t>(k)] = eng::Time::time();
        if (shine::Level9* l = leveltest::Current<shine::Level9>()) {
            eng::Ref<shine::BasicDrag> tools[] = {l->ToolStepN[1], l->ToolStepN[2], l->ToolStepN[3], l->ToolStepN[4],
                                                  l->ToolStepN[5], l->ToolStepN[6], l->ToolStepN[7], l->ToolStepN[8],
                                                  l->ToolStepN[9], l->ToolStepN[10]};
            if (shine::BasicDrag* d = tools[k - 1].Get()) toolOf[static_cast<size_t>(k)] = &d->object();
        }
    };
    auto r = shine::autoplay::PlayLevel(o);
    if (!dir.empty()) fs::remove_all(dir);

    EXPECT_EQ(r.levelClass, "Level9");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kSteps)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    // Out to local x -10 over 0.5 s after 0.5 s; the last one is on its way there as the level completes.
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(endX[size_t(k)], -10, 1e-3) << "the tool of step " << k;
    EXPECT_LT(endX[10], -5) << "the tool of step 10";

    // Steps 4 and 5 start 1 s after the step before reported; the tool takes another second to arrive.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "grinder" : "roller");
        EXPECT_NEAR(rotateOn[i] - stepAt[size_t(3 + i)], 1, 2 * kFrame) << "rotation on with the step's start";
        EXPECT_NEAR(rotateOff[i], stepAt[size_t(4 + i)], 2 * kFrame) << "rotation off with the step's done";
    }
    EXPECT_NEAR(fadeAt, 1.5f, 2 * kFrame);
    EXPECT_NEAR(swapAt, 2.6f, 2 * kFrame);
    EXPECT_TRUE(rustGoneAtSwap) << "the rusty look and the wet primer go with the swap";
    EXPECT_GT(coverAtSwap, 0.99f) << "the swap is seen: the screen is not covered";

    if (c.variantsOff) {
        EXPECT_EQ(r.popups, 0);
        EXPECT_TRUE(r.variantPresses.empty());
    } else {
        EXPECT_EQ(r.popups, 5);
        EXPECT_TRUE(latePicked);
        EXPECT_FALSE(lateBrushCame) << "a pick after step 1 was done brought a brush back in";
    }
    if (c.variants == VariantPick::Random && !c.variantsOff) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level9PlayThrough,
                         testing::Values(PlayCase{"FirstVariants", VariantPick::First, false},
                                         PlayCase{"RandomVariants", VariantPick::Random, false},
                                         PlayCase{"VariantsOff", VariantPick::First, true}),
                         [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

}  // namespace
