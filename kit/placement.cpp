/*
 * Locks a dragged item once it is released inside its drop area and animates it to its resting
 * place. Trigger entry and exit keep an inside flag on the item's component, and the release
 * handler hooked to BasicDrag on the first frame reads that flag to accept or ignore the drop.
 * PlaceItem then flies the item to its target itself, while LvlDetectBin goes through DropInBin to
 * LvlAddTrash, which picks a slot and runs the tweens. isPlaced is the shared guard: once set,
 * later releases and trigger events change nothing.
 */
#include "kit/placement.h"

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"

namespace shine {

using eng::Vec3;

namespace kit {

// The collider comes from thisCollider, or from a lookup on the tool's own object when that
// reference is empty. A null tool is ignored, so callers need not check first.
void LockPlacedItem(BasicDrag* tool) {
    if (!tool) return;
    tool->isPlacedCannotMove = true;
    tool->SetEnabled(false);
    eng::Collider2D* col = tool->thisCollider.Get();
    if (!col) col = tool->GetComponent<eng::Collider2D>();
    if (col) col->SetEnabled(false);
    tool->isDragging = false;
    tool->canDrag = false;
}

void TrackDropArea(const eng::Collider2D& other, const eng::Object* area, bool placed, bool entered, bool& inside,
                   BasicDrag* tool) {
    // The flags freeze once the item is placed, so an exit event during its flight cannot alter
    // them. Without an area, or for a different collider, neither flag changes.
    if (placed || !area || &other.object() != area) return;
    inside = entered;
    if (tool) tool->dontResetItIsInCollider = entered;
}

// Null also covers an item without a BasicDrag and a first entry whose reference is empty, so
// callers must test the result.
eng::SpriteRenderer* FirstChildSprite(eng::Object* item) {
    if (!item) return nullptr;
    BasicDrag* drag = item->GetComponent<BasicDrag>();
    if (!drag || drag->childSprite.empty()) return nullptr;
    return drag->childSprite.front().Get();
}

}  // namespace kit

// ---- PlaceItem ----

void PlaceItem::Reflect(eng::TypeBuilder<PlaceItem>& t) {
    t.Field(ENG_FIELD(PlaceItem, OnSubComplete))
        .Field(ENG_FIELD(PlaceItem, OnComplete))
        .Field(ENG_FIELD(PlaceItem, Tool))
        .Field(ENG_FIELD(PlaceItem, Target))
        .Field(ENG_FIELD(PlaceItem, changeLayerOnPlace))
        .Field(ENG_FIELD(PlaceItem, rend))
        .Field(ENG_FIELD(PlaceItem, layerNo))
        .Field(ENG_FIELD(PlaceItem, Clip))
        .Field(ENG_FIELD(PlaceItem, Indication))
        .Field(ENG_FIELD(PlaceItem, isPlaced))
        .Field(ENG_FIELD(PlaceItem, isInsideCollider))
        .Method("PlacePart", &PlaceItem::PlacePart);
}

void PlaceItem::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) {
        d->OnMouseDownEvent.Add(this, &PlaceItem::HideIndication);
        d->OnMouseUpEvent.Add(this, &PlaceItem::PlacePart);
    }
}

void PlaceItem::HideIndication() {
    if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
}

void PlaceItem::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void PlaceItem::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void PlaceItem::PlacePart() {
    // A release outside the area leaves everything untouched, so the item can be dragged and tried
    // again.
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    eng::Object* target = Target.Get();
    // The target is only deactivated, not destroyed; its position and scale are still read below
    // for the flight.
    if (target) target->SetActive(false);
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (changeLayerOnPlace)
        if (eng::SpriteRenderer* r = rend.Get()) r->sortingOrder = layerNo;
    if (tool && target) {
        eng::Object* item = &tool->object();
        // A tween still running on the item would compete with the flight for its position or
        // scale.
        eng::tween::KillTweens(item);
        eng::tween::Move(item, target->transform().position(), kFlyTime);
        eng::tween::Scale(item, target->transform().localScale(), kFlyTime);
    }
    kit::PlaySfx(2, Clip, 0);
    // The component may be gone when the delay ends, so the callback holds a Ref and checks it
    // instead of using this.
    eng::Ref<PlaceItem> self(this);
    eng::tween::DelayedCall(this, kFlyTime, [self] {
        if (PlaceItem* p = self.Get()) p->OnComplete.Invoke();
    });
    // Fires within the release itself, whereas OnComplete waits the 0.5 s of kFlyTime until the
    // item has arrived.
    OnSubComplete.Invoke();
}

// ---- LvlDetectBin ----

