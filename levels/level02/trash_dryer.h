#pragma once
// Level 2's own pieces (the first build of the level):
//   Lvl2DetectBin  on each rubbish item: released inside the bin's opening, it is locked and handed to the bin,
//                  and the level counts it (levels/common/bin_drop.h)
//   Lvl2AddTrash   on the bin: the item flies to the mouth, then shrinks as it falls inside
//   Lvl2Dryer      on the dryer: while over the wet area the wet layer fades; dry, the step ends at the release
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "levels/common/bin_drop.h"

namespace shine {

class BasicDrag;
class Level2;

// The outline is on the item itself; the bin takes it in at its mouth; Level2::TrashThrown counts it.
class Lvl2DetectBin : public BinDropItem {
    ENG_COMPONENT(Lvl2DetectBin, BinDropItem)
public:
    Lvl2DetectBin();
};

class Lvl2AddTrash : public BinDropBin {
    ENG_COMPONENT(Lvl2AddTrash, BinDropBin)
public:
    Lvl2AddTrash();
    static void Reflect(eng::TypeBuilder<Lvl2AddTrash>& t);
};

class Lvl2Dryer : public eng::Component {
    ENG_COMPONENT(Lvl2Dryer, eng::Component)
public:
    static constexpr float kDryTime = 5;  // a full fade, seconds over the wet area

    eng::Ref<Level2> thisLevel;
    eng::Ref<BasicDrag> thisTool;
    eng::Ref<eng::Object> Target;  // the wet area's collider
    std::vector<eng::Ref<eng::SpriteRenderer>> SR_To_FadeOut;
    bool isDone = false;
    eng::RoutineHandle Co;

    void Done();

    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl2Dryer>& t);

private:
    eng::Routine Progress();
    void StopFades();
};

}  // namespace shine
