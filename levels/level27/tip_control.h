#pragma once
// Level 27's pipe tip: once it reaches its dock (its Target enters this object's trigger) it docks for good:
// the docking objects switch, the pump comes alive, and the tip's drag is held to a short vertical rail at
// x -0.25 with a new home on it. From then on the two stretchy pipes follow the tip's height only while the
// tip is at or above the pipe-follow height, so the hose hangs over the tank's rim rather than stretching.
// isClean picks the clean-water set of values, else the dirty-water one.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class StretchyPipe;

// The values a tip picks by its water.
struct Lvl27WaterSet {
    int tipOrder;
    float clampYLow;
    float followHeight;
};
const Lvl27WaterSet& Lvl27Water(bool isClean);

class Lvl27TipControl : public eng::Component {
    ENG_COMPONENT(Lvl27TipControl, eng::Component)
public:
    static constexpr float kRailX = -0.25f, kHomeY = 2.5f, kRailTop = 3;

    eng::Ref<eng::Object> Target;
    std::vector<eng::Ref<StretchyPipe>> Pipe;
    eng::Ref<BasicDrag> ToolDrag;
    eng::Ref<eng::Object> WaterPump;
    eng::Ref<eng::SpriteRenderer> ToolSR;
    std::vector<eng::Ref<eng::Object>> ObjsEnable, ObjsDisable;
    bool isClean = false;
    bool isDone = false;
    bool updateStarted = false;

    void PerformAction();

    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl27TipControl>& t);
};

}  // namespace shine
