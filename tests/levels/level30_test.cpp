// Level 30 (the garden birdbath) played by the scripted player in the real game scene, headless, in slot 30:
//  - Every step once and in order with the step table's delays (k 1 to 6 for methods 1, 2, 4 .. 7), although
//    each done method is called a second time right after it reported (the mud step's unguarded end
//    included); one HUD advance per later step; one completion; no error; no camera follower left on.
// And in a bare scene, the moss head: a piece up to index 30 vanishes at its touch, one after it tumbles to
// world y -3 and vanishes a second later; each gives a burst at the head (gone once spent), a sound on source
// 2 or 3 and a haptic, and counts once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "kit/camera_follow.h"
#include "levels/level30/level30.h"
#include "levels/level30/moss_remove.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

std::string DoneOf(int k) {
    static const char* const kDone[] = {"", "Step1Done", "Step2Done", "Step4Done", "Step5Done", "Step6Done",
                                        "Step7Done"};
    return k >= 1 && k <= 6 ? kDone[k] : "";
}

// 1 s from each step to the next start, 2 s from the last to the completion.
const PlayExpect kLevel30{{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 2}};

void FollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) FollowersOn(*c, on);
}

class Level30PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level30PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 30;
    o.quiet = true;
    o.player.variants = GetParam();
    o.player.seed = 30;
    std::vector<std::string> followersAtEnd;
    bool checked = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level30* l = leveltest::Current<shine::Level30>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        FollowersOn(l->object(), followersAtEnd);
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level30");
    EXPECT_EQ(r.playedSlot, 30);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel30)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(checked) << "the level never completed";
    EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Variants, Level30PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "FirstVariants" : "RandomVariants");
                         });

}  // namespace

namespace shine::test {
namespace {

struct MossScene : MechanicsScene {
    MossScene() { eng::TypeRegistry::Instance().Register<Lvl30RemoveMoss>(); }
};

TEST_F(MossScene, PiecesUpToIndex30VanishAtOnceAndLaterOnesTumbleFirst) {
    eng::Object* head = Make("Head", {-5, 0, 0});
    Box(head, {0.4f, 0.4f}, true);
    auto* moss = head->AddComponent<Lvl30RemoveMoss>();
    moss->Clips = {"sound:pop"};
    eng::Object* fx = Make("Burst");
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->startLifetime = {0.3f, 0.3f};
    fx->SetActive(false);
    moss->ParticlePrefab = fx;
    std::vector<eng::Object*> pieces;
    for (int i = 0; i < 32; ++i) {
        eng::Object* p = Make("Moss" + std::to_string(i), {float(i) * 10, 2, 0});
        Box(p, {0.5f, 0.5f});
        moss->Moss.push_back(p->AddComponent<eng::SpriteRenderer>());
        pieces.push_back(p);
    }
    Counter told;
    told.Listen(moss->OnComplete);
    engine.Step(2);
    const size_t bursts = engine.FindComponents<eng::ParticleSystem>().size();

    struct Case {
        int index;
        bool fallsFirst;
    };
    for (const Case c : {Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.index);
        sounds.clear();
        const int impacts = mediumImpacts;
        eng::Object* p = pieces[size_t(c.index)];
        head->transform().SetPosition(p->transform().position());
        engine.Step(1);
        EXPECT_EQ(p->activeSelf(), c.fallsFirst);
        EXPECT_FALSE(p->GetComponent<eng::Collider2D>()->enabled()) << "a touched piece counts once";
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_GE(sounds[0].source, 2);
        EXPECT_LE(sounds[0].source, 3);
        EXPECT_EQ(mediumImpacts, impacts + 1);
        EXPECT_EQ(engine.FindComponents<eng::ParticleSystem>().size(), bursts + 1) << "one burst, at the head";
        engine.Run(0.6f);
        if (c.fallsFirst) {
            EXPECT_NEAR(p->transform().position().y, -3, 1e-3f);
            EXPECT_TRUE(p->activeSelf());
        }
        // Away and back over it: nothing more.
        head->transform().SetPosition({-5, 0, 0});
        engine.Step(2);
        head->transform().SetPosition(p->transform().position());
        engine.Run(0.6f);
        EXPECT_FALSE(p->activeSelf()) << "every touched piece is gone a second after";
        EXPECT_EQ(sounds.size(), 1u);
        engine.Run(5);
        EXPECT_EQ(engine.FindComponents<eng::ParticleSystem>().size(), bursts) << "the burst copy goes once spent";
    }
    EXPECT_EQ(told.count, 2);
}

}  // namespace
}  // namespace shine::test