bool kit::DropInBin(bool& placed, bool& inside, BasicDrag* tool,
                    const std::function<void(eng::Object& item)>& handToBin, BinDropRules rules) {
    // The item is locked before the bin receives it, as LvlAddTrash::PlaceItem expects. With a
    // null tool the drop still counts and returns true, but no bin is called.
    if (placed || !inside) return false;
    kit::LockPlacedItem(tool);
    if (tool) handToBin(tool->object());
    placed = true;
    inside = false;
    if (!tool) return true;
    eng::Object* outlined = &tool->object();
    // With outlineOnChild set and no child sprite, there is nothing to switch off; the drop has
    // already succeeded, so the result stays true.
    if (rules.outlineOnChild) {
        eng::SpriteRenderer* s = kit::FirstChildSprite(outlined);
        outlined = s ? &s->object() : nullptr;
    }
    if (!outlined) return true;
    kit::SetOutline(outlined, false);
    if (rules.plainMaterial) kit::SetPlainMaterial(outlined);
    return true;
}

void LvlDetectBin::Reflect(eng::TypeBuilder<LvlDetectBin>& t) {
    t.Field(ENG_FIELD(LvlDetectBin, targetBinScript))
        .Field(ENG_FIELD(LvlDetectBin, Tool))
        .Field(ENG_FIELD(LvlDetectBin, DustbinTarget))
        .Field(ENG_FIELD(LvlDetectBin, isInsideCollider))
        .Field(ENG_FIELD(LvlDetectBin, clipIndex))
        .Field(ENG_FIELD(LvlDetectBin, OnComplete))
        .Field(ENG_FIELD(LvlDetectBin, isPlaced))
        .Method("PlaceItemInBin", &LvlDetectBin::PlaceItemInBin)
        .Method("EnableOutline", &LvlDetectBin::EnableOutline)
        .Method("DisableOutline", &LvlDetectBin::DisableOutline)
        .Method("PlayVibration", &LvlDetectBin::PlayVibration);
}

void LvlDetectBin::OnFirstFrame() {
    BasicDrag* d = Tool.Get();
    if (!d) return;
    d->OnMouseDownEvent.Add(this, &LvlDetectBin::DisableOutline);
    // EnableOutline is added ahead of PlaceItemInBin because it relies on isInsideCollider, which
    // a successful drop clears. Run after the drop, it would see false and light the outline of a
    // placed item again.
    d->OnMouseUpEvent.Add(this, &LvlDetectBin::EnableOutline);
    d->OnMouseDownEvent.Add(this, &LvlDetectBin::PlayVibration);
    d->OnMouseUpEvent.Add(this, &LvlDetectBin::PlaceItemInBin);
}

void LvlDetectBin::OnTriggerEnter(eng::Collider2D& other) { kit::TrackDrop(*this, other, true); }
void LvlDetectBin::OnTriggerExit(eng::Collider2D& other) { kit::TrackDrop(*this, other, false); }

void LvlDetectBin::EnableOutline() {
    // A release inside the opening is about to become a drop, so the hint stays off; elsewhere it
    // returns to show the item is still waiting.
    if (isInsideCollider) return;
    if (BasicDrag* d = Tool.Get())
        if (eng::SpriteRenderer* s = kit::FirstChildSprite(&d->object())) kit::SetOutline(&s->object(), true);
}

void LvlDetectBin::DisableOutline() {
    if (BasicDrag* d = Tool.Get())
        if (eng::SpriteRenderer* s = kit::FirstChildSprite(&d->object())) kit::SetOutline(&s->object(), false);
}

void LvlDetectBin::PlayVibration() { kit::MediumImpact(); }

void LvlDetectBin::PlaceItemInBin() {
    // OnComplete fires at the moment of the drop, while the bin's tweens are still running.
    if (kit::DropInBin(*this, {.plainMaterial = true})) OnComplete.Invoke();
}

// ---- LvlAddTrash ----

void LvlAddTrash::Reflect(eng::TypeBuilder<LvlAddTrash>& t) {
    t.Field(ENG_FIELD(LvlAddTrash, orderOfSpriteWhilePlacing))
        .Field(ENG_FIELD(LvlAddTrash, Targets))
        .Field(ENG_FIELD(LvlAddTrash, TrashHolder))
        .Field(ENG_FIELD(LvlAddTrash, Particle))
        .Field(ENG_FIELD(LvlAddTrash, TrashThrowClip))
        .Field(ENG_FIELD(LvlAddTrash, jumpAmount))
        .Field(ENG_FIELD(LvlAddTrash, ignoreJump))
        .Field(ENG_FIELD(LvlAddTrash, setScale))
        .Field(ENG_FIELD(LvlAddTrash, masking))
        .Field(ENG_FIELD(LvlAddTrash, trashNo));
}

