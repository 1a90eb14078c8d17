// The hammer and the glass placement in a bare scene (a camera of size 5, the kit's hooks recorded):
//  - each hammer's timeline from its tap: where the hammer shows, when the sound starts and with what delay,
//    when the blow lands, when the hammer leaves and how, when the report comes;
//  - the window: a tap over the interface or while paused is refused and keeps the tap; two taps within the
//    swing break it once and report once;
//  - the pane: released outside its slot it goes home; inside, it snaps into the slot although its release
//    started the trip home; in and out again before the release is no placement; the frame's glass is swapped
//    for its target after the bar is full.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/renderers.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "levels/common/glass_placement.h"
#include "levels/common/hammer.h"
#include "levels/level22/placements.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct HammerGlass : MechanicsScene {
    HammerGlass() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<Lvl32GlassDestroy>();
        r.Register<Lvl32PlaceGlass>();
        r.Register<Lvl22PlaceGlass>();
        r.Register<OutlinePulse>();
    }

    // A window at `at` with its glass, its broken glass (hidden) and a hammer waiting at (5, 5).
    Lvl32GlassDestroy* Window(eng::Vec3 at) {
        eng::Object* w = Make("Window", at);
        Box(w, {1, 1});
        auto* g = w->AddComponent<Lvl32GlassDestroy>();
        g->Glass = Make("Glass", at, w)->AddComponent<eng::SpriteRenderer>();
        eng::Object* broken = Make("Broken", at, w);
        broken->SetActive(false);
        g->GlassBroken = broken;
        eng::Object* hint = Make("Hint", at, w);
        g->Indication = hint;
        hammerObj = Make("Hammer", {5, 5, 3});
        hammerObj->SetActive(false);
        g->Hammer = hammerObj;
        g->GlassDestroySfx = eng::AssetRef{"sound:glass"};
        reports.Listen(g->OnComplete);
        engine.Step(1);
        return g;
    }

    eng::Object* hammerObj = nullptr;
    Counter reports;
};

// ---- The hammers' timelines ----

