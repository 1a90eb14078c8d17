/*
 * Handles the player's work on the parts in level 11: tapping an item off, knocking mud away,
 * dragging a part into place and turning on a switch. Each component plays its own effects, and
 * all but the mud one report to Level11 through steps::Tell; the mud one passes its OnComplete
 * event to the shared mud code. The flags isDone and isPlaced are set before the report, so one
 * component does not report twice.
 */
#include "levels/level11/fan_parts.h"

#include "engine/core/engine.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "levels/level11/level11.h"

namespace shine {

namespace tw = eng::tween;

namespace {

// A position shake of `duration` at `strength`, played `times` back and forth.
tw::Tween Shake(eng::Object* obj, float duration, float strength, int times) {
    if (!obj) return {};
    tw::ShakeOptions o;
    o.strength = {strength, strength, 0};
    o.vibrato = 7;
    o.randomness = 10;
    o.snapping = false;
    o.fadeOut = true;
    o.mode = tw::ShakeMode::Full;
    // The duration is that of one pass, so 0.25 played 4 times lasts one second. A null object
    // gives back an empty tween.
    return tw::ShakePosition(obj, duration, o).SetLoops(times, tw::LoopType::Yoyo);
}

void PlayOptional(int source, const eng::AssetRef& clip) {
    if (!clip.empty()) kit::PlaySfx(source, clip, 0);
}

}  // namespace

void HeartPop(eng::Object* heart) {
    if (!heart) return;
    heart->SetActive(true);
    // A pop still running must be stopped first, or its pending shrink would hide the heart in the
    // middle of the new one. A full pop takes 0.9 seconds: 0.2 growing, 0.5 waiting and 0.2
    // shrinking.
    tw::KillTweens(heart);
    heart->transform().SetLocalScale({0, 0, 0});
    eng::Ref<eng::Object> h(heart);
    tw::Scale(heart, 1, 0.2f).OnComplete([h] {
        if (!h) return;
        tw::Scale(h.Get(), 0, 0.2f).SetDelay(0.5f).OnComplete([h] {
            if (h) h->SetActive(false);
        });
    });
}

// ---- Lvl11RemoveItem ----

void Lvl11RemoveItem::OnPress() {
    // The common tap rule: a press over the interface or while paused is not a tap.
    if (kit::IsOverUI() || kit::IsPaused() || isDone) return;
    // Set at once, because the report comes a second later and another tap in between would cause
    // a second one.
    isDone = true;
    if (eng::Object* item = Item.Get()) {
        tw::KillTweens(item);
        if (PartNo == 0) tw::LocalRotate(item, {0, 0, -25}, 0.5f).SetEase(tw::Ease::OutBack);
        else Shake(item, 0.25f, 0.07f, 4);
    }
    // One second is just the length of the four shakes above. The level is told when the item
    // starts to leave, half a second before it is hidden.
    tw::DelayedCall(this, 1, [this] {
        if (eng::Object* item = Item.Get()) {
            tw::KillTweens(item);
            eng::Ref<eng::Object> it(item);
            // Without a target the item moves to where it already is, so it still disappears after
            // the same half second.
            const eng::Vec3 to = ItemTarget ? ItemTarget->transform().position() : item->transform().position();
            tw::Move(item, to, 0.5f).OnComplete([it] {
                if (it) it->SetActive(false);
            });
        }
        // This stands outside the test for the item, so the level hears of the tap even when there
        // is none.
        steps::Tell(*this, thisLevel, &Level11::ItemRemoved);
    });
    PlayOptional(1, RemoveClip);
    if (eng::Object* fx = Particles.Get()) {
        // A copy is played, so the source object is left as it was. It appears at the tapped
        // object, which need not be where Item is.
        if (eng::Object* copy = eng::Engine::Get().Instantiate(*fx)) {
            copy->SetActive(true);
            copy->transform().SetPosition(transform().position());
        }
    }
    kit::MediumImpact();
}

void Lvl11RemoveItem::Reflect(eng::TypeBuilder<Lvl11RemoveItem>& t) {
    t.Field(ENG_FIELD(Lvl11RemoveItem, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl11RemoveItem, Item), eng::Required)
        .Field(ENG_FIELD(Lvl11RemoveItem, ItemTarget), eng::Required)
        .Field(ENG_FIELD(Lvl11RemoveItem, RemoveClip))
        .Field(ENG_FIELD(Lvl11RemoveItem, Particles))
        .Field(ENG_FIELD(Lvl11RemoveItem, PartNo))
        .Field(ENG_FIELD(Lvl11RemoveItem, isDone));
}

// ---- Lvl11RemoveMud ----

MudRules Lvl11RemoveMud::Rules() const {
    // The rules are built anew for each hit, so a changed height or duration counts from the next
    // one.
    MudRules r;
    r.outlineOnly = true;
    r.fxAtHead = true;
    r.fallMin = minYPos;
    r.fallMax = maxYPos;
    r.fallDuration = duration;
    return r;
}
// The bundle points at this component's own OnComplete, so it is made for each call and not kept.
MudKnock Lvl11RemoveMud::Knock() { return {this, MudParticles, ToolHead, Muds, Clips, &OnComplete, {}}; }
void Lvl11RemoveMud::OnTriggerEnter(eng::Collider2D& other) { mud::OnTrigger(Knock(), Rules(), other); }
void Lvl11RemoveMud::RemoveMud(int index) { mud::Remove(Knock(), Rules(), index); }

void Lvl11RemoveMud::Reflect(eng::TypeBuilder<Lvl11RemoveMud>& t) {
    t.Field(ENG_FIELD(Lvl11RemoveMud, MudParticles))
        .Field(ENG_FIELD(Lvl11RemoveMud, ToolHead), eng::Required)
        .Field(ENG_FIELD(Lvl11RemoveMud, Muds), eng::Required)
        .Field(ENG_FIELD(Lvl11RemoveMud, Clips))
        .Field(ENG_FIELD(Lvl11RemoveMud, OnComplete))
        .Field(ENG_FIELD(Lvl11RemoveMud, minYPos))
        .Field(ENG_FIELD(Lvl11RemoveMud, maxYPos))
        .Field(ENG_FIELD(Lvl11RemoveMud, duration))
        .Method("RemoveMud", &Lvl11RemoveMud::RemoveMud);
}

// ---- Lvl11PlacePart ----

void Lvl11PlacePart::OnFirstFrame() {
    if (BasicDrag* part = ParentTool.Get()) {
        // Ting listens to the press event that does not depend on canDrag, so a part that cannot
        // be moved yet still answers the player.
        part->OnMouseDownEventIndependentFromCanDrag.Add(this, &Lvl11PlacePart::Ting);
        part->OnMouseUpEvent.Add(this, &Lvl11PlacePart::PlaceItem);
    }
    transform().SetLocalPosition({0, 0, 0});
}

void Lvl11PlacePart::OnTriggerEnter(eng::Collider2D& other) {
    // The comparison is by object, so any collider on the target counts. After placing, the flags
    // on the part are no longer touched.
    if (isPlaced || !Target || &other.object() != Target.Get()) return;
    isInsideCollider = true;
    if (BasicDrag* part = ParentTool.Get()) {
        // Over the target the part must not return to its start when released; leaving the target
        // sets both flags back.
        part->canReturn = false;
        part->dontResetItIsInCollider = true;
    }
}

void Lvl11PlacePart::OnTriggerExit(eng::Collider2D& other) {
    if (isPlaced || !Target || &other.object() != Target.Get()) return;
    isInsideCollider = false;
    if (BasicDrag* part = ParentTool.Get()) {
        part->canReturn = true;
        part->dontResetItIsInCollider = false;
    }
}

void Lvl11PlacePart::Ting() {
    // A part that may be placed gives no refusal; the shake, the sound and the heart are for one
    // picked too early.
    if (canPlace) return;
    kit::MediumImpact();
    PlayOptional(1, WrongPick);
    HeartPop(Heart.Get());
    if (BasicDrag* part = ParentTool.Get()) {
        tw::KillTweens(&part->object());
        Shake(&part->object(), 0.1f, 0.07f, 2);
    }
}

void Lvl11PlacePart::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    BasicDrag* part = ParentTool.Get();
    eng::Object* target = Target.Get();
    // This leaves before isPlaced is set, so an incomplete setup is not reported as a placed part.
    if (!part || !target) return;
    target->SetActive(false);
    isPlaced = true;
    isInsideCollider = false;
    // The lock covers the flag, the collider, the component and the drag state together, so the
    // part stays put once it is in place.
    part->isPlacedCannotMove = true;
    if (eng::Collider2D* c = part->thisCollider.Get()) c->SetEnabled(false);
    part->SetEnabled(false);
    part->canDrag = false;
    part->isDragging = false;
    if (eng::SpriteRenderer* sr = part->thisSR.Get()) sr->sortingOrder = orderOnPlace;
    // A tween still running on the part would compete with the move onto the target.
    tw::KillTweens(&part->object());
    tw::Move(&part->object(), target->transform().position(), 0.5f).SetDelay(0.05f);
    // A failing sound or haptic must not keep the report below from the level.
    try {
        PlayOptional(2, ToolPlaceClip);
        kit::MediumImpact();
    } catch (...) {
    }
    // Sent as the move begins, about half a second before the part has settled.
    steps::Tell(*this, thisLevel, &Level11::PartPlaced23);
}

