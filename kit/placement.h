#pragma once
// Placement and trash-into-bin: a dragged item let go inside a target area is locked for good.
//   PlaceItem     the item flies onto the target and takes its scale
//   LvlDetectBin  (on the item) hands the item to its bin when released inside the bin's opening
//   LvlAddTrash   (on the bin) parents the item, jumps it in and settles it on the nearest slot
// The drop rule of every rubbish item (DropInBin) and the bin with resting places used in turn
// (DropOnNextPlace) are written once here; LvlDetectBin and the levels' item and bin pair
// (levels/common/bin_drop.h) configure them. LvlDetectBin stays the kit's own: its outline follows the press,
// it reports through OnComplete rather than to a level, and its bin is the nearest-slot LvlAddTrash.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"

namespace shine {

class BasicDrag;

namespace kit {
// Locks a placed item for good: no more presses, drags or trips home.
void LockPlacedItem(BasicDrag* tool);
// Entry and exit of `other` into the drop area `area`, while the item is not placed: both flags follow.
void TrackDropArea(const eng::Collider2D& other, const eng::Object* area, bool placed, bool entered,
                   bool& inside, BasicDrag* tool);
// The first child sprite of an item (BasicDrag::childSprite[0]); null when it has none.
eng::SpriteRenderer* FirstChildSprite(eng::Object* item);

// How an item's drop differs from level to level.
struct BinDropRules {
    bool outlineOnChild = true;  // the hint outline is on the item's first child sprite (else on the item)
    bool plainMaterial = false;  // that sprite takes the plain material too
};

// At a release over the bin's opening, while the item is not placed: the item is locked, handed to its bin
// (`handToBin`), marked placed and its outline switched off. Returns whether it dropped (the caller reports).
bool DropInBin(bool& placed, bool& inside, BasicDrag* tool, const std::function<void(eng::Object& item)>& handToBin,
               BinDropRules rules);
// An item component with the usual fields (Tool, DustbinTarget, isPlaced, isInsideCollider): its drop at the
// tool's release and a haptic at its press (HookDrop, on the first frame), and the bin's opening followed
// (TrackDrop, on trigger entry and exit).
template <class Item> void HookDrop(Item& d) {
    BasicDrag* tool = d.Tool.Get();
    if (!tool) return;
    tool->OnMouseUpEvent.Add(&d, &Item::PlaceItemInBin);
    tool->OnMouseDownEvent.Add(&d, &Item::PlayVibration);
}
template <class Item> void TrackDrop(Item& d, const eng::Collider2D& other, bool entered) {
    TrackDropArea(other, d.DustbinTarget.Get(), d.isPlaced, entered, d.isInsideCollider, d.Tool.Get());
}
// The drop on such an item (also targetBinScript and clipIndex).
template <class Item> bool DropInBin(Item& d, BinDropRules rules = {}) {
    return DropInBin(d.isPlaced, d.isInsideCollider, d.Tool.Get(), [&d](eng::Object& item) {
        if (auto* bin = d.targetBinScript.Get()) bin->PlaceItem(&item, d.clipIndex);
    }, rules);
}

// A bin whose resting places (Targets) are used in turn: the item's first child sprite is drawn at
// orderOfSpriteWhilePlacing inside the bin's mask, the item goes under TrashHolder and moves onto the next
// place (0.25 s, linear); 0.2 s later the burst, the clip (clipIndex of TrashThrowClip, on source 2) and a
// haptic. strict: a missing place, an empty list or a clip index outside the clips is reported (the count
// starts again at 0 after an out-of-range place); else the count wraps round silently.
template <class Bin> void DropOnNextPlace(Bin& b, eng::Object* item, int clipIndex, bool strict) {
    namespace tw = eng::tween;
    if (!item) return;
    if (eng::SpriteRenderer* s = FirstChildSprite(item)) {
        s->sortingOrder = b.orderOfSpriteWhilePlacing;
        s->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
    }
    if (eng::Object* holder = b.TrashHolder.Get()) item->SetParent(holder, true);
    tw::KillTweens(item);  // ends the trip home the release started
    const int places = static_cast<int>(b.Targets.size());
    const std::string where = b.type() ? b.type()->name + " on " + b.object().path() : b.object().path();
    if (strict) {
        eng::Object* place = b.trashNo >= 0 && b.trashNo < places ? b.Targets[size_t(b.trashNo)].Get() : nullptr;
        if (place) tw::Move(item, place->transform().position(), 0.25f).SetEase(tw::Ease::Linear);
        else eng::log::Error(where + ": Targets has no resting place " + std::to_string(b.trashNo) + " for " + item->name());
        b.trashNo = places == 0 ? 0 : (b.trashNo + 1) % places;
    } else if (places > 0) {
        if (eng::Object* place = b.Targets[static_cast<size_t>(b.trashNo) % b.Targets.size()].Get())
            tw::Move(item, place->transform().position(), 0.25f).SetEase(tw::Ease::Linear);
        b.trashNo = (b.trashNo + 1) % places;
    }
    eng::AssetRef clip;
    if (clipIndex >= 0 && clipIndex < static_cast<int>(b.TrashThrowClip.size())) clip = b.TrashThrowClip[size_t(clipIndex)];
    else if (strict && !b.TrashThrowClip.empty())
        eng::log::Warning(where + ": clipIndex " + std::to_string(clipIndex) + " of " + item->name() +
                          " is outside TrashThrowClip (" + std::to_string(b.TrashThrowClip.size()) + " clips)");
    eng::Ref<Bin> self(&b);
    tw::DelayedCall(&b, 0.2f, [self, clip] {
        Bin* bin = self.Get();
        if (!bin) return;
        if (eng::ParticleSystem* p = bin->Particle.Get()) p->Play();
        PlaySfx(2, clip, 0);
        MediumImpact();
    });
}
}  // namespace kit

class PlaceItem : public eng::Component {
    ENG_COMPONENT(PlaceItem, eng::Component)
public:
    static constexpr float kFlyTime = 0.5f;

