#pragma once
// Placement and trash-into-bin: a dragged item let go inside a target area is locked for good.
//   PlaceItem     the item flies onto the target and takes its scale
//   LvlDetectBin  (on the item) hands the item to its bin when released inside the bin's opening
//   LvlAddTrash   (on the bin) parents the item, jumps it in and settles it on the nearest slot
#include <vector>

#include "engine/core/events.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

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
