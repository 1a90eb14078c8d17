#pragma once
// Level 12's own pieces, each reporting to the level directly:
//   Lvl12DetectBin   on each rubbish item: released while touching the bin's opening, it is locked, handed to
//                    the bin and counted
//   Lvl12AddTrash    on the bin: takes the item in at its next slot (the slots are used in turn)
//   Lvl12RemoveCrumb on the crumb tool's nozzle: every crumb touched shrinks into the nozzle
//   Lvl12AddGlue     on the glue tube's tip (levels/common/glue_patch.h): a touched point takes the tube, lays
//                    the glue, gives it back
//   Lvl12PlacePatch  on each patch: touching its place snaps it there
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "levels/common/glue_patch.h"

namespace shine {

class BasicDrag;
class Level12;
class Lvl12AddTrash;
class OutlinePulse;

class Lvl12DetectBin : public eng::Component {
    ENG_COMPONENT(Lvl12DetectBin, eng::Component)
public:
    eng::Ref<Level12> thisLevel;
    eng::Ref<Lvl12AddTrash> targetBinScript;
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
    static void Reflect(eng::TypeBuilder<Lvl12DetectBin>& t);
};

class Lvl12AddTrash : public eng::Component {
    ENG_COMPONENT(Lvl12AddTrash, eng::Component)
public:
    int orderOfSpriteWhilePlacing = -1;
    std::vector<eng::Ref<eng::Object>> Targets;
    eng::Ref<eng::Object> TrashHolder;
    eng::Ref<eng::ParticleSystem> Particle;
    std::vector<eng::AssetRef> TrashThrowClip;
    int trashNo = 0;

    void PlaceItem(eng::Object* item, int clipIndex);
    static void Reflect(eng::TypeBuilder<Lvl12AddTrash>& t);
};

class Lvl12RemoveCrumb : public eng::Component {
    ENG_COMPONENT(Lvl12RemoveCrumb, eng::Component)
public:
    eng::Ref<Level12> thisLevel;
    eng::Ref<eng::Object> CrumbParent;
    std::vector<eng::Ref<eng::Object>> Crumbs;
    eng::Ref<eng::Object> TargetCol;
    eng::AssetRef Clip;
    int crumbsDone = 0;
    bool isDone = false;

    void RemoveCrumb(int index);

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl12RemoveCrumb>& t);
};

class Lvl12PlacePatch : public eng::Component {
    ENG_COMPONENT(Lvl12PlacePatch, eng::Component)
public:
    eng::Ref<Level12> thisLevel;
    eng::Ref<OutlinePulse> patcheOutlines;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::SpriteRenderer> Target;
    eng::AssetRef Clip;
    bool isDone = false;

    void PlacePatch();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl12PlacePatch>& t);
};

}  // namespace shine
