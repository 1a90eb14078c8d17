// The contact effects: sound while a tip works an area, particles on a press or a hit, colour changes,
// a replayed tween and the vacuum nozzle that counts crumbs as the step's progress.
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/tween/tween_components.h"
#include "kit/contact_effects.h"
#include "kit_fixture.h"
#include "shell/vibration_manager.h"

namespace kittest {
namespace {

using shine::BasicDrag;
using shine::SfxPlayType;

struct Contact : KitScene {
    Contact() {
        eng::RegisterAudioTypes();
        eng::tween::RegisterTweenTypes();
        haptic = engine.CreateObject("Haptics")->AddComponent<shine::VibrationManager>();
        // The shell's haptic loop, as the game installs it.
        shine::Hooks().vibrationLoop = [this](bool on) {
            if (on) haptic->StartVibration(shine::HapticType::MediumImpact);
            else haptic->playVibration = false;
        };
    }
    eng::Object* Trigger(const char* name, Vec3 pos, Vec2 size, eng::Object* parent = nullptr) {
        eng::Object* o = engine.CreateObject(name, parent);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<eng::Collider2D>();
        c->size = size;
        c->isTrigger = true;
        c->takesPresses = false;
        return o;
    }
    eng::AudioSource* Loop(eng::Object* o) {
        auto* s = o->AddComponent<eng::AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip.path = "sound:brush_loop";
        s->volume = 0;
        return s;
    }
    shine::VibrationManager* haptic = nullptr;
};

// ---- sound while the tip works an area ----------------------------------------------------------------

struct SfxArea : Contact {
    // A tool at the origin with its tip, and an area to the right (inside the tool's clamps) holding the sound, built as a template
    // builds it: fields first, then creation.
    void Build(SfxPlayType mode) {
        tool = Item({0, 0, 0}, "Brush");
        tool->canReturn = false;
        tip = Trigger("Tip", {0, 0, 0}, {0.2f, 0.2f}, &tool->object());
        eng::Object* area = Trigger("Dust", {2, 0, 0}, {1, 1});
        area->SetActive(false);
        sfx = area->AddComponent<shine::PlaySfxOnCollision>();
        sfx->Tip = tip;
        sfx->Mode = mode;
        sfx->DragInput = tool;
        sfx->Source = source = Loop(area);
        sfx->Vibration = true;
        sfx->Particles = sparks = area->AddComponent<eng::ParticleSystem>();
        sparks->playOnStart = false;
        area->SetActive(true);
        engine.Step(1);
    }
    void TipAt(Vec3 p) {
        tip->transform().SetPosition(p);
        engine.Step(1);
    }
    bool Sounding() const { return source->isPlaying() && sparks->isPlaying() && haptic->playVibration; }
    bool Silent() const { return !source->isPlaying() && !sparks->isPlaying() && !haptic->playVibration; }