void Lvl11PlacePart::Reflect(eng::TypeBuilder<Lvl11PlacePart>& t) {
    t.Field(ENG_FIELD(Lvl11PlacePart, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl11PlacePart, ParentTool), eng::Required)
        .Field(ENG_FIELD(Lvl11PlacePart, Target), eng::Required)
        .Field(ENG_FIELD(Lvl11PlacePart, ToolPlaceClip))
        .Field(ENG_FIELD(Lvl11PlacePart, WrongPick))
        .Field(ENG_FIELD(Lvl11PlacePart, Heart))
        .Field(ENG_FIELD(Lvl11PlacePart, orderOnPlace))
        .Field(ENG_FIELD(Lvl11PlacePart, canPlace))
        .Field(ENG_FIELD(Lvl11PlacePart, isPlaced))
        .Field(ENG_FIELD(Lvl11PlacePart, isInsideCollider))
        .Method("Ting", &Lvl11PlacePart::Ting)
        .Method("PlaceItem", &Lvl11PlacePart::PlaceItem);
}

// ---- Lvl11PlaceSwitch ----

void Lvl11PlaceSwitch::ActivateSwitch() {
    if (isDone) return;
    isDone = true;
    // Only the picture of the first wire is switched off, while the second is activated as a whole
    // object.
    if (eng::SpriteRenderer* w = Wire1.Get()) w->SetEnabled(false);
    if (eng::Object* w = Wire2.Get()) w->SetActive(true);
    tw::DelayedCall(this, 0.31f, [this] {
        if (eng::Object* wing = Wing.Get()) {
            tw::KillTweens(wing);
            // Each of the 30 loops adds another -50 degrees in 0.1 seconds, so the wing turns 1500
            // degrees, a little over four turns, in three seconds. The level is told before this
            // spin starts, not after it.
            tw::LocalRotate(wing, {0, 0, -50}, 0.1f, tw::TweenManager::RotateMode::Raw)
                .SetDelay(0.1f)
                .SetLoops(30, tw::LoopType::Incremental);
        }
        steps::Tell(*this, thisLevel, &Level11::PartPlaced23);
    });
    PlayOptional(1, RemoveClip);
    kit::MediumImpact();
}

