/*
 * Runs the pour as a chain of tweens gated by flags: isTapped lets the cap come off once, isPlaced
 * opens press and release, and isDone closes them again. Touching the target builds one paused
 * tween, anim, which holds all pour progress; holding resumes it and releasing pauses it, and its
 * completion ends the step. The mask position saved in waterSpos on the first frame is where each
 * release returns the bottle's liquid. Callbacks capture Refs and look them up again when they
 * fire, because the object may be gone by then.
 */
#include "levels/level13/vinegar.h"

#include <algorithm>

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level13/level13.h"
#include "shell/camera_controller.h"
#include "shell/vibration_manager.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
const eng::Vec3 kPourFraming{0.5f, 0.5f, -10};
constexpr float kPourFramingSize = 4.2f;
// Both are local positions of BottleMask: the first is reached on each hold before the jar starts
// to fill, the second once the pour has finished.
const eng::Vec3 kMaskPouring{-3.1f, 5.2f, 0};
const eng::Vec3 kMaskEmpty{-12.2f, 9.1f, 0};

void Outline(const eng::Ref<OutlinePulse>& o, bool on) {
    if (OutlinePulse* p = o.Get()) {
        if (on) p->EnableAnim();
        else p->DisableAnim();
    }
}
}  // namespace

// Null when VinegarBottle is empty, so callers test the result before tweening it.
eng::Object* Lvl13AddVinegar::BottleObject() const {
    BasicDrag* d = VinegarBottle.Get();
    return d ? &d->object() : nullptr;
}

void Lvl13AddVinegar::OnFirstFrame() {
    if (BasicDrag* d = VinegarBottle.Get())
        if (eng::Collider2D* c = d->thisCollider ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>())
            c->SetEnabled(true);
    StepKit::SetActive(VinegarBottleTarget.Get(), true);
    if (eng::Object* m = BottleMask.Get()) {
        // Must be read before any hold moves the mask. Only x and y are kept; a release puts z
        // back as 0.
        const eng::Vec3 p = m->transform().localPosition();
        waterSpos = {p.x, p.y};
    }
}

void Lvl13AddVinegar::CapRemove() {
    if (isTapped) return;
    kit::PlaySfx(0, capRemoveSfx);
    isTapped = true;
    StepKit::SetEnabled(Cap.Get(), true);
    if (VibrationManager* v = VibrationManager::instance.Get()) v->Selection();
    eng::Ref<Lvl13AddVinegar> self(this);
    tw::DelayedCall(this, 0.5f, [self] {
        Lvl13AddVinegar* s = self.Get();
        if (!s) return;
        if (eng::Animator* cap = s->Cap.Get()) cap->object().SetActive(false);
        if (BasicDrag* d = s->VinegarBottle.Get()) {
            d->startPos = d->transform().position();  // a release away from the jar brings it back here
            d->canDrag = true;
        }
        StepKit::SetActive(s->HandAnim.Get(), true);
        Outline(s->VinegarBottleOutline, true);
    });
}

// Fires on overlap, so the bottle is taken from the finger without waiting for a release.
void Lvl13AddVinegar::OnTriggerEnter(eng::Collider2D& other) {
    if (!isPlaced && VinegarBottleTarget && &other.object() == VinegarBottleTarget.Get()) AddVinegar();
}

void Lvl13AddVinegar::AddVinegar() {
    if (isPlaced) return;
    isPlaced = true;
    Outline(VinegarBottleOutline, false);
    kit::LockPlacedItem(VinegarBottle.Get());
    if (CameraController* cam = CameraController::Instance.Get()) cam->MoveCamera(kPourFraming, kPourFramingSize, -1);
    eng::Object* bottle = BottleObject();
    if (bottle && VinegarBottleTarget) {
        // A tween still running on the bottle would compete with the move to the target.
        tw::KillTweens(bottle);
        eng::Ref<eng::Object> hint2 = HandAnim2;
        tw::Move(bottle, VinegarBottleTarget->transform().position(), 0.75f).OnComplete([hint2] {
            StepKit::SetActive(hint2.Get(), true);
        });
    }
    StepKit::SetActive(HandAnim.Get(), false);
    eng::Object* jar = JarMask.Get();
    if (!jar) return;
    tw::KillTweens(jar);
    eng::Ref<Lvl13AddVinegar> self(this);
    // kJarFullY is an absolute local y, so the fill starts from wherever the jar mask stands now.
    anim = tw::LocalMoveY(jar, kJarFullY, kPourTime).SetEase(tw::Ease::Linear);
    anim.OnUpdate([self] {
            if (Lvl13AddVinegar* s = self.Get()) kit::SetProgressBar(std::min(1.0f, s->anim.ElapsedFraction()), 0.25f);
        })
        .OnComplete([self] {
            if (Lvl13AddVinegar* s = self.Get()) {
                s->PourComplete();
                s->isDone = true;
            }
        });
    // Stays paused until a hold has finished its tilt and mask move.
    anim.Pause();
}

