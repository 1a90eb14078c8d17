#pragma once
// The scripted player: plays a level through the pointer alone (eng::Input raw events, as a finger would),
// steering in a closed loop in screen space: every frame it looks where the tool's tip is, where it should
// be, and moves the finger by what is missing. It never calls into level code; it reads the scene (positions,
// whether a collider is on, whether a tool is held) and the events the game sends out.
//
// A solution table names, per level class, the primitive and the targets of each step in play order: the
// tool, the target and the surface as a person sees them, as object paths below the level's root
// ("Tools/Brush", "Keyboard/Mud/*" for every child). A step that offers tool variants names every variant
// ("Tools/Foam|Tools/Foam2|Tools/Foam3"): the player takes whichever is armed. Row i is played until the
// game reports step k = i + 1 done ("<levelName>_Step<k>_Comp").
//
// Variant popups: whenever the HUD opens its popup, the player presses slot buttons on screen as told
// (first: slot 0; N: slot N; random: the level's first popup buys the coin slot 1 and takes the ad slot 2,
// later popups a seeded random slot), between strokes, never while a tool is held.
#include <functional>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace shine::autoplay {

enum class Prim {
    Sweep,   // drag `tool` so its `tip` passes over every surface in `targets` (rows), release, repeat
    Visit,   // drag `tool` so its `tip` visits every target whose collider is still on, release, repeat
    DragTo,  // drag each item of `targets` onto `dest` ("Places/*": the item's own place, by order) and release
    Tap,     // tap the first target that takes a tap
    Hold,    // press on the first target (or the screen's middle) and hold; with `seconds`, let go after that
             // long (a short settle first: what was just let go comes to rest) and press no more
    Swipe,   // quick strokes from the first target's middle along `swipe` (world units), one every half second
    Wait,    // do nothing until the step is reported
    Chain,   // `chain`'s parts in order: the next takes over once the current one has pressed something and
             // has nothing left to press, and the next has (a step of several actions: pull, then drag away)
    Crank,   // grab the first target (a crank's handle) and circle the finger around `pivot` until the step
             // is reported, letting go and grabbing again now and then
    HoldOn,  // drag `tool` so its `tip` rests on the first target and keep it there `seconds`, release, repeat
};

struct StepPlan {
    Prim prim = Prim::Wait;
    std::string tool;                  // object carrying the BasicDrag
    std::string tip;                   // child that must pass over the targets (empty: the tool itself)
    std::vector<std::string> targets;  // surfaces, colliders or items
    std::string dest;                  // DragTo
    float lane = 0.14f;                // Sweep: distance between rows, world units
    eng::Vec2 swipe{1.5f, 0};          // Swipe: the stroke, from the target's middle
    std::vector<StepPlan> chain;       // Chain: the parts
    std::string pivot;                 // Crank: what the handle turns about (empty: the handle's own origin)
    float turnsPerSecond = 0.8f;       // Crank: positive counterclockwise
    float seconds = 1;                 // HoldOn: how long the tip rests on the target; Hold: how long it
                                       // holds (0: on until the step ends or the target goes)
    // A variant step whose panel is filled but comes into view only at the tool's first release (or never):
    // the player grabs the tool and lets go at once, then picks once the panel is there; a panel that still
    // stays away is not waited for (the step is played with the tool in hand).
    bool panelOnRelease = false;
};

struct Solution {
    std::string levelClass;
    std::vector<StepPlan> steps;
};

// Built-in tables, by level class name; null when there is none.
const Solution* FindSolution(const std::string& levelClass);

// The rows' primitives (solutions.cpp): the tool, the target and the surface as a person sees them.
StepPlan Sweep(std::string tool, std::vector<std::string> surfaces, float lane = 0.14f);  // tip "Tip"
StepPlan Visit(std::string tool, std::string pieces);                                     // tip "Head"
StepPlan DragTo(std::string items, std::string dest);
StepPlan Tap(std::string target);
StepPlan Hold(std::string target = {});
StepPlan HoldFor(float seconds, std::string target = {});  // a timed hold (anywhere when no target)
StepPlan Swipe(std::string target, eng::Vec2 stroke);
StepPlan Wait();
StepPlan Chain(std::vector<StepPlan> parts);
StepPlan Crank(std::string handle, std::string pivot = {}, float turnsPerSecond = 0.8f);
StepPlan HoldOn(std::string tool, std::string target, float seconds, std::string tip = "Tip");
StepPlan PanelOnRelease(StepPlan p);  // the row's variant panel comes into view at the first release

enum class VariantPick { First, Random, Slot };

struct PlayerOptions {
    VariantPick variants = VariantPick::First;
    int variantSlot = 0;       // VariantPick::Slot
    uint64_t seed = 1;         // VariantPick::Random
    float tipSpeed = 5;        // world units per second along a path
    float stepTimeout = 120;   // game seconds a step may take before the player gives up
    float levelTimeout = 900;  // seconds in all
};

class Player {
public:
    using Sink = std::function<void(const std::string& jsonLine)>;