    eng::EditorEvent OnSubComplete;
    eng::EditorEvent OnComplete;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;
    bool changeLayerOnPlace = false;
    eng::Ref<eng::SpriteRenderer> rend;
    int layerNo = 0;
    eng::AssetRef Clip;
    eng::Ref<eng::Object> Indication;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlacePart();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<PlaceItem>& t);

private:
    void HideIndication();
};

class LvlAddTrash;

class LvlDetectBin : public eng::Component {
    ENG_COMPONENT(LvlDetectBin, eng::Component)
public:
    eng::Ref<LvlAddTrash> targetBinScript;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> DustbinTarget;
    bool isInsideCollider = false;
    int clipIndex = 0;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;

    void PlaceItemInBin();
    void EnableOutline();
    void DisableOutline();
    void PlayVibration();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<LvlDetectBin>& t);
};

class LvlAddTrash : public eng::Component {
    ENG_COMPONENT(LvlAddTrash, eng::Component)
public:
    int orderOfSpriteWhilePlacing = -1;
    std::vector<eng::Ref<eng::Object>> Targets;
    eng::Ref<eng::Object> TrashHolder;
    eng::Ref<eng::ParticleSystem> Particle;
    std::vector<eng::AssetRef> TrashThrowClip;
    float jumpAmount = 1.2f;
    bool ignoreJump = false;
    bool setScale = false;
    bool masking = false;
    int trashNo = 0;

    // Receives an item (its BasicDrag already locked by the caller).
    void PlaceItem(eng::Object* targetTool, int clipIndex);
    // The slot for an item: the nearest one, the lowest index on a tie; -1 when the bin has no slots.
    int ClosestPoint(eng::Object* targetTool) const;

    static void Reflect(eng::TypeBuilder<LvlAddTrash>& t);
};

}  // namespace shine
