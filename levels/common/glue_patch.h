#pragma once
// Glue and patch steps: the player carries a glue nozzle, a glue bottle or a patch to marked spots. A spot is
// the other collider of a trigger entry (an object named in Detect / Detects); a member with a list of spots
// sits on the dragged tool and serves them all, the first match from index 0 winning.
//
// Three kinds, each built once here and configured per level:
//   add glue     the tool glides onto the spot, something is shown in its place while the glue is laid, the
//                tool comes back and the spot counts (GlueRules); level 7's bottle squeezes in place instead;
//   fade glue    the spot's sprites fade out when touched and the spot counts (FadeRules);
//   place patch  the patch is stopped, and either glides onto its pose or freezes where it is (PatchRules).
// Every kind sets the HUD bar (0.25 s each time) and, where the level needs to hear of it, calls a level
// method by name on a LevelData reference (so this folder never includes a level).
//
// A spot starts once: its collider is switched off or its object deactivated as it is touched, and a done
// flag ends the member for good. Lists that share an index describe one spot; they are declared aligned, so
// the loader reports a template that breaks them, and every read is guarded all the same.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class LevelData;
class OutlinePulse;

struct GlueRules {
    bool rotate = false;            // the glide takes the spot's rotation too
    bool soundOnArrival = false;    // else by a delayed call of 0.5 s from the touch
    float layAt = -1;               // from arrival: the laid glue shown and the tool snapped to the spot's pose
    float returnAt = 1.3f;          // from arrival: the tool shown again and its drag ended
    bool sendHome = true;           // that drag end sends the tool home
    float countAt = 1.3f;           // from arrival: the spot counts and the tool is free again
    bool moveHome = false;          // at the count the tool's home becomes newHome (and it may return there)
    eng::Vec3 newHome{};
    bool freeWhenDone = false;      // the last spot frees the tool too
    bool hideTargetAtCount = true;  // the spot's marker goes when it counts
    int doneAt = 0;                 // spots that end the member; 0: every spot of the list
    const char* report = nullptr;   // level method called when done
    const char* reportEach = nullptr;  // level method called for each spot that counts before the last
    bool hidePointer = false;       // the touched spot's first child (its pointer) goes with it
    bool endDragOnReturn = true;    // the tool's drag is ended when it comes back (else it only reappears)
    bool snapAtCount = false;       // at the count the tool stands on the spot's position
};

struct FadeRules {
    int doneAt = 1;
    bool plainOutline = false;    // the outline's sprite takes the plain material (a failure is ignored)
    bool killFirst = false;       // tweens on a sprite are killed before it fades
};

struct PatchRules {
    bool glide = true;            // onto the target's pose in 0.5 s; else frozen where it touched
    float clipDelay = 0.25f;
    const char* report = nullptr;  // level method called when the patch has arrived
};

// What the add-glue kind shows for one spot.
struct GlueSpot {
    eng::Object* target = nullptr;  // the pose the tool glides to
    eng::Object* shown = nullptr;   // shown in the tool's place while the glue is laid
    eng::Object* laid = nullptr;    // the laid glue, shown at layAt (when separate from `shown`)
    bool hideShown = false;         // `shown` goes again when the tool returns
    eng::Animator* blob = nullptr;  // stopped at its last pose when the tool returns
};

namespace glue {
// The first spot whose object is the other collider's object, or -1.
int Match(const std::vector<eng::Ref<eng::Object>>& spots, const eng::Collider2D& other);
// The tool stopped: its drag component and collider off, isDragging and canDrag cleared.
void StopTool(BasicDrag* tool);
// The tool free again: component and collider on, canDrag set.
void FreeTool(BasicDrag* tool);
// Calls a method by name on the level; an unset level or method is an error naming the member.
void Report(const eng::Component& self, const eng::Ref<LevelData>& level, const char* method);
}  // namespace glue

// ---- Add glue ----

