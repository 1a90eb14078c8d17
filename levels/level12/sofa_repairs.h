#pragma once
// Level 12's own pieces, each reporting to the level directly:
//   Lvl12DetectBin   on each rubbish item: released while touching the bin's opening, it is locked, handed to
//                    the bin and counted (levels/common/bin_drop.h)
//   Lvl12AddTrash    on the bin: takes the item in at its next slot (the slots are used in turn and wrap round)
//   Lvl12RemoveCrumb on the crumb tool's nozzle: every crumb touched shrinks into the nozzle
//   Lvl12AddGlue     on the glue tube's tip (levels/common/glue_patch.h): a touched point takes the tube, lays
//                    the glue, gives it back
//   Lvl12PlacePatch  on each patch: touching its place snaps it there
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "levels/common/bin_drop.h"
#include "levels/common/glue_patch.h"

namespace shine {

class BasicDrag;
class Level12;
class OutlinePulse;

class Lvl12DetectBin : public BinDropItem {
    ENG_COMPONENT(Lvl12DetectBin, BinDropItem)
public:
    Lvl12DetectBin();
};

class Lvl12AddTrash : public BinDropBin {
    ENG_COMPONENT(Lvl12AddTrash, BinDropBin)
public:
    Lvl12AddTrash();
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
