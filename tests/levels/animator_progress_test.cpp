// The animator-progress family: a welding spot and two pumps. The work animation runs only while the target
// is in the spot, the bar follows its normalized time, and at each member's threshold the work finishes once,
// at once or at the held control's release. Bar values and the haptic loop are read through the kit's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/tool_addons.h"
#include "levels/common/animator_progress.h"
#include "shell/ui/ui_manager.h"

namespace shine {
namespace {

class AnimatorProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            eng::RegisterRenderTypes();
            auto& r = eng::TypeRegistry::Instance();
            r.Register<BasicDrag>();
            r.Register<Vorn_AnimControl>();
            r.Register<Lvl31Welder>();
            r.Register<Lvl27WaterPump>();
            r.Register<Lvl28WaterPump>();
            return true;
        }();
        (void)registered;
        eng::tween::Install(engine);
        KitHooks h;
        h.setProgressBar = [this](float v, float) { bar.push_back(v); };
        h.vibrationLoop = [this](bool on) { loop = on; };
        InstallKitHooks(h);
        tip = engine.CreateObject("Tip");
        tipCol = tip->AddComponent<eng::Collider2D>();
        other = engine.CreateObject("Other")->AddComponent<eng::Collider2D>();
    }
    void TearDown() override { ResetKitHooks(); }

    // An animator whose state "Work" plays a 1 s clip (normalized time = seconds played).
    eng::Animator* MakeAnimator(const std::string& name) {
        auto* a = engine.CreateObject(name)->AddComponent<eng::Animator>();
        a->clips.push_back({.name = "work", .length = 1, .loop = true});
        a->states.push_back({.name = "Work", .clip = "work"});
        a->defaultState = "Work";
        return a;
    }
    eng::ParticleSystem* MakeParticles(const std::string& name) {
        auto* p = engine.CreateObject(name)->AddComponent<eng::ParticleSystem>();
        p->playOnStart = false;
        return p;
    }
    eng::SpriteRenderer* MakeSprite(const std::string& name) {
        return engine.CreateObject(name)->AddComponent<eng::SpriteRenderer>();
    }
    template <class P> P* MakeSpot() {
        eng::Object* spot = engine.CreateObject("Spot");
        spot->AddComponent<eng::Collider2D>()->isTrigger = true;
        P* p = spot->AddComponent<P>();
        p->Target = tip;
        p->OnComplete.AddListener(eng::HandlerKey{this, "done"}, [this] { ++completions; });
        return p;
    }
    Lvl31Welder* MakeWelder() {
        tool = engine.CreateObject("Torch")->AddComponent<BasicDrag>();
        auto* w = MakeSpot<Lvl31Welder>();
        w->thisTool = tool;
        w->thisParticles = sparks = MakeParticles("Sparks");
        w->targetAnimator = anim = MakeAnimator("Weld");
        return w;
    }
    Lvl27WaterPump* MakePump27(bool clean) {
        handle = engine.CreateObject("Handle")->AddComponent<Vorn_AnimControl>();
        handle->canDrag = true;
        auto* p = MakeSpot<Lvl27WaterPump>();
        p->isClean = clean;
        p->thisTool = handle;
        p->Source = engine.CreateObject("Flow")->AddComponent<eng::AudioSource>();
        p->targetAnimator = {anim = MakeAnimator("Water"), MakeAnimator("Water2")};
        p->Nozzle = MakeSprite("Nozzle");
        p->DirtyWaterInNozzle = MakeSprite("NozzleDirt");
        p->DirtyWaterInPipe = MakeSprite("PipeDirt");
        p->Particles = sparks = MakeParticles("Splash");
        return p;
    }
    Lvl28WaterPump* MakePump28() {
        handle = engine.CreateObject("Handle")->AddComponent<Vorn_AnimControl>();
        handle->canDrag = true;
        auto* p = MakeSpot<Lvl28WaterPump>();
        p->Tool = handle;
        p->targetAnimator = anim = MakeAnimator("Water");
        p->PipeDirtySR = {MakeSprite("Pipe")};
        p->WaterParticles = {sparks = MakeParticles("Jet")};
        p->Nozzle = MakeSprite("Nozzle");
        mask = engine.CreateObject("Mask");
        p->Mask = mask;
        p->Source = engine.CreateObject("Pumping")->AddComponent<eng::AudioSource>();
        return p;
    }
    float LastBar() const { return bar.empty() ? -1 : bar.back(); }
    bool Saw(float v) const {
        for (float b : bar)
            if (b == v) return true;
        return false;
    }

    eng::Engine engine;
    eng::LogCapture log;
    eng::Object* tip = nullptr;
    eng::Collider2D* tipCol = nullptr;
    eng::Collider2D* other = nullptr;
    BasicDrag* tool = nullptr;
    Vorn_AnimControl* handle = nullptr;
    eng::Animator* anim = nullptr;
    eng::ParticleSystem* sparks = nullptr;
    eng::Object* mask = nullptr;
    std::vector<float> bar;
    bool loop = false;
    int completions = 0;
};

