/*
 * Runs two scripted placements, each set off when an item's trigger meets the object in Detect.
 * Both go through Settle, which takes the item out of the player's hands once and returns its
 * object, or null to stop. From there delayed calls on the component drive poses, sounds and fades
 * at fixed times. The callbacks hold a Ref to the component and return when it is gone. The parts
 * are tied together by time alone, so changing one delay means checking the others.
 */
#include "levels/level14/sink_placements.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level14/level14.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
// The common start of both placements: once only; the item locked where it is and its motions stopped.
// Returns the item's object (null when it has none).
eng::Object* Settle(bool& placed, BasicDrag* tool) {
    if (placed) return nullptr;
    // The flag goes up before the tool is looked at, so an empty Tool reference still uses up the
    // one placement.
    placed = true;
    kit::LockPlacedItem(tool);
    if (!tool) return nullptr;
    // A tween still running on the item would fight the settling move that follows.
    tw::KillTweens(&tool->object());
    return &tool->object();
}

// Shows an object's sprite fading in from where its alpha stands.
void FadeIn(const eng::Ref<eng::SpriteRenderer>& sr, float duration, float delay) {
    eng::SpriteRenderer* r = sr.Get();
    if (!r) return;
    r->object().SetActive(true);
    tw::KillTweens(r);
    steps::FadeAlpha(r, 1, duration, delay);
}
}  // namespace

// ---- Lvl14PlaceSurf ----

void Lvl14PlaceSurf::OnTriggerEnter(eng::Collider2D& other) {
    // PlaceSurf is also registered by name, which is why isPlaced is tested both here and in
    // Settle.
    if (isPlaced || !Detect || &other.object() != Detect.Get()) return;
    PlaceSurf();
}

void Lvl14PlaceSurf::PlaceSurf() {
    eng::Object* packet = Settle(isPlaced, Tool.Get());
    if (!packet) return;
    if (eng::Object* t = Target.Get()) {
        // Turn and glide take 0.5 s, the same as the delay of the next call, so the shake sets out
        // from Target's pose.
        tw::Rotate(packet, t->transform().eulerAngles(), 0.5f);
        tw::Move(packet, t->transform().position(), 0.5f);
    }
    eng::Ref<Lvl14PlaceSurf> self(this);
    tw::DelayedCall(this, 0.5f, [self, packet] {
        Lvl14PlaceSurf* s = self.Get();
        if (!s) return;
        // The HUD ties the tick of this fill to its own slot: by 6.5 s the next step has moved it on.
        kit::SetProgressBar(1, 6);
        StepKit::SetActive(s->Particles.Get(), true);
        // 1 s of delay and 5 s of fading, counted from 0.5 s, end at 6.5 s; the layer is still
        // fading in when the 5.5 s call runs.
        FadeIn(s->FadeSR, 5, 1);
        tw::KillTweens(packet);
        if (eng::Object* t2 = s->Target2.Get())
            tw::Move(packet, t2->transform().position(), 1.5f)
                .SetEase(tw::Ease::Linear)
                .SetLoops(4, tw::LoopType::Yoyo);
        kit::PlaySfx(2, s->Clip);
    });
    tw::DelayedCall(this, 5.5f, [self] {
        Lvl14PlaceSurf* s = self.Get();
        if (!s) return;
        StepKit::SetActive(s->Particles.Get(), false);
        // With isFirst off the timeline plays the same but the level's step is left alone.
        if (s->isFirst) steps::Tell(*s, s->thisLevel, &Level14::Step4Done);
    });
}

void Lvl14PlaceSurf::Reflect(eng::TypeBuilder<Lvl14PlaceSurf>& t) {
    using C = Lvl14PlaceSurf;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Target2), eng::Required)
        .Field(ENG_FIELD(C, Particles))
        .Field(ENG_FIELD(C, FadeSR))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isFirst))
        .Field(ENG_FIELD(C, isPlaced))
        .Method("PlaceSurf", &C::PlaceSurf);
}

// ---- Lvl14PlaceHarpic ----

void Lvl14PlaceHarpic::OnTriggerEnter(eng::Collider2D& other) {
    if (isPlaced || !Detect || &other.object() != Detect.Get()) return;
    PlaceBottle();
}

void Lvl14PlaceHarpic::PlaceBottle() {
    eng::Object* bottle = Settle(isPlaced, Tool.Get());
    if (!bottle) return;
    if (eng::Object* t = Target.Get()) {
        tw::Move(bottle, t->transform().position(), 0.5f);
        tw::Rotate(bottle, t->transform().eulerAngles(), 0.5f);
    }
    // The 4 s fill starts with the settling, so it ends as the bottle sets off at 4.0 s.
    kit::SetProgressBar(1, 4);
    eng::Ref<Lvl14PlaceHarpic> self(this);
    tw::DelayedCall(this, 0.5f, [self] {
        Lvl14PlaceHarpic* s = self.Get();
        eng::SpriteRenderer* cap = s ? s->Cap.Get() : nullptr;
        // A missing cap skips only this part; the drops and the exit are timed on their own.
        if (!cap) return;
        tw::KillTweens(cap);
        steps::FadeAlpha(cap, 0, 0.5f);
        // The fade runs on the renderer and the move on its object, so each target is cleared
        // separately.
        tw::KillTweens(&cap->object());
        tw::MoveLocal(&cap->object(), {-0.61f, 3, 0}, 0.5f);
    });
    // The three drops, 0.5 s apart, each with its sound on sources 0, 1 and 2; the cleaner layer with the second.
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1 and 2 give 1.0, 1.5 and 2.0 s.
        tw::DelayedCall(this, 1.0f + 0.5f * static_cast<float>(i), [self, i] {
            Lvl14PlaceHarpic* s = self.Get();
            if (!s) return;
            // A list that is too short loses the drop but keeps its sound.
            if (i < static_cast<int>(s->Drops.size())) StepKit::SetActive(s->Drops[static_cast<size_t>(i)].Get(), true);
            kit::PlaySfx(i, s->Clip);
            if (i == 1) FadeIn(s->HarpicWater, 4, 0);
        });
    }
    tw::DelayedCall(this, 3.5f, [self, bottle] {
        Lvl14PlaceHarpic* s = self.Get();
        if (!s) return;
        tw::KillTweens(bottle);
        if (eng::Object* t = s->Target.Get()) tw::Rotate(bottle, t->transform().eulerAngles(), 0.5f);
        // The turn takes 3.5 to 4.0 s; the delay holds the slide back until then, and it ends at
        // 4.5 s.
        tw::LocalMoveX(bottle, 10, 0.5f).SetDelay(0.5f);
    });
}

void Lvl14PlaceHarpic::Reflect(eng::TypeBuilder<Lvl14PlaceHarpic>& t) {
    using C = Lvl14PlaceHarpic;
    // thisLevel is not Required here, as nothing in this class calls the level. The minimum of
    // three drops matches the loop in PlaceBottle.
    t.Field(ENG_FIELD(C, thisLevel))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Cap))
        .Field(ENG_FIELD(C, Drops))
        .MinCount(3)
        .Field(ENG_FIELD(C, HarpicWater))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Method("PlaceBottle", &C::PlaceBottle);
}

}  // namespace shine
