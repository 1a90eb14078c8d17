#pragma once
// The net of level 23: a trigger on the catching tool. A listed item that touches it is caught once (its
// collider, bobbing and hint go off, OnHit is raised) and pulled to a point drawn near the catch point, where
// it stays as the net's child and travels with it.
//
// The pull runs its fraction f from 0 to 1 over moveSpeed seconds: each update the item moves f of the way
// from where it is to its goal, so it eases in from any distance and lands on the goal at the end. Speed mode
// steps it at moveSpeed units a second instead. The goal is read anew each update, so it follows the net.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/physics/collider2d.h"

namespace shine {

class Level23_ItemCatch : public eng::Component {
    ENG_COMPONENT(Level23_ItemCatch, eng::Component)
public:
    eng::Ref<eng::Object> targetPoint;
    float radius = 1;
    float moveSpeed = 5;
    std::vector<eng::Ref<eng::Object>> targetObjects;
    bool isSPeedBased = false;
    eng::EditorEvent OnHit;
    eng::AssetRef Clip;

    // For a listed item: the catch, and true. Anything else: false, and nothing happens.
    bool IsTargetObject(eng::Object* item);
    // Parents the item to the net and starts its pull.
    void PullObject(eng::Object* item);

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Level23_ItemCatch>& t);

private:
    eng::Vec3 GoalOf(const eng::Object& item, eng::Vec2 offset) const;
};

}  // namespace shine