    BasicDrag* tool = nullptr;
    eng::Object* tip = nullptr;
    shine::PlaySfxOnCollision* sfx = nullptr;
    eng::AudioSource* source = nullptr;
    eng::ParticleSystem* sparks = nullptr;
};

TEST_F(SfxArea, OnEnterPlaysWhileInsideRidesOutAShortExitAndFadesAfterALongOne) {
    Build(SfxPlayType::OnEnter);
    EXPECT_TRUE(Silent());
    TipAt({2, 0, 0});
    EXPECT_TRUE(Sounding());
    EXPECT_TRUE(sfx->isInArea);
    Seconds(0.35f);
    EXPECT_NEAR(source->volume, 1, 1e-3f);  // faded in over 0.3 s

    TipAt({6, 0, 0});  // out for 0.2 s and back: no break
    Seconds(0.2f);
    TipAt({2, 0, 0});
    Seconds(0.1f);
    TipAt({6, 0, 0});  // and out again: this exit has its own 0.35 s, not what was left of the first
    Seconds(0.2f);
    EXPECT_TRUE(Sounding());
    TipAt({2, 0, 0});
    Seconds(0.3f);
    EXPECT_TRUE(Sounding());
    EXPECT_NEAR(source->volume, 1, 1e-3f);

    eng::Time::SetTimeScale(0);  // the fades and the grace run on unscaled time
    TipAt({6, 0, 0});
    Seconds(0.3f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);  // 0.35 s out: the fade has begun
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_LT(source->volume, 1);
    Seconds(0.35f);
    EXPECT_TRUE(Silent());
    EXPECT_NEAR(source->volume, 0, 1e-3f);
    eng::Time::SetTimeScale(1);
}

TEST_F(SfxArea, OnDragStaysSilentUntilTheToolMovesInsideAndStopsOnRelease) {
    Build(SfxPlayType::OnDrag);
    tool->transform().SetPosition({2, 0, 0});  // resting over the area, held but still
    TipAt({2, 0, 0});
    Seconds(0.15f);  // past a moving test, so the jump over here is not taken for a drag
    eng::InputScript in(engine);
    in.Press(0, At({2, 0, 0})).Hold(1, At({2, 0, 0}), 20);
    engine.Step(20);
    EXPECT_TRUE(sfx->isInArea);
    EXPECT_TRUE(tool->isDragging);
    EXPECT_TRUE(Silent());

    eng::InputScript rub(engine);  // rub inside the area, then let go there
    rub.Drag(0, At({2, 0, 0}), At({2.3f, 0.3f, 0}), 20, false).Release(20, At({2.3f, 0.3f, 0}));
    engine.Step(15);
    EXPECT_TRUE(sfx->isPlaying);
    EXPECT_TRUE(Sounding());
    engine.Step(6);
    EXPECT_FALSE(tool->isDragging);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(haptic->playVibration);
    Seconds(0.4f);
    EXPECT_TRUE(Silent());

    // Picked up again inside the area: it sounds once the tool moves.
    eng::InputScript again(engine);
    again.Press(0, At(tool->transform().position()))
        .Drag(1, At(tool->transform().position()), At({1.8f, -0.2f, 0}), 20, false);
    engine.Step(18);
    EXPECT_TRUE(Sounding());
}

TEST_F(SfxArea, ReleaseStopsTheOnEnterSoundAndDisableSfxEndsItForGood) {
    Build(SfxPlayType::OnEnter);
    eng::InputScript in(engine);
    in.Press(0, At({0, 0, 0})).Hold(1, At({0, 0, 0}), 10).Release(11, At({0, 0, 0}));
    TipAt({2, 0, 0});
    EXPECT_TRUE(Sounding());
    engine.Step(12);
    Seconds(0.35f);
    EXPECT_TRUE(Silent());  // the tip is still inside, but the finger is gone

    sfx->DisableSfx();
    TipAt({6, 0, 0});
    TipAt({2, 0, 0});
    EXPECT_TRUE(Silent());
    EXPECT_FALSE(sfx->isInArea);
}

// ---- particles on a press and on a hit ----------------------------------------------------------------

TEST_F(Contact, APressPlaysTheClickParticlesUntilTheRelease) {
    eng::Object* o = engine.CreateObject("Tap");
    o->AddComponent<eng::Collider2D>()->size = {1, 1};
    auto* click = o->AddComponent<shine::ParticleOnClick>();
    click->clickParticle = o->AddComponent<eng::ParticleSystem>();
    click->clickParticle->playOnStart = false;
    engine.Step(1);
    eng::InputScript in(engine);
    in.Press(0, At({0, 0, 0})).Hold(1, At({0, 0, 0}), 5).Release(6, At({0, 0, 0}));
    engine.Step(3);
    EXPECT_TRUE(click->clickParticle->isPlaying());
    engine.Step(5);
    EXPECT_FALSE(click->clickParticle->isPlaying());
}

TEST_F(Contact, AHitSparksOncePopsInFadesOutAndIsGoneASecondLater) {
    eng::Object* other = Trigger("Other", {5, 0, 0}, {0.2f, 0.2f});
    eng::Object* tip = Trigger("Tip", {-5, 0, 0}, {0.2f, 0.2f});
    eng::Object* spark = Trigger("Spark", {0, 0, 0}, {1, 1});
    spark->transform().SetLocalScale({0.2f, 0.2f, 1});
    auto* sr = spark->AddComponent<eng::SpriteRenderer>();
    auto* hit = spark->AddComponent<shine::ParticleOnHit>();
    hit->target = tip;
    hit->sparkClip.path = "sound:spark";
    engine.Step(1);
    other->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_FALSE(hit->isHit);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(1);
    EXPECT_TRUE(hit->isHit);
    EXPECT_EQ(journal, (Journal{"sfx0:sound:spark"}));
    Seconds(0.27f);
    EXPECT_NEAR(spark->transform().localScale().x, 1, 1e-3f);
    tip->transform().SetPosition({-5, 0, 0});
    engine.Step(2);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_EQ(journal.size(), 1u);  // later contacts do nothing
    Seconds(0.3f);
    EXPECT_GT(sr->color.a, 0);
    EXPECT_LT(sr->color.a, 1);
    eng::Ref<eng::Object> gone(spark);
    Seconds(0.45f);
    EXPECT_FALSE(gone);
}

// ---- colour changes, from a template ------------------------------------------------------------------

TEST_F(Contact, EveryContactByTheTipRecoloursTheListedSystemsAndAMissingOneIsReportedAtLoad) {
    auto doc = nlohmann::ordered_json::parse(R"({
      "id": "root", "name": "Sink",
      "children": [
        {"id": "tip", "name": "Tip", "transform": {"position": [5, 0, 0]},
         "components": [{"type": "Collider2D", "fields": {"size": [0.2, 0.2], "isTrigger": true}}]},
        {"id": "foam", "name": "Foam", "components": [{"type": "ParticleSystem", "fields": {"playOnStart": false}}]},
        {"id": "drops", "name": "Drops", "components": [{"type": "ParticleSystem", "fields": {"playOnStart": false}}]},
        {"id": "drain", "name": "Drain",
         "components": [
           {"type": "Collider2D", "fields": {"size": [1, 1], "isTrigger": true}},
           {"type": "ParticleColorChanger", "fields": {
             "targetTip": {"ref": "tip"},
             "particles": [
               {"particleSystem": {"ref": "foam", "component": "ParticleSystem"}, "startColor": "#33CC66FF"},
               {"startColor": "#FF0000FF"},
               {"particleSystem": {"ref": "drops", "component": "ParticleSystem"}, "startColor": "#3366CCFF"}]}}]}
      ]})");
    eng::TemplateLoader loader;
    eng::Object* root = loader.Instantiate(doc, "sink.json", nullptr);
    ASSERT_TRUE(loader.errors().empty()) << loader.errors().front();
    ASSERT_EQ(logs.Warnings().size(), 1u);
    EXPECT_NE(logs.Warnings()[0].find("ParticleData[1] → ParticleSystem missing!"), std::string::npos);
    EXPECT_NE(logs.Warnings()[0].find("Drain"), std::string::npos);

