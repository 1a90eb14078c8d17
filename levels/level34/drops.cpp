/*
 * Both components follow one path: trigger enter and exit keep isInsideCollider current, and the
 * tool's release, hooked up on the first frame, places the thing if that flag is set. Placing goes
 * through the shared Snap, which locks the drag, moves the object to its target and later invokes
 * OnComplete. Each component then adds its own touches, such as rotation or scale. Once isPlaced
 * is set, further releases return at once.
 */
#include "levels/level34/drops.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

namespace {

// The placed thing locked and sent onto its target's world position; OnComplete after `reportDelay`.
template <class D> eng::Object* Snap(D& d, float snapTime, float reportDelay) {
    // Set first, so a release during the snap cannot start a second move or a second report.
    d.isPlaced = true;
    BasicDrag* tool = d.Tool.Get();
    kit::LockPlacedItem(tool);
    eng::Object* obj = tool ? &tool->object() : nullptr;
    if (obj) {
        // Tweens already running on the object would compete with the move for its position.
        tw::KillTweens(obj);
        if (eng::Object* target = d.Target.Get()) tw::Move(obj, target->transform().position(), snapTime);
    }
    // The report is scheduled even when the tool or target is null, so the level can still go on.
    // The hook lands after 0.5 s and reports at 0.7 s, a rest of 0.2 s; the paper does both at 0.5
    // s.
    tw::DelayedCall(&d, reportDelay, [self = eng::Ref<D>(&d)] {
        if (D* p = self.Get()) p->OnComplete.Invoke();
    });
    return obj;
}

}  // namespace

// ---- the hook ----

void Lvl34HookPlace::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl34HookPlace::PlaceHook);
}

void Lvl34HookPlace::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl34HookPlace::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl34HookPlace::PlaceHook() {
    if (isPlaced || !isInsideCollider) return;
    // Stopped before the hook is straightened, or the swing would go on working against the
    // rotation below.
    if (eng::tween::TweenAnimation* a = Anim.Get()) {
        a->Pause();
        a->Kill();
    }
    if (OutlinePulse* o = HookOutline.Get()) o->DisableAnim();
    if (eng::Object* m = RingMask.Get()) m->SetActive(true);
    // Has to come after Snap, whose KillTweens would otherwise remove this rotation too.
    if (eng::Object* obj = Snap(*this, kSnapTime, kReportDelay))
        tw::LocalRotate(obj, {0, 0, 0}, kSnapTime);
    kit::PlaySfx(0, Clip, ClipDelay);
    kit::MediumImpact();
}

void Lvl34HookPlace::Reflect(eng::TypeBuilder<Lvl34HookPlace>& t) {
    using C = Lvl34HookPlace;
    t.Field(ENG_FIELD(C, Anim))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, HookOutline))
        .Field(ENG_FIELD(C, RingMask))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, ClipDelay))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceHook", &C::PlaceHook);
}

// ---- the paper ----

void Lvl34PlacePaper::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl34PlacePaper::PlaceItem);
}

void Lvl34PlacePaper::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl34PlacePaper::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl34PlacePaper::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    // Runs for the same 0.5 s as the move, so the paper reaches half scale just as it lands. It is
    // skipped when Snap returns null.
    if (eng::Object* obj = Snap(*this, kSnapTime, kReportDelay)) tw::Scale(obj, 0.5f, kSnapTime);
    kit::PlaySfx(2, Clip);
    kit::MediumImpact();
}

void Lvl34PlacePaper::Reflect(eng::TypeBuilder<Lvl34PlacePaper>& t) {
    using C = Lvl34PlacePaper;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
