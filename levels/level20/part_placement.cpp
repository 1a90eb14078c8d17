/*
 * Watches a part's trigger contact with its place and turns a release there into a placement.
 * Enter and exit events keep isInsideCollider and the drag's return flags in step, and the release
 * handler acts only on that flag. Once isPlaced is set, later contacts and releases change
 * nothing. The level is told straight away, while the swap to the place's sprite runs on a delayed
 * call.
 */
#include "levels/level20/part_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level20/level20.h"

namespace shine {

namespace tw = eng::tween;

void Lvl20PlacePart::OnFirstFrame() {
    if (BasicDrag* part = ParentTool.Get()) {
        // Ting has to hear presses while the part cannot be dragged yet, hence the event that does
        // not depend on canDrag.
        part->OnMouseDownEventIndependentFromCanDrag.Add(this, &Lvl20PlacePart::Ting);
        part->OnMouseUpEvent.Add(this, &Lvl20PlacePart::PlaceItem);
    }
    transform().SetLocalPosition({0, 0, 0});
}

void Lvl20PlacePart::Follow(const eng::Collider2D& other, bool entered) {
    eng::SpriteRenderer* target = Target.Get();
    // Objects are compared by address, so touching another part's place is ignored. After
    // placement the glide itself may cause contacts, and isPlaced keeps them from altering the
    // flags.
    if (isPlaced || !target || &other.object() != &target->object()) return;
    isInsideCollider = entered;
    if (BasicDrag* part = ParentTool.Get()) {
        part->canReturn = !entered;
        part->dontResetItIsInCollider = entered;
    }
}
void Lvl20PlacePart::OnTriggerEnter(eng::Collider2D& other) { Follow(other, true); }
void Lvl20PlacePart::OnTriggerExit(eng::Collider2D& other) { Follow(other, false); }

// A press on a part whose turn has not come.
void Lvl20PlacePart::Ting() {
    if (canPlace) return;
    kit::MediumImpact();
    if (!WrongPick.empty()) kit::PlaySfx(1, WrongPick);
    if (BasicDrag* part = ParentTool.Get()) {
        eng::Object* o = &part->object();
        // Ends a shake still running from an earlier press, so quick taps do not stack.
        tw::KillTweens(o);
        tw::ShakeOptions s;
        s.strength = {0.07f, 0.07f, 0};
        s.vibrato = 7;
        s.randomness = 10;
        tw::ShakePosition(o, 0.1f, s).SetLoops(2, tw::LoopType::Yoyo);
    }
}

void Lvl20PlacePart::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    // Set before anything else happens, so a second release cannot place or report the part twice.
    isPlaced = true;
    isInsideCollider = false;
    if (OutlinePulse* o = ToolOutline.Get()) o->DisableAnim();
    BasicDrag* part = ParentTool.Get();
    kit::LockPlacedItem(part);
    if (part) {
        if (eng::SpriteRenderer* sr = part->thisSR.Get()) sr->sortingOrder = orderOnPlace;
        eng::Object* o = &part->object();
        tw::KillTweens(o);
        // The 0.05 s delay plus the 0.5 s glide equals kSwapTime, 0.55 s, so the swap comes as the
        // part arrives. Change these three together.
        if (eng::SpriteRenderer* target = Target.Get())
            tw::Move(o, target->object().transform().position(), kGlideTime).SetDelay(kGlideDelay);
    }
    if (!ToolPlaceClip.empty()) kit::PlaySfx(2, ToolPlaceClip);
    kit::MediumImpact();
    // The component may be gone by the time the delayed call fires, so it is looked up again
    // through the reference.
    eng::Ref<Lvl20PlacePart> self(this);
    tw::DelayedCall(this, kSwapTime, [self] {
        Lvl20PlacePart* p = self.Get();
        if (!p) return;
        if (BasicDrag* d = p->ParentTool.Get()) d->object().SetActive(false);
        if (eng::SpriteRenderer* target = p->Target.Get()) target->SetEnabled(true);
    });
    steps::Tell(*this, thisLevel, &Level20::PartPlaced11);
}

void Lvl20PlacePart::Reflect(eng::TypeBuilder<Lvl20PlacePart>& t) {
    using P = Lvl20PlacePart;
    t.Field(ENG_FIELD(P, thisLevel), eng::Required)
        .Field(ENG_FIELD(P, ParentTool), eng::Required)
        .Field(ENG_FIELD(P, Target), eng::Required)
        .Field(ENG_FIELD(P, ToolOutline))
        .Field(ENG_FIELD(P, ToolPlaceClip))
        .Field(ENG_FIELD(P, WrongPick))
        .Field(ENG_FIELD(P, orderOnPlace))
        .Field(ENG_FIELD(P, canPlace))
        .Field(ENG_FIELD(P, isPlaced))
        .Field(ENG_FIELD(P, isInsideCollider))
        .Method("Ting", &P::Ting)
        .Method("PlaceItem", &P::PlaceItem);
}

}  // namespace shine