    auto* foam = root->Find("Foam")->GetComponent<eng::ParticleSystem>();
    auto* drops = root->Find("Drops")->GetComponent<eng::ParticleSystem>();
    const eng::Color white = foam->startColor;
    eng::Object* tip = root->Find("Tip");
    engine.Step(1);
    EXPECT_EQ(foam->startColor, white);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(1);
    eng::Color green;
    ASSERT_TRUE(eng::Color::FromHex("#33CC66FF", green));
    EXPECT_EQ(foam->startColor, green);
    EXPECT_EQ(foam->startColorMax, green);
    EXPECT_NE(drops->startColor, white);
    int said = 0;
    for (const auto& e : logs.Entries())
        said += e.level == eng::LogLevel::Info && e.message == "Particles color changed on trigger!";
    EXPECT_EQ(said, 1);

    foam->startColor = white;  // and again on the next contact
    tip->transform().SetPosition({5, 0, 0});
    engine.Step(1);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(1);
    EXPECT_EQ(foam->startColor, green);
}

// ---- a replayed tween ---------------------------------------------------------------------------------

TEST_F(Contact, EachContactReplaysTheTweenFromItsStartEvenMidPlay) {
    eng::Object* tip = Trigger("Tip", {5, 5, 0}, {0.2f, 0.2f});
    eng::Object* bell = Trigger("Bell", {0, 0, 0}, {1, 1});
    bell->SetActive(false);  // set up as a template is, then created
    eng::Object* clapper = engine.CreateObject("Clapper", bell);
    auto* anim = bell->AddComponent<eng::tween::TweenAnimation>();
    anim->kind = eng::tween::TweenAnimationType::LocalMove;
    anim->target = clapper;
    anim->endValue = {1, 0, 0};
    anim->duration = 1;
    anim->ease = eng::tween::Ease::Linear;
    anim->autoplay = false;
    auto* hit = bell->AddComponent<shine::PlayTweenOnHit>();
    hit->tipTarget = tip;
    bell->SetActive(true);
    engine.Step(1);
    EXPECT_EQ(hit->anim.Get(), anim);
    auto x = [&] { return clapper->transform().localPosition().x; };
    EXPECT_EQ(x(), 0);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(1);
    Seconds(0.5f);
    EXPECT_NEAR(x(), 0.5f, 0.05f);
    tip->transform().SetPosition({5, 5, 0});
    engine.Step(1);
    tip->transform().SetPosition({0, 0, 0});  // mid-play: back to the start
    engine.Step(1);
    EXPECT_LT(x(), 0.1f);
    Seconds(1.1f);
    EXPECT_NEAR(x(), 1, 1e-3f);
}

// ---- the vacuum nozzle --------------------------------------------------------------------------------

struct Vacuum : Contact {
    void Build(int crumbs) {
        tool = Item({0, 0, 0}, "Vacuum");
        tool->canReturn = false;
        nozzle = Trigger("Nozzle", {0, 0, 0}, {0.5f, 0.5f}, &tool->object());
        mouth = engine.CreateObject("Mouth", nozzle);
        mouth->transform().SetLocalPosition({0, 0.3f, 0});
        vac = nozzle->AddComponent<shine::VacuumCleaner>();
        vac->dragTool = tool;
        vac->CrumbParent = nozzle;
        vac->TargetCol = mouth;
        vac->Clip.path = "sound:suck";
        for (int i = 0; i < crumbs; ++i) {
            eng::Object* c = Trigger(("Crumb" + std::to_string(i)).c_str(), {-4, 3.0f - float(i), 0}, {0.2f, 0.2f});
            c->AddComponent<eng::SpriteRenderer>();
            vac->Crumbs.push_back(c);
        }
        vac->OnComplete.AddListener({nullptr, "done"}, [this] { ++completions; });
        engine.Step(1);
    }
    void Suck(int i) {
        vac->Crumbs[size_t(i)]->transform().SetPosition(nozzle->transform().position());
        engine.Step(1);
    }
    BasicDrag* tool = nullptr;
    eng::Object* nozzle = nullptr;
    eng::Object* mouth = nullptr;
    shine::VacuumCleaner* vac = nullptr;
    int completions = 0;
};

TEST_F(Vacuum, CrumbsFillTheBarInQuartersAndTheLastOneWhileHeldCompletesOnTheReleaseOnce) {
    Build(4);
    eng::InputScript in(engine);
    in.Press(0, At({0, 0, 0})).Drag(1, At({0, 0, 0}), At({1, -1, 0}), 60, false);
    engine.Step(2);
    for (int i = 0; i < 3; ++i) Suck(i);
    const Vec3 mouthWas = mouth->transform().position();
    Suck(3);
    EXPECT_EQ(bar, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(vac->crumbsDone, 4);
    EXPECT_TRUE(vac->isDone);
    EXPECT_EQ(completions, 0);  // the finger is still down
    int sucks = 0;
    for (auto& j : journal) sucks += j == "sfx2:sound:suck";
    EXPECT_EQ(sucks, 4);
    EXPECT_GE(haptics, 5);  // the pick-up and one per crumb

    engine.Step(60);  // the nozzle travels on; the last crumb follows it in and shrinks away
    eng::Object* last = vac->Crumbs[3].Get();
    EXPECT_EQ(last->parent(), nozzle);
    // Pulled along after the moving mouth, not left where the mouth was when it touched.
    EXPECT_LT(Vec3::Distance(last->transform().position(), mouth->transform().position()),
              Vec3::Distance(mouthWas, mouth->transform().position()));
    EXPECT_NEAR(last->transform().localScale().x, 0, 1e-3f);
    EXPECT_FALSE(last->GetComponent<eng::Collider2D>()->enabled());

    eng::InputScript up(engine);
    up.Release(0, At(tool->transform().position()));
    engine.Step(2);
    EXPECT_EQ(completions, 1);
    eng::InputScript again(engine);  // the level left the tool on: another pick and release raise nothing
    again.Tap(0, At(tool->transform().position()));
    engine.Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Vacuum, FinishingWhileNotHeldCompletesAtOnceAndLaterCrumbsAreIgnored) {
    Build(2);
    eng::Object* stray = Trigger("Stray", {-4, -3, 0}, {0.2f, 0.2f});
    Suck(0);
    stray->transform().SetPosition({0, 0, 0});  // not one of the crumbs
    engine.Step(1);
    EXPECT_EQ(vac->crumbsDone, 1);
    Suck(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar, (std::vector<float>{0.5f, 1.0f}));
    vac->Crumbs[0]->GetComponent<eng::Collider2D>()->SetEnabled(true);  // one that touches again
    vac->Crumbs[0]->transform().SetPosition({3, 3, 0});
    engine.Step(1);
    vac->Crumbs[0]->transform().SetPosition(nozzle->transform().position());
    engine.Step(1);
    EXPECT_EQ(vac->crumbsDone, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar.size(), 2u);
}

}  // namespace
}  // namespace kittest