TEST_F(HammerGlass, EachHammerFollowsItsOwnTimelineFromTheTap) {
    struct Case {
        const char* name;
        HammerRules rules;
        bool hammerMoved;
        float soundAt, soundDelay;  // seconds after the tap the clip is asked for, and its own delay
        float blowAt, hammerGoneAt, reportAt;
    };
    const Case cases[] = {
        {"window", HammerRules::Window(), true, 0.25f, 0, 0.25f, 0.5f, 1.25f},
        {"glass", HammerRules::Glass(), false, 0, 0.3f, 0.3f, 0.8f + 0.5f, 0.8f},  // slides out over 0.5 s
        {"lock", HammerRules::Lock(), false, 0, 0.25f, 0.3f, 0.8f, 0.8f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sounds.clear();
        eng::Object* thing = Make("Thing", {1, -2, 0});
        auto* self = thing->AddComponent<eng::SpriteRenderer>();
        eng::Object* hint = Make("Hint");
        eng::Object* h = Make("Hammer", {3, 4, 0});
        h->SetActive(false);
        int frame = 0, blowFrame = -1, reportFrame = -1, goneFrame = -1, soundFrame = -1;
        HammerSwing s{.self = self, .hammer = h, .indication = hint, .sfx = eng::AssetRef{"sound:hit"}};
        s.blow = [&] { blowFrame = frame; };
        s.report = [&] { reportFrame = frame; };
        bool canTap = true;
        ASSERT_TRUE(hammer::Accept(false, canTap));
        EXPECT_FALSE(canTap);
        hammer::Swing(s, k.rules);
        EXPECT_TRUE(h->activeSelf());
        EXPECT_FALSE(hint->activeSelf());
        EXPECT_EQ(mediumImpacts, 1);
        const eng::Vec3 p = h->transform().position();
        if (k.hammerMoved) {
            EXPECT_NEAR(p.x, 1, 1e-5f);
            EXPECT_NEAR(p.y, -2, 1e-5f);
        } else {
            EXPECT_NEAR(p.x, 3, 1e-5f);
        }
        if (!sounds.empty()) soundFrame = 0;
        for (frame = 1; frame <= 120; ++frame) {
            engine.Step(1);
            if (soundFrame < 0 && !sounds.empty()) soundFrame = frame;
            if (goneFrame < 0 && !h->activeSelf()) goneFrame = frame;
        }
        auto near = [](int f, float at) { return std::abs(static_cast<float>(f) * kFrame - at) <= 2.5f * kFrame; };
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_TRUE(near(soundFrame, k.soundAt)) << soundFrame;
        EXPECT_NEAR(sounds[0].delay, k.soundDelay, 1e-5f);
        EXPECT_GE(sounds[0].source, 0);
        EXPECT_LE(sounds[0].source, 3);
        EXPECT_TRUE(near(blowFrame, k.blowAt)) << blowFrame;
        EXPECT_TRUE(near(goneFrame, k.hammerGoneAt)) << goneFrame;
        EXPECT_TRUE(near(reportFrame, k.reportAt)) << reportFrame;
        mediumImpacts = 0;
    }
}

TEST_F(HammerGlass, AWindowBreaksAtTheBlowAndReportsOneSecondLater) {
    Lvl32GlassDestroy* g = Window({0, 0, 0});
    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    engine.Step(2);
    EXPECT_FALSE(g->canTap);
    EXPECT_FALSE(g->isDone) << "the window is done at the blow, not at the tap";
    EXPECT_NEAR(hammerObj->transform().position().z, 0, 1e-5f);
    engine.Step(20);  // past the blow
    EXPECT_TRUE(g->isDone);
    EXPECT_FALSE(g->Glass->enabled());
    EXPECT_TRUE(g->GlassBroken->activeSelf());
    EXPECT_FALSE(g->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_EQ(reports.count, 0);
    engine.Step(60);
    EXPECT_EQ(reports.count, 1);
    EXPECT_FALSE(hammerObj->activeSelf());
}

TEST_F(HammerGlass, TapsOverTheInterfaceOrPausedAreRefusedAndKeepTheTap) {
    Lvl32GlassDestroy* g = Window({0, 0, 0});
    for (bool ui : {true, false}) {
        overUI = ui;
        paused = !ui;
        eng::InputScript s(engine);
        s.Tap(0, Screen({0, 0, 0}));
        engine.Step(100);
        EXPECT_TRUE(g->canTap);
        EXPECT_FALSE(g->isDone);
        EXPECT_FALSE(hammerObj->activeSelf());
        EXPECT_TRUE(sounds.empty());
    }
    overUI = paused = false;
    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    engine.Step(100);
    EXPECT_TRUE(g->isDone);
    EXPECT_EQ(reports.count, 1);
}

TEST_F(HammerGlass, TwoTapsWithinTheSwingBreakTheWindowOnceAndReportOnce) {
    Lvl32GlassDestroy* g = Window({0, 0, 0});
    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    s.Tap(8, Screen({0, 0, 0}));  // before the blow
    s.Tap(40, Screen({0, 0, 0}));  // after it: the collider is off and the window done
    engine.Step(200);
    EXPECT_TRUE(g->isDone);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(mediumImpacts, 1);
}

// ---- The glass placement ----

// A member that rides on the pane, handed its holder (null for none).
using AddPlacement = GlassPlacement* (*)(eng::Object& pane, eng::Object* holder);

template <class M> GlassPlacement* AddOnPane(eng::Object& pane, eng::Object* holder) {
    auto* m = pane.AddComponent<M>();
    m->GlassHolder = holder;
    return m;
}

struct PaneScene : HammerGlass {
    // A pane at (-3, 0) with its own trigger, a slot at (2, 1) turned 30 degrees, and a holder.
    void Build(bool outline = true, AddPlacement add = &AddOnPane<Lvl32PlaceGlass>, bool withHolder = true) {
        pane = Tool("Pane", {-3, 0, 0});
        pane->canReturn = true;
        pane->thisCollider = pane->GetComponent<eng::Collider2D>();
        pane->GetComponent<eng::Collider2D>()->isTrigger = true;
        if (outline) paneOutline = pane->object().AddComponent<OutlinePulse>();
        slot = Make("Slot", {2, 1, 0});
        slot->transform().SetEulerAngles({0, 0, 30});
        Box(slot, {1, 1}, true);
        holder = Make("Holder", {0, -1, 0});
        place = add(pane->object(), withHolder ? holder : nullptr);
        place->Tool = pane;
        place->Target = slot;
        place->Clip = eng::AssetRef{"sound:click"};
        placed.Listen(place->OnComplete);
        engine.Step(1);
        pane->startPos = pane->transform().position();
    }

    BasicDrag* pane = nullptr;
    OutlinePulse* paneOutline = nullptr;
    eng::Object* slot = nullptr;
    eng::Object* holder = nullptr;
    GlassPlacement* place = nullptr;
    Counter placed;
};

TEST_F(PaneScene, APaneReleasedOutsideItsSlotGoesHome) {
    Build();
    eng::InputScript s(engine);
    s.Drag(0, Screen({-3, 0, 0}), Screen({-1, 3, 0}), 20);
    engine.Step(120);
    EXPECT_FALSE(place->isPlaced);
    EXPECT_NEAR(pane->transform().position().x, -3, 1e-2f);
    EXPECT_EQ(placed.count, 0);
    EXPECT_TRUE(pane->canDrag);
}

TEST_F(PaneScene, APaneReleasedInItsSlotSnapsIntoItDespiteTheTripHome) {
    Build();
    paneOutline->EnableAnim();
    eng::InputScript s(engine);
    s.Drag(0, Screen({-3, 0, 0}), Screen({2.3f, 1.2f, 0}), 20);
    engine.Step(22);
    EXPECT_TRUE(place->isPlaced);
    EXPECT_EQ(pane->object().parent(), holder) << "the pane goes under the holder";
    EXPECT_TRUE(pane->isPlacedCannotMove);
    EXPECT_FALSE(pane->canDrag);
    EXPECT_FALSE(pane->enabled());
    EXPECT_FALSE(pane->thisCollider->enabled());
    EXPECT_FALSE(paneOutline->isEnabled);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 2);
    EXPECT_EQ(placed.count, 0);
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    const eng::Vec3 p = pane->transform().position();
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 1, 1e-3f);
    EXPECT_NEAR(pane->transform().eulerAngles().z, 30, 1e-2f);
    // A later press and release does nothing.
    eng::InputScript again(engine);
    again.Drag(0, Screen({2, 1, 0}), Screen({-2, -2, 0}), 10);
    engine.Step(60);
    EXPECT_NEAR(pane->transform().position().x, 2, 1e-3f);
    EXPECT_EQ(placed.count, 1);
}

