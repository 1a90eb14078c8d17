/*
 * Places a dragged pane or frame on its target, with the rules deciding what the flight and the
 * landing show. GlassPlacement keeps isInsideCollider current from its triggers, and the drag's
 * release event calls PlaceItem, which passes both flags to glass::Place. That function locks the
 * tool, starts the flight and leaves the completion to a timer of the same 0.5 s. Area and Holder
 * let a derived type supply its zone and its new parent.
 */
#include "levels/common/glass_placement.h"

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
}

namespace glass {

bool Place(const GlassPlace& p, const GlassPlaceRules& rules, bool& isPlaced, bool isInside) {
    if (isPlaced || !isInside) return false;
    // isPlaced is the component's own flag, taken by reference. Setting it before the effects
    // makes a repeated release return false at the check above.
    isPlaced = true;
    BasicDrag* tool = p.tool;
    kit::LockPlacedItem(tool);
    eng::Object* pane = tool ? &tool->object() : nullptr;
    // Without a holder the pane stays under its present parent, even when the rules ask for a
    // change.
    if (pane && rules.reparent && p.holder) pane->SetParent(p.holder, true);
    if (pane) {
        // Also ends the trip home the release has just started, so the pane keeps its raised drawing order.
        tw::KillTweens(pane);
        // Turn and move share one duration, so they end together. Without a target the pane stays
        // put, but the timer below still completes the placement.
        if (eng::Object* target = p.target) {
            if (rules.rotate) tw::Rotate(pane, target->transform().eulerAngles(), kFly);
            tw::Move(pane, target->transform().position(), kFly);
        }
    }
    if (p.self) {
        eng::Ref<BasicDrag> toolRef(tool);
        eng::Ref<eng::Object> targetRef(p.target);
        eng::EditorEvent* done = p.onComplete;
        const bool swap = rules.swapForTarget;
        tw::DelayedCall(p.self, kFly, [done, swap, toolRef, targetRef] {
            // The bar is filled before the event, so a handler that sets the bar for a following
            // step has the last word.
            if (swap) kit::SetProgressBar(1, 0.25f);
            if (done) done->Invoke();
            if (!swap) return;
            // The event comes before the swap, so handlers run before the target is switched on
            // and the dragged object is switched off.
            steps::StepKit::SetActive(targetRef.Get(), true);
            if (BasicDrag* t = toolRef.Get()) t->object().SetActive(false);
        });
    }
    // The outline has its own try block, so a failure there still lets the clip and the haptic
    // play.
    if (rules.outlineOff && pane) {
        try {
            if (auto* o = pane->GetComponent<OutlinePulse>()) o->DisableAnim();
        } catch (...) {
        }
    }
    // Both effects share one block: if the clip throws, the haptic is skipped, yet the placement
    // still counts as done.
    try {
        if (p.clip && !p.clip->empty()) kit::PlaySfx(2, *p.clip, 0);
        kit::MediumImpact();
    } catch (...) {
    }
    return true;
}

}  // namespace glass

GlassPlaceRules GlassPlaceRules::Pane() { return GlassPlaceRules{}; }

// The dragged frame is hidden after 0.5 s and the target shown in its place, so its own parent and
// rotation do not have to match the target.
GlassPlaceRules GlassPlaceRules::Frame() {
    GlassPlaceRules r;
    r.reparent = false;
    r.rotate = false;
    r.outlineOff = false;
    r.swapForTarget = true;
    return r;
}

// ---- GlassPlacement ----

void GlassPlacement::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &GlassPlacement::PlaceItem);
}
// Entry and exit differ in the fourth argument alone; isInsideCollider is handed over to be
// updated and is what PlaceItem later reads.
void GlassPlacement::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Area(), isPlaced, true, isInsideCollider, Tool.Get());
}
void GlassPlacement::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Area(), isPlaced, false, isInsideCollider, Tool.Get());
}

// The result is ignored: a release outside the area changes nothing here, and the part can be
// dropped again.
void GlassPlacement::PlaceItem() {
    glass::Place({.self = this, .tool = Tool.Get(), .target = Target.Get(), .holder = Holder(), .clip = &Clip,
                  .onComplete = &OnComplete},
                 rules_, isPlaced, isInsideCollider);
}

void GlassPlacement::Reflect(eng::TypeBuilder<GlassPlacement>& t) {
    using C = GlassPlacement;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

void Lvl32PlaceGlass::Reflect(eng::TypeBuilder<Lvl32PlaceGlass>& t) {
    // Required on this type, whose panes need a holder to be moved under.
    t.Field(ENG_FIELD(Lvl32PlaceGlass, GlassHolder), eng::Required);
}

}  // namespace shine
