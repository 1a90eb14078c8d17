#pragma once
// Level 10's rubbish and bin:
//   Lvl10DetectBin  on each piece: released while it touches the bin's opening, the piece is locked, handed to
//                   the bin and counted by the level (Level10::TrashThrownStep2); a press gives a haptic
//   Lvl10AddTrash   on the bin: the piece drops under the bin's holder, masked by the bin, onto the next resting
//                   place in turn (not the nearest, as the kit's bin does), with a burst, a sound and a haptic
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"

namespace shine {

class BasicDrag;
class Level10;
class Lvl10AddTrash;

class Lvl10DetectBin : public eng::Component {
    ENG_COMPONENT(Lvl10DetectBin, eng::Component)
public:
    eng::Ref<Level10> thisLevel;
    eng::Ref<Lvl10AddTrash> targetBinScript;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> DustbinTarget;
    bool isInsideCollider = false;
    int clipIndex = 0;
    bool isPlaced = false;

    void PlaceItemInBin();
    void PlayVibration();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl10DetectBin>& t);
};

class Lvl10AddTrash : public eng::Component {
    ENG_COMPONENT(Lvl10AddTrash, eng::Component)
public:
    static constexpr float kDropTime = 0.25f;   // onto the resting place, linear
    static constexpr float kImpactDelay = 0.2f;  // burst, sound and haptic after the drop starts

    int orderOfSpriteWhilePlacing = -1;
    std::vector<eng::Ref<eng::Object>> Targets;
    eng::Ref<eng::Object> TrashHolder;
    eng::Ref<eng::ParticleSystem> Particle;
    std::vector<eng::AssetRef> TrashThrowClip;
    int trashNo = 0;

    void PlaceItem(eng::Object* targetTool, int clipIndex);
    static void Reflect(eng::TypeBuilder<Lvl10AddTrash>& t);
};

}  // namespace shine