TEST_F(PaneScene, APaneThatEntersAndLeavesItsSlotBeforeTheReleaseIsNotPlaced) {
    Build(false);
    eng::InputScript s(engine);
    s.Press(0, Screen({-3, 0, 0}));
    for (int f = 1; f <= 20; ++f) s.Move(f, Screen({-3 + 0.25f * static_cast<float>(f), 0.05f * static_cast<float>(f), 0}));
    for (int f = 21; f <= 40; ++f) s.Move(f, Screen({2, 1 + 0.2f * static_cast<float>(f - 20), 0}));
    s.Release(41, Screen({2, 5, 0}));
    engine.Step(20);
    EXPECT_TRUE(place->isInsideCollider) << "the pane is over its slot on the way";
    EXPECT_TRUE(pane->dontResetItIsInCollider);
    engine.Step(100);
    EXPECT_FALSE(place->isInsideCollider);
    EXPECT_FALSE(place->isPlaced);
    EXPECT_EQ(placed.count, 0);
    EXPECT_NEAR(pane->transform().position().x, -3, 1e-2f);
}

TEST_F(PaneScene, TheFrameRulesFillTheBarThenReportThenSwapThePaneForItsTarget) {
    Build();
    eng::Object* shown = Make("Shown", {2, 1, 0});
    shown->SetActive(false);
    std::vector<std::string> order;
    eng::EditorEvent done;
    done.AddListener(eng::HandlerKey{this, "done"}, [&] {
        order.push_back("report, bar " + std::to_string(barValues.size()));
        EXPECT_FALSE(shown->activeSelf());
    });
    bool isPlaced = false;
    const GlassPlace p{.self = place, .tool = pane, .target = shown, .holder = holder, .onComplete = &done};
    EXPECT_FALSE(glass::Place(p, GlassPlaceRules::Frame(), isPlaced, false)) << "not over its place";
    ASSERT_TRUE(glass::Place(p, GlassPlaceRules::Frame(), isPlaced, true));
    EXPECT_FALSE(glass::Place(p, GlassPlaceRules::Frame(), isPlaced, true)) << "placed once";
    EXPECT_EQ(pane->object().parent(), nullptr) << "not re-parented";
    EXPECT_TRUE(sounds.empty()) << "no clip set: no sound";
    EXPECT_EQ(mediumImpacts, 1);
    engine.Step(40);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "report, bar 1");
    ASSERT_EQ(barValues.size(), 1u);
    EXPECT_EQ(barValues[0], 1);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(pane->object().activeSelf());
    EXPECT_NEAR(pane->transform().eulerAngles().z, 0, 1e-3f) << "not turned";
}

