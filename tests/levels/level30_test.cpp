// Level 30 (the garden birdbath): its play-through is a row of the table (level_play_table.cpp). Here, in a
// bare scene, the moss head: a piece up to index 30 vanishes at its touch, one after it tumbles to world y -3
// and vanishes a second later; each gives a burst at the head (gone once spent), a sound on source 2 or 3 and
// a haptic, and counts once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/particles.h"
#include "levels/level30/moss_remove.h"
#include "tests/kit/mechanics/mech_fixture.h"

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
