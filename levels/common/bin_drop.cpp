/*
 * Tracks whether an item is over its bin, hands it over at the drop, and flies it into bins that
 * have a mouth. The trigger handlers feed kit::TrackDrop, and PlaceItemInBin asks kit::DropInBin
 * whether the drop counts before it reports to the level. PlaceItem then chooses by the bin's
 * rules between the kit's resting places and IntoMouth, which chains a flight, a shrink and a
 * timed switch-off.
 */
#include "levels/common/bin_drop.h"

#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/glue_patch.h"
#include "shell/level_data.h"
#include "shell/statics.h"

namespace shine {

namespace tw = eng::tween;

// ---- BinDropItem ----

void BinDropItem::OnFirstFrame() { kit::HookDrop(*this); }
void BinDropItem::OnTriggerEnter(eng::Collider2D& other) { kit::TrackDrop(*this, other, true); }
void BinDropItem::OnTriggerExit(eng::Collider2D& other) { kit::TrackDrop(*this, other, false); }

void BinDropItem::PlayVibration() { kit::MediumImpact(); }

void BinDropItem::PlaceItemInBin() {
    if (!kit::DropInBin(*this, {.outlineOnChild = rules_.outlineOnChild})) return;
    // A null report name means the level is not told; the drop itself still stands.
    if (rules_.report) glue::Report(*this, thisLevel, rules_.report);
}

void BinDropItem::Reflect(eng::TypeBuilder<BinDropItem>& t) {
    using C = BinDropItem;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, targetBinScript), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, DustbinTarget), eng::Required)
        .Field(ENG_FIELD(C, isInsideCollider))
        .Field(ENG_FIELD(C, clipIndex))
        .Field(ENG_FIELD(C, isPlaced))
        .Method("PlaceItemInBin", &C::PlaceItemInBin)
        .Method("PlayVibration", &C::PlayVibration);
}

// ---- BinDropBin ----

void BinDropBin::PlaceItem(eng::Object* item, int clipIndex) {
    // The two ways in read different fields, and ReflectFor declares just those of the chosen way,
    // so a bin must be built with the same rules it is reflected with.
    if (rules_.intoMouth) IntoMouth(item, clipIndex);
    else kit::DropOnNextPlace(*this, item, clipIndex, rules_.strict);
}

// At the mouth the burst, the clip and a haptic; the item's own sprite is drawn inside the bin's mask as it
// shrinks on its way in.
void BinDropBin::IntoMouth(eng::Object* item, int clipIndex) {
    eng::Object* mouth = Target.Get();
    // Nothing has been started yet, so without an item or a mouth the item stays visible where it
    // is.
    if (!item || !mouth) return;
    eng::Ref<eng::Object> itemRef(item);
    eng::Ref<BinDropBin> self(this);
    tw::KillTweens(item);
    // The item or the bin may be destroyed during the flight, so the callback holds references and
    // looks both up again on arrival.
    tw::Move(item, mouth->transform().position(), kMouthTime).SetEase(tw::Ease::Linear).OnComplete([itemRef, self, clipIndex] {
        eng::Object* it = itemRef.Get();
        BinDropBin* bin = self.Get();
        if (!it || !bin) return;
        if (eng::ParticleSystem* p = bin->Particle.Get()) p->Play();
        // With three clips, indexes 0 to 2 play, while -1 or 3 is silent and the rest of the
        // arrival goes on.
        if (clipIndex >= 0 && size_t(clipIndex) < bin->TrashThrowClip.size())
            kit::PlaySfx(2, bin->TrashThrowClip[size_t(clipIndex)], 0);
        kit::MediumImpact();
        Safely([&] {
            if (auto* sr = it->GetComponent<eng::SpriteRenderer>()) {
                sr->sortingOrder = bin->orderOfSpriteWhilePlacing;
                sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
            }
        });
        // Must come before the two tweens below, which run side by side; a kill after them would
        // stop the shrink.
        tw::KillTweens(it);
        tw::Scale(it, 0, kMouthTime).SetEase(tw::Ease::Linear);
        if (eng::Object* inside = bin->Target2.Get())
            tw::Move(it, inside->transform().position(), kMouthTime).SetEase(tw::Ease::Linear);
    });
    // Counted from the start of the flight: 0.25 s to the mouth and 0.25 s shrinking end at 0.5 s,
    // so the switch-off at 0.9 s comes after both. It is started here, so it does not depend on
    // the arrival callback.
    tw::DelayedCall(this, kGoneAt, [itemRef] {
        if (eng::Object* it = itemRef.Get()) it->SetActive(false);
    });
}

}  // namespace shine