void Lvl13AddVinegar::OnPress() {
    if (!isPlaced || isDone) return;
    isHolding = true;
    OnTapHold();
    StepKit::SetActive(HandAnim2.Get(), false);
}

// The stages are chained through OnComplete: tilt, then sound and mask, then the fill. A first
// hold of 1.75 s spends 0.75 s on the lead-in and pours for 1 s, leaving the bar at 1 / 2.5 = 0.4.
void Lvl13AddVinegar::OnTapHold() {
    eng::Object* bottle = BottleObject();
    eng::Object* mask = BottleMask.Get();
    if (bottle) tw::KillTweens(bottle);
    if (mask) tw::KillTweens(mask);
    if (!bottle || !VinegarBottleTarget) return;
    eng::Ref<Lvl13AddVinegar> self(this);
    tw::Rotate(bottle, VinegarBottleTarget->transform().eulerAngles(), 0.25f).OnComplete([self] {
        Lvl13AddVinegar* s = self.Get();
        if (!s) return;
        if (eng::SpriteRenderer* sr = s->VinegarBottleSR.Get()) sr->sortingOrder = 3;
        if (eng::AudioSource* w = s->waterPour.Get()) w->Play();
        eng::Object* m = s->BottleMask.Get();
        if (!m) return;
        tw::MoveLocal(m, kMaskPouring, 0.5f).SetEase(tw::Ease::Linear).OnComplete([self] {
            Lvl13AddVinegar* s = self.Get();
            // The finger may have lifted during the lead-in, so isHolding is checked again before
            // the fill resumes.
            if (s && s->isHolding) s->anim.Play();
        });
    });
}

// Once isDone is set, lifting the finger must not kill the emptying and righting tweens that
// PourComplete started.
void Lvl13AddVinegar::OnRelease() {
    if (!isPlaced || isDone) return;
    isHolding = false;
    OnTapRelease();
}

void Lvl13AddVinegar::OnTapRelease() {
    if (eng::AudioSource* w = waterPour.Get()) w->Stop();
    // Pausing keeps the elapsed time, so the next hold continues from the same level.
    anim.Pause();
    eng::Object* bottle = BottleObject();
    eng::Object* mask = BottleMask.Get();
    if (bottle) tw::KillTweens(bottle);
    if (!mask) return;
    tw::KillTweens(mask);
    eng::Ref<eng::Object> b(bottle);
    // The liquid snaps back almost at once, and only then does the bottle turn upright.
    tw::MoveLocal(mask, {waterSpos.x, waterSpos.y, 0}, 0.01f).OnComplete([b] {
        if (eng::Object* o = b.Get()) tw::Rotate(o, {0, 0, 0}, 0.25f);
    });
}

void Lvl13AddVinegar::PourComplete() {
    if (eng::AudioSource* w = waterPour.Get()) w->Stop();
    if (eng::Object* m = BottleMask.Get()) {
        tw::KillTweens(m);
        tw::MoveLocal(m, kMaskEmpty, 0.5f);
    }
    if (eng::Object* b = BottleObject()) {
        tw::KillTweens(b);
        // The delay lets the mask finish its 0.5 s move first; the bottle is upright at 1 s, just
        // as the call below falls due.
        tw::Rotate(b, {0, 0, 0}, 0.5f).SetDelay(0.5f);
    }
    eng::Ref<Lvl13AddVinegar> self(this);
    tw::DelayedCall(this, 1, [self] {
        Lvl13AddVinegar* s = self.Get();
        if (!s) return;
        // Undoes the order of 3 set when tilting, which releases leave in place.
        if (eng::SpriteRenderer* sr = s->VinegarBottleSR.Get()) sr->sortingOrder = 25;
        steps::Tell(*s, s->thisLevel, &Level13::Step4Done);
    });
}

void Lvl13AddVinegar::Reflect(eng::TypeBuilder<Lvl13AddVinegar>& t) {
    using C = Lvl13AddVinegar;
    // CapRemove is registered by name; anim is left out because it is built at run time.
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, VinegarBottle), eng::Required)
        .Field(ENG_FIELD(C, VinegarBottleTarget), eng::Required)
        .Field(ENG_FIELD(C, VinegarBottleOutline))
        .Field(ENG_FIELD(C, HandAnim))
        .Field(ENG_FIELD(C, HandAnim2))
        .Field(ENG_FIELD(C, VinegarBottleSR))
        .Field(ENG_FIELD(C, BottleMask), eng::Required)
        .Field(ENG_FIELD(C, JarMask), eng::Required)
        .Field(ENG_FIELD(C, isTapped))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isHolding))
        .Field(ENG_FIELD(C, Cap))
        .Field(ENG_FIELD(C, capRemoveSfx))
        .Field(ENG_FIELD(C, waterPour))
        .Field(ENG_FIELD(C, waterSpos))
        .Field(ENG_FIELD(C, isDone))
        .Method("CapRemove", &C::CapRemove);
}

}  // namespace shine