// Spots of an animator each (Glues: shown in the tool's place, stopped when the tool returns), a pose
// (Targets) and a marker (Detects); each level's type is a thin class with its rules.
class GlueSpots : public eng::Component {
    ENG_COMPONENT(GlueSpots, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // the scene's level, for the rules' reports
    eng::Ref<BasicDrag> Tool;
    std::vector<eng::Ref<eng::Animator>> Glues;
    std::vector<eng::Ref<eng::Object>> Targets;
    std::vector<eng::Ref<eng::Object>> Detects;
    eng::AssetRef GlueAddClip;
    bool isDone = false;
    int glueAdded = 0;

    const GlueRules& Rules() const { return rules_; }
    GlueSpot Spot(size_t i) const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void AddGlue(int index);
    static void Reflect(eng::TypeBuilder<GlueSpots>& t);

protected:
    explicit GlueSpots(const GlueRules& rules) : rules_(rules) {}

private:
    GlueRules rules_;
};

// Level 10's nozzle: Step8Done when every spot is glued.
class Lvl10AddGlue : public GlueSpots {
    ENG_COMPONENT(Lvl10AddGlue, GlueSpots)
public:
    Lvl10AddGlue();
};

// Level 12's tube: the sound at arrival, the glue laid for 1.87 s, the tube back on the spot without a drag
// end; Step5NextCam after each spot but the last, Step5Done after the last.
class Lvl12AddGlue : public GlueSpots {
    ENG_COMPONENT(Lvl12AddGlue, GlueSpots)
public:
    static constexpr float kGlueTime = 1.87f;

    Lvl12AddGlue();
};

class Lvl4AddGlue : public eng::Component {
    ENG_COMPONENT(Lvl4AddGlue, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // never read
    eng::Ref<BasicDrag> Tool;
    std::vector<eng::Ref<eng::Object>> Targets;
    std::vector<eng::Ref<eng::Object>> Detects;
    std::vector<eng::Ref<eng::Object>> GlueAnimators;
    std::vector<eng::Ref<eng::Object>> Glues;
    eng::AssetRef GlueAddClip;
    bool isDone = false;
    int glueAdded = 0;

    static GlueRules Rules();
    GlueSpot Spot(size_t i) const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void AddGlue(int index);
    static void Reflect(eng::TypeBuilder<Lvl4AddGlue>& t);
};

// One spot, squeezed in place by a bottle animation; reports Step7Done 3.5 s after the touch.
class Lvl7AddGlue : public eng::Component {
    ENG_COMPONENT(Lvl7AddGlue, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // the scene's Level7
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Animator> ToolAnimator;
    eng::Ref<eng::Object> Target;  // never read
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::SpriteRenderer> Glue;
    eng::Ref<eng::Object> GlueBottleAnim;
    eng::Ref<eng::Object> GlueBottle;
    eng::Ref<eng::SpriteRenderer> GlueBottleCream;
    eng::AssetRef GlueAddClip;
    std::vector<eng::Ref<eng::SpriteRenderer>> TargetSR;
    bool isStarted = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    void AddGlue();
    static void Reflect(eng::TypeBuilder<Lvl7AddGlue>& t);
};

// ---- Fade glue ----

class Lvl4FadeGlue : public eng::Component {
    ENG_COMPONENT(Lvl4FadeGlue, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // never read
    std::vector<eng::Ref<eng::SpriteRenderer>> TargetSRs;
    std::vector<eng::Ref<eng::Object>> Detects;
    std::vector<eng::Ref<OutlinePulse>> PatchPulse;
    bool isDone = false;
    int gluesDone = 0;

    static FadeRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void FadeGlue(int index);
    static void Reflect(eng::TypeBuilder<Lvl4FadeGlue>& t);
};

class Lvl7FadeGlue : public eng::Component {
    ENG_COMPONENT(Lvl7FadeGlue, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // never read
    std::vector<eng::Ref<eng::SpriteRenderer>> TargetSR;
    eng::Ref<eng::Object> Detect;
    eng::Ref<OutlinePulse> outlinePulse;
    bool isDone = false;

    static FadeRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void FadeGlue();
    static void Reflect(eng::TypeBuilder<Lvl7FadeGlue>& t);
};

// ---- Place patch ----

class Lvl10PlacePatch : public eng::Component {
    ENG_COMPONENT(Lvl10PlacePatch, eng::Component)
public:
    eng::Ref<LevelData> thisLevel;  // the scene's Level10: PatchAddStep9 per placed patch
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    bool isDone = false;

    static PatchRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void PlacePatch();
    static void Reflect(eng::TypeBuilder<Lvl10PlacePatch>& t);
};

class Lvl4PlacePatch : public eng::Component {
    ENG_COMPONENT(Lvl4PlacePatch, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;  // never read
    eng::AssetRef Clip1;
    eng::AssetRef Clip2;  // never read
    bool isDone = false;

    static PatchRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void PlacePatch();
    static void Reflect(eng::TypeBuilder<Lvl4PlacePatch>& t);
};

void RegisterGluePatchTypes();

}  // namespace shine