// Only gives the refusal and leaves isDone alone, so the switch can still be activated afterwards.
void Lvl11PlaceSwitch::TingSfx() {
    PlayOptional(0, WrongPick);
    HeartPop(Heart.Get());
    if (eng::SpriteRenderer* w = Wire1.Get()) {
        tw::KillTweens(&w->object());
        Shake(&w->object(), 0.25f, 0.07f, 4);
    }
}

void Lvl11PlaceSwitch::Reflect(eng::TypeBuilder<Lvl11PlaceSwitch>& t) {
    // The clips and the heart are not required, because PlayOptional and HeartPop accept empty
    // ones.
    t.Field(ENG_FIELD(Lvl11PlaceSwitch, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl11PlaceSwitch, canStart))
        .Field(ENG_FIELD(Lvl11PlaceSwitch, canPlace))
        .Field(ENG_FIELD(Lvl11PlaceSwitch, RemoveClip))
        .Field(ENG_FIELD(Lvl11PlaceSwitch, Wire1), eng::Required)
        .Field(ENG_FIELD(Lvl11PlaceSwitch, Wire2), eng::Required)
        .Field(ENG_FIELD(Lvl11PlaceSwitch, Wing), eng::Required)
        .Field(ENG_FIELD(Lvl11PlaceSwitch, WrongPick))
        .Field(ENG_FIELD(Lvl11PlaceSwitch, Heart))
        .Field(ENG_FIELD(Lvl11PlaceSwitch, isDone))
        .Method("ActivateSwitch", &Lvl11PlaceSwitch::ActivateSwitch)
        .Method("TingSfx", &Lvl11PlaceSwitch::TingSfx);
}

}  // namespace shine
