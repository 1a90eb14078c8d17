#pragma once
// A new glass dragged into its frame. The component follows whether the pane is over its place (the pane's
// own trigger meeting the slot, or a detector meeting the component's trigger), and at each release of the
// pane over its place locks it for good and flies it there over 0.5 s; OnComplete follows 0.5 s later. Its
// sound and haptic, and the outline, never stop a placement. A pane released elsewhere goes home by the
// drag's own return move.
//
// The members differ in a few points, which GlassPlaceRules holds:
//   Lvl32PlaceGlass  the pane's trigger meets Target; the pane goes under GlassHolder (keeping its world pose),
//                    turns to Target's world rotation as it flies, and its outline goes off.
//   Lvl22PlaceGlass  the same, its GlassHolder optional.
//   Lvl37PlaceGlass  on the frame, its trigger meets the pane's Detect; the pane only flies, then is swapped
//                    for its Target.
// A member configured to swap the pane for its Target sets the bar full, reports, then shows Target and hides
// the pane. Each member is a thin class over GlassPlacement: its rules, what it tracks and where the pane goes.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

struct GlassPlaceRules {
    bool reparent = true;       // under the holder, keeping the world pose
    bool rotate = true;         // to the target's world rotation with the move
    bool outlineOff = true;     // the pane's own OutlinePulse off
    bool swapForTarget = false;  // at the report: bar full first, then OnComplete, Target shown, the pane hidden

    static GlassPlaceRules Pane();   // Lvl32PlaceGlass
    static GlassPlaceRules Frame();  // Lvl37PlaceGlass
};

// What one placement works on.
struct GlassPlace {
    eng::Component* self = nullptr;  // owner of the delayed report
    BasicDrag* tool = nullptr;
    eng::Object* target = nullptr;
    eng::Object* holder = nullptr;
    const eng::AssetRef* clip = nullptr;  // may be empty: no sound
    eng::EditorEvent* onComplete = nullptr;
};

namespace glass {
// The placement at a release: nothing once placed or while not over the place; else isPlaced and the lot.
// Returns whether it placed.
bool Place(const GlassPlace& p, const GlassPlaceRules& rules, bool& isPlaced, bool isInside);
}  // namespace glass

class GlassPlacement : public eng::Component {
    ENG_COMPONENT(GlassPlacement, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    const GlassPlaceRules& Rules() const { return rules_; }
    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<GlassPlacement>& t);

protected:
    explicit GlassPlacement(const GlassPlaceRules& rules) : rules_(rules) {}
    // The object whose trigger meeting ours means "over the place" (Target unless told otherwise).
    virtual eng::Object* Area() const { return Target.Get(); }
    // Where the pane goes when placed; null keeps its parent.
    virtual eng::Object* Holder() const { return nullptr; }

private:
    GlassPlaceRules rules_;
};

class Lvl32PlaceGlass : public GlassPlacement {
    ENG_COMPONENT(Lvl32PlaceGlass, GlassPlacement)
public:
    eng::Ref<eng::Object> GlassHolder;

    Lvl32PlaceGlass() : GlassPlacement(GlassPlaceRules::Pane()) {}
    static void Reflect(eng::TypeBuilder<Lvl32PlaceGlass>& t);

protected:
    eng::Object* Holder() const override { return GlassHolder.Get(); }
};

}  // namespace shine