// The tip leaves at half way: the animation, the effect and the haptic loop stop and the bar keeps 50 %;
// back on the spot they run again and the bar follows the animation on from there.
TEST_F(AnimatorProgressTest, TheWorkRunsOnlyWhileTheTipIsOnTheSpot) {
    Lvl31Welder* w = MakeWelder();
    engine.Step();
    EXPECT_FALSE(anim->enabled()) << "idle until the tip comes";
    w->OnTriggerEnter(*other);
    EXPECT_FALSE(anim->enabled()) << "another collider does not drive the work";
    w->OnTriggerEnter(*tipCol);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(loop);
    EXPECT_TRUE(sparks->isPlaying());
    engine.Run(0.5f);
    w->OnTriggerExit(*tipCol);
    const float half = w->NormalizedTime();
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(loop);
    EXPECT_FALSE(sparks->isEmitting());
    const size_t bars = bar.size();
    engine.Run(0.5f);
    EXPECT_EQ(bar.size(), bars) << "the bar keeps its last value while the tip is away";
    EXPECT_NEAR(LastBar(), half, 0.05f);
    EXPECT_NEAR(w->NormalizedTime(), half, 1e-5f);
    w->OnTriggerEnter(*tipCol);
    EXPECT_TRUE(loop);
    engine.Run(0.1f);
    EXPECT_GT(LastBar(), half) << "the animation goes on from where it stopped";
    EXPECT_LT(LastBar(), 0.75f);
    EXPECT_EQ(completions, 0);
}

// At the threshold while the torch is held: bar 1 at once, the animation plays on, the work finishes at the
// release and never again. Without the torch held it finishes at once.
TEST_F(AnimatorProgressTest, TheWelderFinishesAtTheReleaseOfAHeldTorch) {
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "lying on the spot");
        completions = 0;
        bar.clear();
        Lvl31Welder* w = MakeWelder();
        engine.Step();
        tool->isDragging = held;
        w->OnTriggerEnter(*tipCol);
        engine.Run(0.7f);
        EXPECT_FALSE(w->isDone);
        engine.Run(0.1f);
        EXPECT_TRUE(w->isDone);
        EXPECT_EQ(LastBar(), 1);
        EXPECT_FALSE(loop);
        EXPECT_FALSE(sparks->isEmitting());
        if (held) {
            EXPECT_EQ(completions, 0);
            EXPECT_TRUE(anim->enabled()) << "the animation plays on until the release";
            w->OnTriggerExit(*tipCol);
            EXPECT_TRUE(anim->enabled()) << "exits are ignored once done";
            tool->isDragging = false;
            tool->OnMouseUpEvent.Raise();
        }
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(anim->enabled());
        tool->OnMouseUpEvent.Raise();
        w->CompleteCall();
        EXPECT_EQ(completions, 1) << "a second release or call does not finish again";
        w->OnTriggerEnter(*tipCol);
        EXPECT_FALSE(anim->enabled()) << "entries are ignored once done";
    }
}

