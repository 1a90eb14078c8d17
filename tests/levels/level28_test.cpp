// Level 28 (the pool): its play-through is a row of the table (level_play_table.cpp), with the variant popups
// of the two shower steps and the foam step; here what it checks beyond the table's:
//  - no pool camera follower is left on at the end either;
//  - the pump's drain entry called again while the water drains: the drain is not restarted and step 2 does not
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

// Beyond the table's checks: the pool's own camera followers are off at the end too.
struct Level28Play : leveltest::PlayHooks {
    std::vector<std::string> followersAtEnd;
    bool checked = false;
    void Frame(int, eng::Engine&) override {
        shine::Level28* l = leveltest::Current<shine::Level28>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        PoolFollowersOn(l->object(), followersAtEnd);
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(checked);
        EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
    }
};
LEVEL_PLAY_HOOKS(Level28, Level28Play);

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
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level28");
    ASSERT_NE(expect, nullptr);
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect)) ADD_FAILURE() << f;
    EXPECT_NEAR(yAt4s, -1.7f, 1e-3) << "the drain ends 4 s after its first start";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