int LvlAddTrash::ClosestPoint(eng::Object* targetTool) const {
    if (Targets.empty()) return -1;
    // A single slot needs no measuring. Index 0 may still refer to an empty slot, here and in the
    // final fallback, so the caller checks the reference.
    if (Targets.size() == 1 || !targetTool) return 0;
    const Vec3 p = targetTool->transform().position();
    int best = -1;
    float bestDist = 0;
    for (size_t i = 0; i < Targets.size(); ++i) {
        eng::Object* slot = Targets[i].Get();
        if (!slot) continue;
        float d = Vec3::Distance(slot->transform().position(), p);
        // The strict comparison keeps the earlier slot on a tie: distances 3, 1 and 1 give index
        // 1.
        if (best < 0 || d < bestDist) {
            best = int(i);
            bestDist = d;
        }
    }
    return best < 0 ? 0 : best;
}

void LvlAddTrash::PlaceItem(eng::Object* item, int clipIndex) {
    if (!item) return;
    if (eng::Object* holder = TrashHolder.Get()) item->SetParent(holder, true);
    const int c = ClosestPoint(item);
    eng::Object* slot = c >= 0 ? Targets[size_t(c)].Get() : nullptr;
    eng::tween::KillTweens(item);

    eng::Ref<eng::Object> itemRef(item);
    eng::Ref<LvlAddTrash> self(this);
    // Shared by all three branches, and called up to 0.25 s later in the jump, hence the Refs for
    // both item and bin. Each branch chooses whether to apply the mask and the plain material.
    auto settleSprite = [itemRef, self](bool mask, bool plain) {
        LvlAddTrash* bin = self.Get();
        eng::SpriteRenderer* s = kit::FirstChildSprite(itemRef.Get());
        if (!bin || !s) return;
        s->sortingOrder = bin->orderOfSpriteWhilePlacing;
        if (mask) s->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        if (plain) kit::SetPlainMaterial(&s->object());
    };
    if (!slot) {
        // A bin without slots keeps the item where it was dropped rather than lose it.
        eng::log::Error("LvlAddTrash on " + object().path() + ": Targets has no slot for " + item->name());
        settleSprite(masking, true);
    } else if (ignoreJump) {
        // The direct slide masks the sprite whatever masking says and keeps its material.
        eng::tween::Move(item, slot->transform().position(), 0.25f).SetEase(eng::tween::Ease::Linear);
        settleSprite(true, false);
    } else {
        // The jump has two legs of 0.25 s: straight up or down to jumpAmount above the slot, then
        // across to the slot. With a slot at y 2 and jumpAmount 1.2, the item first goes to y 3.2.
        // The position is captured now, so a slot that moves later is not followed.
        const Vec3 to = slot->transform().position();
        eng::tween::MoveY(item, to.y + jumpAmount, 0.25f)
            .SetEase(eng::tween::Ease::Linear)
            .OnComplete([itemRef, self, to, settleSprite] {
                eng::Object* it = itemRef.Get();
                LvlAddTrash* bin = self.Get();
                if (!it || !bin) return;
                eng::tween::Move(it, to, 0.25f).SetEase(eng::tween::Ease::Linear);
                // setScale replaces the second leg: the move just started is killed, and the item
                // goes to its parent's local origin at scale 1 in 0.15 s.
                if (bin->setScale) {
                    eng::tween::KillTweens(it);
                    eng::tween::MoveLocal(it, {0, 0, 0}, 0.15f);
                    eng::tween::Scale(it, 1.0f, 0.15f);
                }
                settleSprite(bin->masking, true);
            });
    }
    // Advances a wrapping count, 2 to 0 with three slots, but does not influence the slot chosen
    // above. The empty case avoids a modulo by zero.
    trashNo = Targets.empty() ? 0 : (trashNo + 1) % int(Targets.size());

    eng::AssetRef clip;
    // An empty clip list is accepted silently; only an index outside a filled list is logged.
    // Either way clip stays empty and the drop goes on.
    if (!TrashThrowClip.empty()) {
        if (clipIndex >= 0 && clipIndex < int(TrashThrowClip.size())) clip = TrashThrowClip[size_t(clipIndex)];
        else
            eng::log::Warning("LvlAddTrash on " + object().path() + ": clipIndex " + std::to_string(clipIndex) +
                              " of " + item->name() + " is outside TrashThrowClip (" +
                              std::to_string(TrashThrowClip.size()) + " clips)");
    }
    // Runs on its own timer, even without a slot, and in the jump branch it comes 0.05 s before
    // the first leg ends.
    eng::tween::DelayedCall(this, 0.2f, [self, clip] {
        LvlAddTrash* bin = self.Get();
        if (!bin) return;
        if (eng::ParticleSystem* ps = bin->Particle.Get()) ps->Play();
        kit::PlaySfx(2, clip, 0.25f);
        kit::MediumImpact();
    });
}

}  // namespace shine
