// Level 32's flag and crack head in a bare scene (a camera of size 5, the kit's hooks recorded):
//  - the antenna's flag waves while the tool's tip is on it and falls still when it leaves; another collider
//    passing over it changes nothing;
//  - the chisel's head knocks each crack off once: its collider goes off, the level hears of it at once, and
//    every fall plays the second clip (no cooldown between two falls), the crack ending below the hull;
//  - the level's pane counter: a pane index past BrokenWindows is named and hides nothing, and the count still
//    ends the step at the last pane; a report after that is ignored.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "levels/level32/crack_remove.h"
#include "levels/level32/flag_anim.h"
#include "levels/level32/level32.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct Level32Parts : MechanicsScene {
    Level32Parts() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<Lvl32FlagAnimPlay>();
        r.Register<Lvl32RemoveCrack>();
        r.Register<Level32>();
    }
    // A small trigger that the test moves by hand.
    eng::Object* Probe(const std::string& name, eng::Vec3 at) {
        eng::Object* o = Make(name, at);
        Box(o, {0.2f, 0.2f}, true)->takesPresses = false;
        return o;
    }
};

TEST_F(Level32Parts, TheFlagWavesOnlyWhileTheTipIsOnIt) {
    eng::Object* flag = Make("Flag", {0, 0, 0});
    Box(flag, {0.6f, 0.4f}, true)->takesPresses = false;
    eng::Animator* a = Scrubbed(flag, "idle");
    a->clips.push_back(a->clips[0]);
    a->clips.back().name = "anim";
    a->states.push_back({"anim", "anim", 1});
    a->Play("idle");
    auto* f = flag->AddComponent<Lvl32FlagAnimPlay>();
    eng::Object* tip = Probe("Tip", {3, 0, 0});
    eng::Object* other = Probe("Other", {-3, 0, 0});
    f->Tip = tip;
    f->FlagAnimator = a;
    engine.Step(2);
    EXPECT_TRUE(a->IsInState("idle"));

    other->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_TRUE(a->IsInState("idle")) << "only the tip makes it wave";
    tip->transform().SetPosition({0.1f, 0, 0});
    engine.Step(2);
    EXPECT_TRUE(a->IsInState("anim"));
    tip->transform().SetPosition({3, 0, 0});
    engine.Step(2);
    EXPECT_TRUE(a->IsInState("idle"));
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(Level32Parts, EachCrackComesOffOnceAndEveryFallSounds) {
    eng::Object* head = Probe("Head", {5, 0, 0});
    auto* k = head->AddComponent<Lvl32RemoveCrack>();
    k->Clips = {eng::AssetRef{"sound:hit"}, eng::AssetRef{"sound:fall"}};
    Counter off;
    off.Listen(k->OnComplete);
    std::vector<eng::Object*> cracks;
    for (int i = 0; i < 2; ++i) {
        eng::Object* c = Make("Crack", {0.3f * static_cast<float>(i), 0, 0});
        c->AddComponent<eng::SpriteRenderer>();
        Box(c, {0.2f, 0.2f}, true)->takesPresses = false;
        k->Cracks.push_back(eng::Ref<eng::SpriteRenderer>(c->GetComponent<eng::SpriteRenderer>()));
        cracks.push_back(c);
    }
    engine.Step(1);
    for (float x : {0.0f, 0.3f, 0.0f, 0.3f}) {  // over both, then back over both
        head->transform().SetPosition({x, 0, 0});
        engine.Step(2);
        head->transform().SetPosition({5, 0, 0});
        engine.Step(2);
    }
    EXPECT_EQ(off.count, 2);
    for (eng::Object* c : cracks) EXPECT_FALSE(c->GetComponent<eng::Collider2D>()->enabled());
    engine.Step(120);
    int falls = 0;
    for (const Sfx& s : sounds) falls += s.clip == "sound:fall" ? 1 : 0;
    EXPECT_EQ(falls, 2) << "a fall right after another still sounds";
    for (eng::Object* c : cracks) {
        EXPECT_LE(c->transform().localPosition().y, -9 + 1e-3f);
        EXPECT_GE(c->transform().localPosition().y, -9.5f - 1e-3f);
    }
}

TEST_F(Level32Parts, APaneIndexPastTheBrokenWindowsIsNamedAndTheStepStillEnds) {
    eng::Object* root = Make("Level");
    auto* l = root->AddComponent<Level32>();
    std::vector<eng::Object*> holes;
    for (int i = 0; i < 2; ++i) {
        l->PartDrags13.push_back(Tool("Pane", {float(i), -2, 0}));
        holes.push_back(Make("Hole", {}, root));
        l->BrokenWindows.push_back(eng::Ref<eng::Object>(holes.back()));
    }
    engine.Step(1);
    l->GlassPlaced13(5);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("GlassPlaced13(5)"), std::string::npos) << logs.Errors()[0];
    EXPECT_TRUE(holes[0]->activeSelf() && holes[1]->activeSelf());
    EXPECT_FALSE(l->isStep13Done);
    l->GlassPlaced13(1);
    EXPECT_FALSE(holes[1]->activeSelf());
    EXPECT_TRUE(l->isStep13Done) << "the default total of 6 is held to the two panes there are";
    l->GlassPlaced13(0);
    EXPECT_EQ(l->currentPart, 2);
    EXPECT_TRUE(holes[0]->activeSelf());
}

}  // namespace
}  // namespace shine::test