    Player(eng::Object& levelRoot, std::string levelName, Solution solution, PlayerOptions options = {});

    // Called once before every engine frame with that frame's delta: queues this frame's pointer events.
    void Tick(float dt);
    // The game reported a finished step (an analytics event "<levelName>_Step<k>_Comp").
    void OnStepEvent(int k);

    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    int currentStep() const { return step_ + 1; }  // 1-based step being played
    int stepsReported() const { return reported_; }
    const std::string& levelName() const { return levelName_; }

    // "<levelName>_Step<k>_Comp" -> k; 0 when the text is no step event of this level.
    int StepNumberOf(const std::string& eventName) const;

    // A slot button pressed on the variant popup.
    struct VariantPress {
        int step = 0;   // 1-based step being played
        int slot = 0;
        int kind = 0;   // UI_Manager::selectedTool
    };
    const std::vector<VariantPress>& variantPresses() const { return presses_; }
    int popupsSeen() const { return popups_; }

private:
    struct Pointer {
        bool down = false;
        eng::Vec2 pos;
    };
    void Press(eng::Vec2 screen);
    void MoveFinger(eng::Vec2 screen);
    void Release();
    void Fail(const std::string& why);
    void BeginStep();

    eng::Object* Find(const std::string& path) const;
    std::vector<eng::Object*> FindAll(const std::string& pattern) const;
    eng::Vec2 ToScreen(eng::Vec3 world) const;
    eng::Vec3 ToWorld(eng::Vec2 screen) const;

    // Primitive state machine helpers.
    void TickDrag(float dt, const StepPlan& p);
    void TickDragTo(float dt, const StepPlan& p);
    void TickTap(const StepPlan& p);
    void TickHold(float dt, const StepPlan& p);
    void TickSwipe(const StepPlan& p);
    void TickChain(float dt, const StepPlan& p);
    void TickCrank(float dt, const StepPlan& p);
    void HoldTipOn(float dt, const StepPlan& p);
    void TickPlan(float dt, const StepPlan& p);
    bool HasWork(const StepPlan& p) const;     // something for the part to press now
    eng::Object* Pressable(const std::vector<std::string>& targets) const;
    bool TickVariants();                       // true: this frame went to the popup
    bool TickRating();                         // true: this frame went to the rating popup
    eng::Object* ReadyTool(const std::string& alternatives) const;
    std::vector<std::string> Alternatives(const std::string& tools) const;
    bool ToolReady(eng::Object* tool) const;
    bool OnScreen(eng::Vec3 world) const;
    std::vector<eng::Vec3> SweepPath(const StepPlan& p, int pass) const;
    // The pieces to visit, nearest first from `from` (each followed where it moves: see pathObjs_).
    std::vector<eng::Ref<eng::Object>> VisitOrder(const StepPlan& p, eng::Vec3 from) const;
    eng::Vec3 TipOf(const StepPlan& p) const;
    bool Steer(eng::Vec3 tipNow, float dt);

    eng::Ref<eng::Object> root_;
    std::string levelName_;
    Solution solution_;
    PlayerOptions options_;
    Pointer pointer_;

    int step_ = 0;       // row being played
    int reported_ = 0;   // step events seen
    bool failed_ = false;
    std::string failure_;
    float stepTime_ = 0, totalTime_ = 0;

    // Drag state.
    enum class Phase { Idle, Grabbing, Steering, Released };
    float crankAngle_ = 0;  // Crank: where the finger is around the pivot, radians
    float crankRadius_ = 0;
    float restTime_ = 0;    // HoldOn: how long the tip has rested on the target
    Phase phase_ = Phase::Idle;
    int pass_ = 0;
    int waitFrames_ = 0;
    int stuckFrames_ = 0;                  // frames held on a tool stopped by a hit
    static constexpr int kStuckFrames = 30;
    std::vector<eng::Vec3> path_;
    std::vector<eng::Ref<eng::Object>> pathObjs_;  // Visit: the piece of each waypoint, aimed at where it is now
    size_t pathIndex_ = 0;
    eng::Vec3 aim_;          // where the tip should be now
    eng::Vec3 grabDelta_;    // finger world minus tip world at the grab
    eng::Vec3 bias_;         // integral correction of the steering
    size_t item_ = 0;        // DragTo: current item
    int holdFrames_ = 0;
    int traceFrame_ = 0;
    std::string activeTool_;  // the alternative grabbed for this stroke

    // Variant popup.
    bool popupOpen_ = false;
    int popups_ = 0;
    std::vector<int> pendingPicks_;
    int pickCooldown_ = 0;
    int ratingCooldown_ = 0;
    int popupWait_ = 0;
    bool nudged_ = false;  // the tool was tapped to bring a panel filled but not shown
    eng::Vec3 swipeFrom_;
    size_t chainPart_ = 0;     // Chain: the part being played
    bool chainPressed_ = false;  // ... and whether it has pressed yet
    bool holdSpent_ = false;     // a timed hold has held its time (the part has nothing more to press)
    std::vector<VariantPress> presses_;
    uint64_t rng_ = 1;
};

}  // namespace shine::autoplay
