#pragma once
// Level 34's two drops onto a place, each on the dragged thing (whose collider meets the Target's trigger):
//   Lvl34HookPlace   the hook let go on the chest's ring: it stops its idle swing, straightens and snaps onto
//                    the ring, the ring's mask shows, and 0.7 s later OnComplete (bound to HookPlaced_3);
//   Lvl34PlacePaper  the masking paper let go on the chest's lid: it shrinks to half onto its place and 0.5 s
//                    later OnComplete (bound to Step9Done); the level swaps it for the laid paper.
// Let go elsewhere, either flies home by its drag's own return and waits for the next release; once placed,
// releases change nothing.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_components.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class Lvl34HookPlace : public eng::Component {
    ENG_COMPONENT(Lvl34HookPlace, eng::Component)
public:
    static constexpr float kSnapTime = 0.5f, kReportDelay = 0.7f;

    eng::Ref<eng::tween::TweenAnimation> Anim;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;
    eng::Ref<OutlinePulse> HookOutline;
    eng::Ref<eng::Object> RingMask;
    eng::AssetRef Clip;
    float ClipDelay = 0;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceHook();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl34HookPlace>& t);
};

class Lvl34PlacePaper : public eng::Component {
    ENG_COMPONENT(Lvl34PlacePaper, eng::Component)
public:
    static constexpr float kSnapTime = 0.5f, kReportDelay = 0.5f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl34PlacePaper>& t);
};

}  // namespace shine
