#pragma once
// The first two steps of level 13, the rusty knife.
//   Lvl13RemoveRust  on the scrubber's head: every rust piece the head touches fades where it is (its collider
//                    switched off so it counts once) and the level hears of it through OnComplete.
//   Lvl13RemoveNail  on one old nail: press it and pull upwards. The nail squashes and stretches as if stuck,
//                    pops loose past breakThreshold, then follows the finger one to one and flies off sideways
//                    past completeThreshold; once it has flown the level counts it.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class Level13;

class Lvl13RemoveNail : public eng::Component {
    ENG_COMPONENT(Lvl13RemoveNail, eng::Component)
public:
    Lvl13RemoveNail();

    eng::Ref<Level13> thisLevel;
    eng::Ref<eng::Object> Nail;      // the moving body; its local scale is what squashes and stretches
    eng::Ref<eng::Object> NailTail;  // the shank that stretches before the pop (may be empty)
    eng::Ref<eng::SpriteRenderer> NailBot;  // clipped by the mask until the pop
    eng::Ref<eng::Object> NailMask;
    eng::Ref<eng::Object> Mud;       // effect copied at the finger on the pop and at the end
    eng::AssetRef pickClip;
    eng::AssetRef placeClip;
    float breakThreshold = 0.12f;
    float completeThreshold = 0.35f;
    bool isDone = false;
    bool isDragging = false;
    bool hasPopped = false;
    eng::Vec3 startMousePos{};
    eng::Vec3 nailStartLocalPos{};
    eng::Vec3 headOriginalScale{};
    eng::Vec3 tailOriginalScale{};

    void OnFirstFrame() override;
    void OnPress() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl13RemoveNail>& t);

private:
    void ApplyStickyScale(float lift);
    void HandleNailPop();
    void TriggerFinalSequence();
    void StopDragging();
    void SpawnMud();
};

class Lvl13RemoveRust : public eng::Component {
    ENG_COMPONENT(Lvl13RemoveRust, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Rust;
    std::vector<eng::AssetRef> Clips;  // entry 0: the scrape
    eng::EditorEvent OnComplete;       // once per piece

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl13RemoveRust>& t);

private:
    void RemoveRust(int index);
};

}  // namespace shine
