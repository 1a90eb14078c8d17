// Level 9 (the road sign): its play-throughs are rows of the table (level_play_table.cpp), with the first
// variant, with random picks, and with the level's variant switch off. Here what they check beyond the table's:
//  - Every step's tool ends at local x -10; the grinder's and the roller's rotation runs from the start of
//    their step (before the tool is in) until their done method.
//  - After step 5: the fade starts 1.5 s after Step5Done and the primed sign replaces the rusty one at 2.6 s,
//    while the screen is covered.
//  - A pick on the brush popup after step 1 is done brings no brush back in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/ui/graphic.h"
#include "kit/basic_drag.h"
#include "kit/drag_clamps.h"
#include "levels/level09/level9.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every step's tool out to its resting x, the two tools' rotation, the fade and the paint swap after step 5,
// and, with the variants on, a pick on the brush popup on the frame after step 1 reported (right after its
// done method was called again).
struct Level9Play : leveltest::PlayHooks {
    bool variantsOff = false;
    bool pickLate = false;                // step 1 has just reported: pick on its popup this frame
    std::vector<float> stepAt = std::vector<float>(11, -1);  // game time of each step's report
    std::vector<eng::Ref<eng::Object>> toolOf = std::vector<eng::Ref<eng::Object>>(11);  // the tool in hand then
    std::vector<float> endX = std::vector<float>(11, 0);     // its local x, as long as the scene lives
    float rotateOn[2] = {-1, -1}, rotateOff[2] = {-1, -1};
    float fadeAt = -1, swapAt = -1, coverAtSwap = -1;
    bool rustGoneAtSwap = false;
    bool latePicked = false, lateBrushCame = false;
    eng::Ref<shine::BasicDrag> lateBrush;

    void Frame(int, eng::Engine&) override {
        shine::Level9* l = leveltest::Current<shine::Level9>();
        if (!l) return;
        const float t = eng::Time::time();
        if (pickLate) {
            pickLate = false;
            // The brush popup is still up after step 1: pick another brush there (the report the HUD sends).
            if (!variantsOff) {
                const int pick = l->lastIndex() == 1 ? 2 : 1;  // a brush not in hand
                lateBrush = l->BrushStep1.tool_list[size_t(pick)];
                l->ToolUnlocked(pick);
                latePicked = true;
            }
        }
        for (size_t k = 1; k <= 10; ++k)
            if (eng::Object* tool = toolOf[k].Get()) endX[k] = tool->transform().localPosition().x;
        if (shine::BasicDrag* b = lateBrush.Get(); b && (b->canDrag || b->transform().localPosition().x < 5))
            lateBrushCame = true;
        shine::Vorn_ToolRotate* rot[2] = {l->ToolStepNRotate[4].Get(), l->ToolStepNRotate[5].Get()};
        for (int i = 0; i < 2; ++i) {
            if (!rot[i]) continue;
            if (rot[i]->enabled() && rotateOn[i] < 0 && stepAt[size_t(3 + i)] >= 0) rotateOn[i] = t;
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
    }
    void Step(int k) override {
        if (k == 1) pickLate = true;
        if (k < 1 || k > 10) return;
        stepAt[static_cast<size_t>(k)] = eng::Time::time();
        if (shine::Level9* l = leveltest::Current<shine::Level9>())
            if (shine::BasicDrag* d = l->ToolStepN[k].Get()) toolOf[static_cast<size_t>(k)] = &d->object();
    }
    void End(const shine::autoplay::SessionResult& r, const std::vector<std::string>&) override {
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

        if (variantsOff) {
            EXPECT_TRUE(r.variantPresses.empty());
        } else {
            EXPECT_TRUE(latePicked);
            EXPECT_FALSE(lateBrushCame) << "a pick after step 1 was done brought a brush back in";
        }
    }
};
LEVEL_PLAY_HOOKS(Level9, Level9Play);

// The shipped template with the level's variant switch off (the table's row plays it so edited): no popup.
struct Level9VariantsOffPlay : Level9Play {
    void Options(shine::autoplay::SessionOptions&) override { variantsOff = true; }
};
LEVEL_PLAY_HOOKS(Level9VariantsOff, Level9VariantsOffPlay);

}  // namespace
