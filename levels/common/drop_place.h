#pragma once
// A part dragged onto its place and locked there. The component sits on the dragged part (its trigger meets
// the place's zone, Detect); once placed, the part is locked for good, flies onto Target's world position in
// 0.5 s, a clip (source 2) and a medium haptic play, and 0.5 s later the level hears of it (OnComplete).
// A placement works once: after it, triggers and releases are ignored.
//
// The members differ in when the part is placed (at the release inside the zone, or the moment it touches the
// zone, even while held), whether it is also barred from moving, what the end of the flight shows (the
// part in place, the hint gone), the clip's source, the haptic and the part's outline. DropRules holds those;
// one placement serves all.
//   Lvl41PlaceLeg      the defaults: source 2 and a haptic, the hint hidden at the landing
//   Lvl40PlaceDoor     the defaults, without a hint
//   Lvl23PlacePlug     source 3, no haptic, the outline off
//   Lvl39PlacePlastic  source 2 and a haptic, the outline off
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

struct DropRules {
    bool onTouch = false;     // placed the moment the part touches the zone (else at a release inside it)
    bool barMoving = true;    // the part's isPlacedCannotMove set too
    bool swapOnLand = true;   // at the landing: Target shown, the hint hidden and the dragged part hidden
    int source = 2;           // the clip's sound source
    bool haptic = true;       // a medium haptic with the clip
    bool outlineOff = false;  // the part's OutlinePulse off at the placement

    static DropRules Plug();     // Lvl23PlacePlug
    static DropRules Plastic();  // Lvl39PlacePlastic
};

// What one placement works on (the fields of whichever member runs it).
struct DropPlace {
    eng::Component* self = nullptr;
    BasicDrag* tool = nullptr;
    eng::Object* detect = nullptr;
    eng::Object* target = nullptr;
    eng::Object* indication = nullptr;
    const eng::AssetRef* clip = nullptr;
    eng::EditorEvent* onComplete = nullptr;
    bool* isPlaced = nullptr;
    bool* isInsideCollider = nullptr;  // null for a member placed on touch
};

namespace drop {
// Trigger entry (entered) or exit of `other`: inside the zone follows it (and the tool's
// dontResetItIsInCollider), or, on touch, the part is placed at once.
void OnTrigger(const DropPlace& p, const DropRules& rules, const eng::Collider2D& other, bool entered);
// The release: placed when inside and not yet placed. Returns whether it placed.
bool Place(const DropPlace& p, const DropRules& rules);
}  // namespace drop

// A part released inside its zone (Detect) flies onto Target; each level's type is a thin class handing it
// its rules.
class DropOnTarget : public eng::Component {
    ENG_COMPONENT(DropOnTarget, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    const DropRules& Rules() const { return rules_; }
    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<DropOnTarget>& t);

protected:
    explicit DropOnTarget(const DropRules& rules) : rules_(rules) {}
    // The hint hidden at the landing; none unless told.
    virtual eng::Object* Hint() const { return nullptr; }

private:
    DropPlace Place();
    DropRules rules_;
};

// The leg of the last level, placed at a release inside its zone; its hint goes at the landing.
class Lvl41PlaceLeg : public DropOnTarget {
    ENG_COMPONENT(Lvl41PlaceLeg, DropOnTarget)
public:
    eng::Ref<eng::Object> Indication;

    Lvl41PlaceLeg() : DropOnTarget({}) {}
    static void Reflect(eng::TypeBuilder<Lvl41PlaceLeg>& t);

protected:
    eng::Object* Hint() const override { return Indication.Get(); }
};

void RegisterDropPlaceTypes();

}  // namespace shine
