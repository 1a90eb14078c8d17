// Level 28 (the pool) played by the scripted player in the real game scene, headless, in slot 28, with the
// variant popups of the two shower steps and the foam step: first variants and random picks (coin and ad slots).
//  - Every step once and in order with the step table's delays (the refill completes 8 s after its event),
//    although each done method is called a second time right after it reported, Step2Done included (both
//    pump entries are bound in the template); one HUD advance per later step; one completion; no error; no
//    tool left on (the picker leaves with its input off); no camera follower of either kind left on.
//  - The pump's drain entry called again while the water drains: the drain is not restarted and step 2 does not
//    end a second time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/camera_follow.h"
#include "levels/level28/level28.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

std::string DoneOf(int k) {
    static const char* names[] = {"",          "Step1Done", "Step2Done", "Step2SubDone", "Step2aDone", "Step3Done",
                                  "Step4Done", "Step5Done", "Step6Done", "Step7Done",    "Step8Done"};
    return k >= 1 && k <= 10 ? names[k] : "";
}

// 1 s from each step to the next start, 1.5 s after the scrub; the refill completes 8 s after its event.
const PlayExpect kLevel28{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1.5f, 1, 1, 8}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 28;
    o.quiet = true;
    return o;
}

void PoolFollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow_Pool>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) PoolFollowersOn(*c, on);
}

class Level28PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level28PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    o.player.variants = GetParam();
    o.player.seed = 28;
    std::vector<std::string> followersAtEnd;
    bool checked = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level28* l = leveltest::Current<shine::Level28>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        PoolFollowersOn(l->object(), followersAtEnd);
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level28");
    EXPECT_EQ(r.playedSlot, 28);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel28)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(r.popups, 3);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
    if (GetParam() == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level28PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "FirstVariants" : "RandomVariants");
                         });

TEST(Level28Pump, ADrainCalledAgainIsNotRestartedAndTheStepEndsOnce) {
    eng::LogCapture log;
    auto o = Options();
    int drainFrames = 0;
    bool again = false;
    float yAt4s = 0;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level28* l = leveltest::Current<shine::Level28>();
        eng::SpriteRenderer* water = l ? l->waterDrity.Get() : nullptr;
        if (!water) return;
        if (drainFrames == 0 && !eng::tween::IsTweening(&water->object())) return;
        ++drainFrames;
        if (drainFrames == 30) {  // half a second into the drain
            eng::InvokeMethod(*l, "PumpPressed");
            again = true;
        }
        if (drainFrames == 4 * 60 + 2) yAt4s = water->object().transform().localPosition().y;
    };
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_TRUE(r.ok()) << r.failure;
    ASSERT_TRUE(again);
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel28)) ADD_FAILURE() << f;
    EXPECT_NEAR(yAt4s, -1.7f, 1e-3) << "the drain ends 4 s after its first start";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
