/*
 * Takes a piece of rubbish from the player's release to its resting place in the bin.
 * Lvl10DetectBin follows whether the piece is over the drop area, and on release locks it, hands
 * it to Lvl10AddTrash and reports it to the level. Lvl10AddTrash masks the piece, drops it onto
 * the next place in turn and plays the impact a little later.
 */
#include "levels/level10/lvl10_trash.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/level10/level10.h"
#include "shell/statics.h"

namespace shine {

namespace tw = eng::tween;

// ---- Lvl10DetectBin ----

void Lvl10DetectBin::OnFirstFrame() {
    BasicDrag* d = Tool.Get();
    // Without a Tool nothing is subscribed, so no release reaches this piece.
    if (!d) return;
    d->OnMouseUpEvent.Add(this, &Lvl10DetectBin::PlaceItemInBin);
    d->OnMouseDownEvent.Add(this, &Lvl10DetectBin::PlayVibration);
}

void Lvl10DetectBin::OnTriggerEnter(eng::Collider2D& other) {
    // PlaceItemInBin goes by isInsideCollider, which this call and its twin for the exit keep up
    // to date.
    kit::TrackDropArea(other, DustbinTarget.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl10DetectBin::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, DustbinTarget.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl10DetectBin::PlayVibration() { kit::MediumImpact(); }

void Lvl10DetectBin::PlaceItemInBin() {
    // A release away from the bin, or a second one after placing, changes nothing.
    if (isPlaced || !isInsideCollider) return;
    BasicDrag* tool = Tool.Get();
    // The piece is locked first so that it cannot be dragged while the bin is moving it.
    kit::LockPlacedItem(tool);
    if (Lvl10AddTrash* bin = targetBinScript.Get(); bin && tool) bin->PlaceItem(&tool->object(), clipIndex);
    isPlaced = true;
    isInsideCollider = false;
    // The outline is only decoration; it is wrapped so that trouble with it does not stop the
    // report below, which the level needs for its count.
    Safely([&] {
        if (tool)
            if (eng::SpriteRenderer* s = kit::FirstChildSprite(&tool->object())) kit::SetOutline(&s->object(), false);
    });
    if (Level10* lvl = thisLevel.Get()) lvl->TrashThrownStep2();
}

void Lvl10DetectBin::Reflect(eng::TypeBuilder<Lvl10DetectBin>& t) {
    t.Field(ENG_FIELD(Lvl10DetectBin, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, targetBinScript), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, DustbinTarget), eng::Required)
        .Field(ENG_FIELD(Lvl10DetectBin, isInsideCollider))
        .Field(ENG_FIELD(Lvl10DetectBin, clipIndex))
        .Field(ENG_FIELD(Lvl10DetectBin, isPlaced))
        .Method("PlaceItemInBin", &Lvl10DetectBin::PlaceItemInBin)
        .Method("PlayVibration", &Lvl10DetectBin::PlayVibration);
}

// ---- Lvl10AddTrash ----

void Lvl10AddTrash::PlaceItem(eng::Object* item, int clipIndex) {
    if (!item) return;
    Safely([&] {
        if (eng::SpriteRenderer* s = kit::FirstChildSprite(item)) {
            s->sortingOrder = orderOfSpriteWhilePlacing;
            s->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
        }
    });
    if (eng::Object* holder = TrashHolder.Get()) item->SetParent(holder, true);
    // An earlier tween on the piece would pull against the drop.
    tw::KillTweens(item);
    // The resting places are used in turn. A bin without any keeps the piece where it was dropped.
    eng::Object* place = trashNo >= 0 && trashNo < static_cast<int>(Targets.size()) ? Targets[size_t(trashNo)].Get() : nullptr;
    if (place) tw::Move(item, place->transform().position(), kDropTime).SetEase(tw::Ease::Linear);
    else eng::log::Error("Lvl10AddTrash on " + object().path() + ": Targets has no resting place " +
                         std::to_string(trashNo) + " for " + item->name());
    // With three targets the places go 0, 1, 2 and then 0 again, so a fourth piece shares the
    // first place. The test for an empty list avoids a division by zero.
    trashNo = Targets.empty() ? 0 : (trashNo + 1) % static_cast<int>(Targets.size());

    // The clip stays empty, and the impact silent, when the list is empty or the index is outside
    // it; only the second case is logged.
    eng::AssetRef clip;
    if (!TrashThrowClip.empty()) {
        if (clipIndex >= 0 && clipIndex < static_cast<int>(TrashThrowClip.size())) clip = TrashThrowClip[size_t(clipIndex)];
        else eng::log::Warning("Lvl10AddTrash on " + object().path() + ": clipIndex " + std::to_string(clipIndex) + " of " +
                               item->name() + " is outside TrashThrowClip (" + std::to_string(TrashThrowClip.size()) +
                               " clips)");
    }
    eng::Ref<Lvl10AddTrash> self(this);
    // The clip is captured by value, so each piece keeps its own sound even if another is dropped
    // before the delay is over.
    tw::DelayedCall(this, kImpactDelay, [self, clip] {
        Lvl10AddTrash* bin = self.Get();
        if (!bin) return;
        if (eng::ParticleSystem* ps = bin->Particle.Get()) ps->Play();
        if (!clip.empty()) kit::PlaySfx(2, clip, 0);
        kit::MediumImpact();
    });
}

void Lvl10AddTrash::Reflect(eng::TypeBuilder<Lvl10AddTrash>& t) {
    t.Field(ENG_FIELD(Lvl10AddTrash, orderOfSpriteWhilePlacing))
        .Field(ENG_FIELD(Lvl10AddTrash, Targets), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(Lvl10AddTrash, TrashHolder))
        .Field(ENG_FIELD(Lvl10AddTrash, Particle))
        .Field(ENG_FIELD(Lvl10AddTrash, TrashThrowClip))
        .Field(ENG_FIELD(Lvl10AddTrash, trashNo));
}

}  // namespace shine
