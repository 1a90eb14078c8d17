/*
 * Locks a dragged part onto its place, flies it there and finishes the placement when the flight
 * time is over. DropOnTarget bundles pointers to its own fields into a DropPlace, and the free
 * functions in drop work through them, so the flags they change are the component's own. Triggers
 * maintain the inside flag, the release reads it in Place, and Land runs 0.5 s later. With the
 * touch rule, the trigger entry calls Place directly.
 */
#include "levels/common/drop_place.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

namespace {
constexpr float kFly = 0.5f;

void Land(eng::Ref<eng::Component> self, eng::EditorEvent* onComplete, eng::Ref<eng::Object> target,
          eng::Ref<eng::Object> indication, eng::Ref<BasicDrag> tool, bool swap) {
    // Has to be the first check: onComplete points into the component, so it may be touched only
    // while self still exists.
    if (!self) return;
    // Called before the swap, so handlers run while the dragged part has not yet been hidden by
    // it.
    if (onComplete && onComplete->BindingCount() + onComplete->ListenerCount() > 0) onComplete->Invoke();
    if (!swap) return;
    steps::StepKit::SetActive(target.Get(), true);
    steps::StepKit::SetActive(indication.Get(), false);
    if (BasicDrag* t = tool.Get()) t->object().SetActive(false);
}
}  // namespace

namespace drop {

void OnTrigger(const DropPlace& p, const DropRules& rules, const eng::Collider2D& other, bool entered) {
    // isPlaced is read without a null check, so whoever fills a DropPlace must set it. A part
    // without a zone ignores its triggers.
    if (*p.isPlaced || !p.detect || &other.object() != p.detect) return;
    if (rules.onTouch) {
        // With the touch rule, leaving the zone does nothing, and no inside flag is needed.
        if (entered) Place(p, rules);
        return;
    }
    if (p.isInsideCollider) kit::TrackDropArea(other, p.detect, *p.isPlaced, entered, *p.isInsideCollider, p.tool);
}

bool Place(const DropPlace& p, const DropRules& rules) {
    if (*p.isPlaced) return false;
    // For a release placement both a missing flag and a false one refuse; a touch placement skips
    // this test because the contact itself is the proof.
    if (!rules.onTouch && !(p.isInsideCollider && *p.isInsideCollider)) return false;
    *p.isPlaced = true;
    if (BasicDrag* tool = p.tool) {
        // The flag's earlier value is saved around the lock, so with barMoving off it ends up as
        // it was, whatever the lock did to it.
        const bool barred = tool->isPlacedCannotMove;
        kit::LockPlacedItem(tool);
        if (!rules.barMoving) tool->isPlacedCannotMove = barred;
        // Ends tweens already running on the part before the flight starts; after the Move, this
        // would cancel the flight.
        tw::KillTweens(&tool->object());
        if (p.target) tw::Move(&tool->object(), p.target->transform().position(), kFly);
    }
    // The delay equals the flight time, and the timer starts even without a tool or a target, so
    // OnComplete does not depend on the flight. The values are copied out of p, which is a
    // temporary of the caller and is gone by then.
    tw::DelayedCall(p.self, kFly,
                    [self = eng::Ref<eng::Component>(p.self), ev = p.onComplete, target = eng::Ref<eng::Object>(p.target),
                     hint = eng::Ref<eng::Object>(p.indication), tool = eng::Ref<BasicDrag>(p.tool),
                     swap = rules.swapOnLand] { Land(self, ev, target, hint, tool, swap); });
    if (rules.outlineOff && p.tool)
        if (auto* o = p.tool->object().GetComponent<OutlinePulse>()) o->DisableAnim();
    // A failing sound or haptic must not undo the placement: the part is locked and its timer is
    // running, so the result is still true.
    try {
        if (p.clip && !p.clip->empty()) kit::PlaySfx(rules.source, *p.clip, 0);
        if (rules.haptic) kit::MediumImpact();
    } catch (...) {
    }
    return true;
}

}  // namespace drop

// The fields not set here keep their defaults: placed at a release, barred from moving and swapped
// at the landing.
DropRules DropRules::Plug() {
    DropRules r;
    r.source = 3;
    r.haptic = false;
    r.outlineOff = true;
    return r;
}

DropRules DropRules::Plastic() {
    DropRules r;
    r.outlineOff = true;
    return r;
}

// ---- DropOnTarget ----

DropPlace DropOnTarget::Place() {
    // Filled by position, so the order must match the members of DropPlace. It is built afresh for
    // each call and so picks up the current references.
    return {this, Tool.Get(), Detect.Get(), Target.Get(), Hint(), &Clip, &OnComplete, &isPlaced, &isInsideCollider};
}

void DropOnTarget::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &DropOnTarget::PlaceItem);
}
void DropOnTarget::OnTriggerEnter(eng::Collider2D& other) { drop::OnTrigger(Place(), rules_, other, true); }
void DropOnTarget::OnTriggerExit(eng::Collider2D& other) { drop::OnTrigger(Place(), rules_, other, false); }
void DropOnTarget::PlaceItem() { drop::Place(Place(), rules_); }

void DropOnTarget::Reflect(eng::TypeBuilder<DropOnTarget>& t) {
    using C = DropOnTarget;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

// ---- Lvl41PlaceLeg ----

void Lvl41PlaceLeg::Reflect(eng::TypeBuilder<Lvl41PlaceLeg>& t) { t.Field(ENG_FIELD(Lvl41PlaceLeg, Indication)); }

void RegisterDropPlaceTypes() { eng::TypeRegistry::Instance().Register<Lvl41PlaceLeg>(); }

}  // namespace shine