// Each member carrying the pane, under the pane's rules: released in its slot, it goes under the holder when
// it has one (else keeps its parent), turns and flies onto the slot, its outline off and its clip on source 2;
// the report comes 0.5 s later and the pane stays.
struct PaneMember {
    const char* name;
    AddPlacement add;
    bool withHolder;
};

class PaneMembers : public PaneScene, public ::testing::WithParamInterface<PaneMember> {};

TEST_P(PaneMembers, APaneReleasedInItsSlotIsPlacedUnderThePanesRules) {
    const PaneMember& c = GetParam();
    Build(true, c.add, c.withHolder);
    paneOutline->EnableAnim();
    eng::InputScript s(engine);
    s.Drag(0, Screen({-3, 0, 0}), Screen({2.3f, 1.2f, 0}), 20);
    engine.Step(22);
    ASSERT_TRUE(place->isPlaced);
    EXPECT_EQ(pane->object().parent(), c.withHolder ? holder : nullptr);
    EXPECT_FALSE(pane->canDrag);
    EXPECT_FALSE(paneOutline->isEnabled);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 2);
    EXPECT_EQ(sounds[0].clip, "sound:click");
    EXPECT_EQ(placed.count, 0);
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    EXPECT_NEAR(pane->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(pane->transform().position().y, 1, 1e-3f);
    EXPECT_NEAR(pane->transform().eulerAngles().z, 30, 1e-2f);
    EXPECT_TRUE(pane->object().activeSelf()) << "no swap under the pane's rules";
    EXPECT_TRUE(barValues.empty());
}

INSTANTIATE_TEST_SUITE_P(Members, PaneMembers,
                         ::testing::Values(PaneMember{"Lvl32", &AddOnPane<Lvl32PlaceGlass>, true},
                                           PaneMember{"Lvl22", &AddOnPane<Lvl22PlaceGlass>, true},
                                           PaneMember{"Lvl22WithoutHolder", &AddOnPane<Lvl22PlaceGlass>, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shine::test
