/*
 * Locks level 16's dragged items into place and reports each placement, either to Level16 or
 * through OnPlaced. In three of the components the trigger callbacks keep isInsideCollider current
 * and the drag's mouse-up handler reads it, so those handlers are hooked up on the first frame;
 * Lvl16PlacePart works from its trigger alone. isPlaced turns true once and is not reset here,
 * which keeps sounds, tweens and reports from repeating. Follow-up steps run as delayed calls
 * timed against the tweens that move the item.
 */
#include "levels/level16/fridge_placements.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level16/level16.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
// Turns an unset renderer reference into a null object, so callers can pass Target on without
// testing it first.
eng::Object* ObjectOf(const eng::Ref<eng::SpriteRenderer>& sr) { return sr ? &sr->object() : nullptr; }

// The placed item's sprite takes its target's sorting, and the placement sound plays.
void SortAndSound(const eng::Ref<BasicDrag>& tool, const eng::Ref<eng::SpriteRenderer>& target, const eng::AssetRef& clip) {
    BasicDrag* d = tool.Get();
    eng::SpriteRenderer* t = target.Get();
    // The order is copied only when both ends exist and the item has a renderer of its own; the
    // sound below plays regardless.
    if (d && t)
        if (auto* sr = d->GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = t->sortingOrder;
    kit::PlaySfx(2, clip);
}
}  // namespace

// ---- Lvl16ItemPlace ----

void Lvl16ItemPlace::OnFirstFrame() {
    thisCol = GetComponent<eng::Collider2D>();
    if (BasicDrag* d = thisDrag.Get()) d->OnMouseUpEvent.Add(this, &Lvl16ItemPlace::PlaceItem);
}

void Lvl16ItemPlace::Track(const eng::Collider2D& other, bool entered) {
    // Contacts with other colliders are dropped, so brushing past a neighbour can't clear the
    // flag. Once isPlaced is set, the drag's flags are left alone here, even if hiding the target
    // reports an exit.
    if (isPlaced || !Target || &other.object() != Target.Get()) return;
    isInsideCollider = entered;
    if (BasicDrag* d = thisDrag.Get()) {
        d->canReturn = !entered;  // leaving the target always lets the item go home again
        d->dontResetItIsInCollider = entered;
    }
}
void Lvl16ItemPlace::OnTriggerEnter(eng::Collider2D& other) { Track(other, true); }
void Lvl16ItemPlace::OnTriggerExit(eng::Collider2D& other) { Track(other, false); }

void Lvl16ItemPlace::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    BasicDrag* d = thisDrag.Get();
    if (d) {
        d->isDragging = false;
        d->canDrag = false;
        StepKit::SetEnabled(d->thisCollider.Get() ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>(), false);
    }
    StepKit::SetEnabled(thisCol.Get(), false);
    isPlaced = true;
    eng::Object* target = Target.Get();
    StepKit::SetActive(target, false);
    // The target is already inactive at this point, but its transform still supplies the pose to
    // glide to.
    if (d && target) {
        eng::Object* item = &d->object();
        // An earlier tween still running on the item would pull against the new move and turn.
        tw::KillTweens(item);
        tw::Move(item, target->transform().position(), 0.25f);
        tw::Rotate(item, target->transform().eulerAngles(), 0.25f);
    }
    // OnPlaced fires after 0.01 s while the glide lasts 0.25 s, so listeners run with the item
    // still on its way and must not rely on its final position.
    tw::DelayedCall(this, 0.01f, [this] { OnPlaced.Invoke(); });
    kit::PlaySfx(2, Clip);
}

void Lvl16ItemPlace::Reflect(eng::TypeBuilder<Lvl16ItemPlace>& t) {
    using C = Lvl16ItemPlace;
    t.Field(ENG_FIELD(C, thisDrag), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnPlaced));
}

// ---- Lvl16PlaceDecor ----

void Lvl16PlaceDecor::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl16PlaceDecor::PlacePart);
}