// Each member's threshold: just under it the work goes on, at it the work is done.
TEST_F(AnimatorProgressTest, EachMemberHasItsThreshold) {
    struct Case {
        const char* name;
        std::function<AnimatorProgress*()> make;
        float threshold;
    };
    const Case cases[] = {{"welder", [this] { return MakeWelder(); }, 0.75f},
                          {"clean pump", [this] { return MakePump27(true); }, 0.9f},
                          {"dirty pump", [this] { return MakePump27(false); }, 0.7f},
                          {"pool pump", [this] { return MakePump28(); }, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorProgress* p = c.make();
        engine.Step();
        p->OnTriggerEnter(*tipCol);
        engine.Run(c.threshold - 0.05f);
        EXPECT_FALSE(p->isDone);
        engine.Run(0.1f);
        EXPECT_TRUE(p->isDone);
        engine.Destroy(&p->object());
        engine.Step();
    }
}

// Level 27's pump: held at the threshold it finishes at the release, the handle then takes no drag, the bar
// fills a second after the threshold, and the animators run on for the rest of the level.
TEST_F(AnimatorProgressTest, TheLevel27PumpFillsTheBarASecondLaterAndRunsOn) {
    Lvl27WaterPump* p = MakePump27(false);
    engine.Step();
    handle->isDragging = true;
    p->OnTriggerEnter(*tipCol);
    EXPECT_TRUE(sparks->isPlaying());
    engine.Run(0.8f);
    ASSERT_TRUE(p->isDone);
    EXPECT_FALSE(Saw(1)) << "the bar is not full at the threshold";
    EXPECT_FALSE(loop);
    EXPECT_EQ(completions, 0);
    handle->isDragging = false;
    handle->OnMouseUpEvent.Raise();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle->canDrag);
    EXPECT_FALSE(sparks->isEmitting());
    engine.Run(1.1f);
    EXPECT_EQ(LastBar(), 1);
    EXPECT_TRUE(p->targetAnimator[0]->enabled());
    EXPECT_TRUE(p->targetAnimator[1]->enabled());
    EXPECT_FALSE(p->Source->enabled());
}

// The delayed bar belongs to the step that did the work: once the HUD has moved on to the next step, that
// step's bar is left alone.
TEST_F(AnimatorProgressTest, ALateBarDoesNotFillTheNextStepsBar) {
    auto* ui = engine.CreateObject("HUD")->AddComponent<UI_Manager>();
    Lvl27WaterPump* p = MakePump27(false);
    engine.Step();
    p->OnTriggerEnter(*tipCol);
    engine.Run(0.8f);
    ASSERT_EQ(completions, 1);
    ui->currentIndex += 1;  // the next step has started
    bar.clear();
    engine.Run(1.2f);
    EXPECT_FALSE(Saw(1));
}

// Level 28's pump finishes at once even with the handle held, stops and rewinds the handle, and fills the bar
// and hides the water mask a second later; its animator stays on.
TEST_F(AnimatorProgressTest, TheLevel28PumpFinishesAtOnceAndRewindsTheHandle) {
    Lvl28WaterPump* p = MakePump28();
    engine.Step();
    EXPECT_FALSE(mask->activeSelf());
    handle->isDragging = true;
    handle->_currentProgress = 1;
    p->OnTriggerEnter(*tipCol);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_TRUE(sparks->isPlaying());
    engine.Run(0.9f);
    ASSERT_TRUE(p->isDone);
    EXPECT_EQ(completions, 1) << "held or not, the pool pump finishes at once";
    EXPECT_FALSE(handle->canDrag);
    EXPECT_FALSE(handle->isDragging);
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_FALSE(Saw(1));
    EXPECT_TRUE(mask->activeSelf());
    engine.Run(1.1f);
    EXPECT_EQ(LastBar(), 1);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(p->Source->enabled());
    EXPECT_TRUE(anim->enabled());
    EXPECT_NEAR(handle->_currentProgress, 0, 1e-4f) << "the handle has rewound";
    handle->OnMouseUpEvent.Raise();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace shine