void Lvl16PlaceDecor::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, ObjectOf(Target), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl16PlaceDecor::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, ObjectOf(Target), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl16PlaceDecor::PlacePart() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    kit::LockPlacedItem(Tool.Get());  // it stays where it was let go
    // The sorting is taken at 0.35 s and the level hears at 0.5 s, so the sticker already has its
    // final order when PlaceStickers is called.
    tw::DelayedCall(this, 0.35f, [this] { SortAndSound(Tool, Target, Clip); });
    tw::DelayedCall(this, 0.5f, [this] { steps::Tell(*this, thisLevel, &Level16::PlaceStickers); });
}

void Lvl16PlaceDecor::Reflect(eng::TypeBuilder<Lvl16PlaceDecor>& t) {
    using C = Lvl16PlaceDecor;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Method("EnableSR", &C::EnableSR)
        .Method("DisableSR", &C::DisableSR);
}

// ---- Lvl16PlaceFruit ----

void Lvl16PlaceFruit::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) {
        d->OnMouseDownEvent.Add(this, &Lvl16PlaceFruit::EnableSR);
        d->OnMouseUpEvent.Add(this, &Lvl16PlaceFruit::DisableSR);
        // A release hides the target whether or not the fruit gets placed. PlacePart and
        // SortAndSound only read its position and sorting order, so a hidden target serves them
        // just as well.
        d->OnMouseUpEvent.Add(this, &Lvl16PlaceFruit::PlacePart);
    }
    DisableSR();
}

void Lvl16PlaceFruit::EnableSR() { StepKit::SetEnabled(Target.Get(), true); }
void Lvl16PlaceFruit::DisableSR() { StepKit::SetEnabled(Target.Get(), false); }

void Lvl16PlaceFruit::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, ObjectOf(Target), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl16PlaceFruit::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, ObjectOf(Target), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl16PlaceFruit::PlacePart() {
    if (isPlaced || !isInsideCollider) return;
    // Set before the delayed calls are queued, so a second release within the half second can't
    // make the level count the fruit twice.
    isPlaced = true;
    BasicDrag* d = Tool.Get();
    kit::LockPlacedItem(d);
    if (d) {
        eng::Object* fruit = &d->object();
        if (eng::Object* holder = ItemHolder.Get()) fruit->SetParent(holder, true);
        tw::KillTweens(fruit);
        if (eng::SpriteRenderer* t = Target.Get()) {
            const eng::Vec3 to = t->object().transform().position();
            if (isJump) tw::Jump(fruit, to, 0.5f, 1, 0.5f);
            else tw::Move(fruit, to, 0.5f);
        }
    }
    // The sorting changes during the flight: halfway through the 0.5 s jump (0.25 s), or 70
    // percent of the way through the time of the plain move (0.35 s).
    tw::DelayedCall(this, isJump ? 0.25f : 0.35f, [this] { SortAndSound(Tool, Target, Clip); });
    tw::DelayedCall(this, 0.5f, [this] { steps::Tell(*this, thisLevel, &Level16::FruitPlacedStep27); });
}

void Lvl16PlaceFruit::Reflect(eng::TypeBuilder<Lvl16PlaceFruit>& t) {
    using C = Lvl16PlaceFruit;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, ItemHolder))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, isJump))
        .Field(ENG_FIELD(C, Clip));
}

// ---- Lvl16PlacePart ----

void Lvl16PlacePart::OnTriggerEnter(eng::Collider2D& other) {
    if (isPlaced || !Detect || &other.object() != Detect.Get()) return;
    isPlaced = true;
    BasicDrag* d = Tool.Get();
    kit::LockPlacedItem(d);
    if (d) {
        eng::Object* part = &d->object();
        tw::KillTweens(part);
        if (eng::Object* t = Target.Get()) tw::Move(part, t->transform().position(), 0.5f);
    }
    kit::PlaySfx(2, Clip);
    // Once the 0.5 s move is over, the dragged object is swapped for Target at the spot it has
    // just reached. The references are looked up again because either object may be gone by then.
    tw::DelayedCall(this, 0.5f, [this] {
        if (BasicDrag* tool = Tool.Get()) tool->object().SetActive(false);
        StepKit::SetActive(Target.Get(), true);
        steps::Tell(*this, thisLevel, &Level16::PartPlacedStep26);
    });
}

void Lvl16PlacePart::Reflect(eng::TypeBuilder<Lvl16PlacePart>& t) {
    using C = Lvl16PlacePart;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip));
}

}  // namespace shine
