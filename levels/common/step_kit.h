#pragma once
// The step machinery every level class runs on. A level is a script: each step slides a tool in, switches
// its input on when it arrives, waits for a kit component (or the level's own counter) to report the step
// done, then switches the input off, slides the tool out, reports the step and schedules the next one by
// method name. StepKit holds that machinery once; a level keeps its public StartStepN / StepNDone and
// counter methods (templates and scheduled calls bind to those names) and calls the kit with its step's
// values, so each level file reads like its step table.
//
// Level families differ in a few points; StepStyle carries them:
//   - input on/off through LevelData::ToolInputToggle, or by hand on the tool (older levels);
//   - where a tool leaves to (local x 10, world x 8, ...), and the delays before the next step;
//   - whether the hint handlers are taken off the tool at the step's end or left there;
//   - the camera duration of a view swap;
//   - whether a counter sets the bar to 1 at its total.
//
// Every step reports itself with a fixed number k, the one its level's step table gives (ToolStep::k, or
// StepEvent(k)): a done method that fires twice, or a level whose method numbers skip, never renumbers the rest.
//
// Ways a step finishes once its work is done (the level's step table says which):
//   at once            call the done method;
//   on the release     FinishOnRelease: at once, or at the tool's release while it is held;
//   always at release  FinishAtRelease: at the tool's next release, held or not;
//   by name            ScheduleNext("StepNDone", delay).
// A step finished through the release rules starts the next one after nextDelayAfterRelease, others after
// nextDelay (EndTool with no delay of its own).
//
// Tool variants (the popup that swaps the tool in the player's hand during a step) hook in through
// ToolStep::onArrive / onTeardown: the variant levels add their popup block there (see tool_variants.h).
//
// The chain of the later levels (StepStyle::Chain, levels 11 to 25) adds to that:
//   - ToolStep::enable / disable: objects switched on / off when the tool has arrived (ObjsEnable_N,
//     ObjsDisable_N), after the tool's input and before onArrive;
//   - the slide-in runs with OutQuad where the step names no ease (StepStyle::inEase);
//   - hint handlers (HookHints) come off the tool in EndTool;
//   - each step gives its own delay to the next one: ToolStep::nextDelay, or EndOptions::delay;
//   - every delayed call is on unscaled time: ScheduleNext (StepStyle::unscaledSchedule) as well as After;
//   - a camera follower is switched on only once the camera's running framing move has ended, so it never
//     cuts that move (StepStyle::followAfterFraming); EndTool switches it off before its own framing;
//   - support components reach the level through an OnComplete event bound in the template to a public
//     level method, or through a Required field holding the level (`thisLevel`): steps::Tell calls it, and an
//     unset field is an error naming the component's object and the field.
// A chain level in short (values from its step table):
//     Level42::Level42() : kit_(*this, steps::StepStyle::Chain()) {}
//     void Level42::StartStep2() { kit_.StartTool(Step2(), steps::In(0, 0.5f)); }
//     void Level42::Step2Done() { kit_.EndTool(isStep2Done, Step2(), "StartStep3"); }
//     steps::ToolStep Level42::Step2() const {   // tool, follower, StepNCol, zoom, k, next delay, objects
//         steps::ToolStep s{.tool = ToolStepN[2], .follow = camN[2], .col = StepNCol[2], .zoom = ZoomStepN[2], .k = 2};
//         s.nextDelay = 1.5f;  s.enable = ObjsEnable_2;  s.disable = ObjsDisable_2;
//         return s;
//     }
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "shell/camera_controller.h"

namespace eng {
class SpriteRenderer;
}

namespace shine {

class BasicDrag;
class LevelData;
class OutlinePulse;
class Vorn_CameraFollow;

namespace steps {

// A tween of a tool's x: to local or world x, over `duration` after `delay`, with an ease (none: the
// tweening library's default).
struct Slide {
    float x = 0;
    float delay = 0.5f;
    float duration = 0.5f;
    std::optional<eng::tween::Ease> ease;
    bool world = false;
};

// Slide-in to local x after a delay, default ease.
inline Slide In(float x, float delay, std::optional<eng::tween::Ease> ease = std::nullopt) {
    return Slide{.x = x, .delay = delay, .ease = ease};
}
// The usual ways out: after 0.5 s, over 0.5 s, InBack.
inline Slide OutLocal(float x = 10) { return Slide{.x = x, .ease = eng::tween::Ease::InBack}; }
inline Slide OutWorld(float x = 8) { return Slide{.x = x, .ease = eng::tween::Ease::InBack, .world = true}; }

// StartTool's options: the HUD moves on as the step starts, except on a level's first step.
struct StartOptions {
    bool advanceHud = true;
};

// EndTool's options: `reframe` frames the step's zoom again as the tool leaves; `delay` to the next start
// (negative: the step's nextDelay, and where that is negative too the style's NextDelay()).
struct EndOptions {
    bool reframe = false;
    float delay = -1;
};

// ViewSwap's options (StepKit::ViewSwap).
struct SwapOptions {
    float after = -1;              // the fade starts that long after the call, by a delayed call (negative: now)
    float swapAt = -1;             // into the fade (negative: the style's swapDelay)
    std::optional<ZoomPos> zoom;   // framed after the swap
    const char* next = nullptr;    // scheduled after the swap
    float nextDelay = -1;          // negative: the style's nextDelay
    std::function<void()> onFade;  // runs as the fade starts, just before it
    float fadeDuration = -1;       // the fade's own values (negative: the style's)
    float fadeInnerDelay = -1;
};

enum class InputMode {
    LevelToggle,  // LevelData::ToolInputToggle: also ends a drag, stops the buzz, pauses the loop sound
    ByHand,       // canDrag, thisCollider and the component; off also clears isDragging
    Direct,       // on: canDrag and thisCollider only (the component keeps its state); off as ByHand
};

struct StepStyle {
    InputMode input = InputMode::LevelToggle;
    Slide exit = OutLocal(10);
    bool removeHintHandlers = false;  // take the hint handlers off the tool at the step's end
    float nextDelay = 1;              // StartStep(N+1) after StepNDone
    float nextDelayAfterRelease = 1;  // ... when a counted step finished on the release
    float fadeDuration = 1, fadeInnerDelay = 1;
    float swapDelay = 1.1f;           // the view swap happens while the screen is covered
    float swapCameraDuration = 0.1f;
    bool barFullAtTotal = true;       // CountPiece sets the bar to 1 when the count reaches the total
    std::optional<eng::tween::Ease> inEase;  // StartTool's slide-in where the Slide names no ease
    bool unscaledSchedule = false;    // ScheduleNext on unscaled time
    bool followAfterFraming = false;  // Arrive switches the follower on once the camera has stopped moving
    float toollessDelay = 1;          // StartToolless: the delayed call that stands for a slide-in

    // Updated levels 1-10: input through ToolInputToggle, out to local x 10, handlers stay.
    static StepStyle Updated() { return StepStyle{}; }
    // Older levels 2-10: input by hand on the tool; counters leave the bar at count / total.
    static StepStyle ByHand() {
        StepStyle s;
        s.input = InputMode::ByHand;
        s.barFullAtTotal = false;
        return s;
    }
    // Levels 11-25: input through ToolInputToggle, in with OutQuad, out to local x 10, handlers removed at the
    // step's end, every delayed call unscaled, followers on after the framing, camera cut of 0.01 s in a view
    // swap. A level that switches input by hand sets `input`; per-step values go in its ToolStep.
    static StepStyle Chain() {
        StepStyle s;
        s.removeHintHandlers = true;
        s.swapCameraDuration = 0.01f;
        s.inEase = eng::tween::Ease::OutQuad;
        s.unscaledSchedule = true;
        s.followAfterFraming = true;
        return s;
    }
    // Levels 26-41: input through ToolInputToggle, in with the library's default ease, out to world x 8,
    // 1 s to the next step and 0.5 s after a finish on release, hint handlers left on the tool, names
    // scheduled on scaled time (delayed calls on unscaled time), followers on after the framing, camera cut
    // of 0.01 s in a view swap, counters filling the bar at the total, toolless steps arriving after a
    // delayed call of 1 s. A level's own 1 s or 0.1 s after a release, or swap of 0.1 s or 1 s, goes in its
    // style or its ToolStep.
    static StepStyle Script() {
        StepStyle s;
        s.exit = OutWorld(8);
        s.nextDelayAfterRelease = 0.5f;
        s.swapCameraDuration = 0.01f;
        s.followAfterFraming = true;
        return s;
    }
};

// The pieces of one tool step as the level's fields name them. Any of them may be left empty; a handle
// whose target is gone by the time it is used is skipped.
struct ToolStep {
    eng::Ref<BasicDrag> tool;
    eng::Ref<Vorn_CameraFollow> follow;
    eng::Ref<eng::Object> col;                    // StepNCol: activated on arrival, deactivated at the end
    std::optional<ZoomPos> zoom;                  // ZoomStepN
    std::vector<eng::Ref<eng::Collider2D>> pieces;  // a counted step's colliders, enabled on arrival
    std::vector<eng::Ref<OutlinePulse>> outlines;   // pulsing on arrival (EnableAnim)
    std::optional<InputMode> input;               // where the step switches its tool unlike the style
    std::vector<eng::Ref<eng::Object>> enable;     // ObjsEnable_N: activated on arrival
    std::vector<eng::Ref<eng::Object>> disable;    // ObjsDisable_N: deactivated on arrival
    int k = 0;                                    // the number in the step's event (its step table's k)
    float nextDelay = -1;                         // to the next start (negative: the style's); EndTool's
                                                  // own `delay` wins over it
    std::function<void()> onArrive;               // the step's own switches, and the variant popup block
    std::function<void()> onTeardown;             // the step's own teardown, and the variant teardown
};

// Hint outlines of a counted step pulse after a release while more than half but not all pieces are done
// (integer half: with 7 pieces after 4, 5 or 6). A one-piece step never pulses.
inline bool HalfDoneHint(int count, int total) { return total / 2 < count && count < total; }

// A step that ends when several independent parts are all done (three placed parts, every gum spot): one call
// after `total` reports, each source (the part's index, as its template binding passes it) counted once; a
// second report of a source, or any report once done, is ignored.
class CountedFinish {
public:
    CountedFinish() = default;
    CountedFinish(int total, std::function<void()> done) { Reset(total, std::move(done)); }
    void Reset(int total, std::function<void()> done);
    // True for the report that completes the count (after `done` has run).
    bool Report(int source);
    int count() const { return static_cast<int>(seen_.size()); }
    int total() const { return total_; }
    bool complete() const { return complete_; }

private:
    std::vector<int> seen_;
    int total_ = 0;
    bool complete_ = false;
    std::function<void()> done_;
};

// The total a counted step can reach: a template total tied to its list (AtMostLengthOf) is reported at load
// when it passes the list, and the step still ends when every piece the list has is done.
inline int ReachableTotal(int total, size_t pieces) {
    return total > static_cast<int>(pieces) ? static_cast<int>(pieces) : total;
}

// A support component's report to its level through the field that holds it: `level->*method()`, or, when
// the field is unset, an error naming `from`'s object and `field` (the report is dropped; play goes on).
template <class L> bool Tell(const eng::Component& from, const eng::Ref<L>& level, void (L::*method)(),
                             const char* field = "thisLevel");
void ReportUnsetLevel(const eng::Component& from, const char* field);

// Runs `fn` once the camera's running framing move has ended (at once when it stands still); a move started
// meanwhile is waited for too. The wait dies with `owner`.
void AfterFraming(eng::Component* owner, std::function<void()> fn);

// A particle or clone copy made during a step: destroyed once none of its particle systems is alive any more,
// or after `maxLife` seconds of game time (a looping effect), so a long level does not grow.
void DestroyWhenSpent(eng::Object* copy, float maxLife);

// A sprite's alpha to `alpha` (a tween owned by the renderer: killed with it, or by KillTweens on it).
eng::tween::Tween FadeAlpha(eng::SpriteRenderer* sr, float alpha, float duration, float delay = 0);

// A brush dipped into a jar along a scripted path (levels 2 and later): it turns to target1's local rotation and
// moves to its local position (0.5 s after 0.5 s), dips to target2 and back three times (0.2 s each way) while
// the clip plays on sources 0, 1 and 2 and the soak shows on the bristles, then the jar slides out to local x -10
// and the brush comes back upright to `rest` (local), 0.5 s. The targets share the brush's parent.
struct DipPath {
    eng::Ref<eng::Object> brush, target1, target2, jar;
    eng::Vec3 rest{};
    eng::Ref<eng::SpriteRenderer> soak;
    float soakDuration = 1;  // the soak's fade in
    eng::AssetRef clip;
    std::function<void()> onLift;  // as the brush leaves the jar
    std::function<void()> onRest;  // the brush is back: the step's input goes on here
};

class StepKit {
public:
    StepKit(LevelData& level, StepStyle style = {});

    const StepStyle& style() const { return style_; }
    StepStyle& style() { return style_; }
    LevelData& level() const { return *level_; }

    // ---- Level start ----
    // A level's first frame begins here: LevelStart, the framing `zoom` (none: the camera stays) and the HUD's
    // tool icons (the level's ToolIcons). Begin returns the 0.07 s wait that follows, for the first-frame
    // routine to co_await before it sets the template's objects (which have then run their own first frame):
    //     eng::Routine Level42::FirstFrame() { co_await kit_.Begin(MainZoom); ... StartStep1(); }
    void StartLevel(std::optional<ZoomPos> zoom) const;
    eng::detail::WaitAwaiter Begin(const ZoomPos& zoom) const {
        StartLevel(zoom);
        return eng::WaitSeconds(0.07f);
    }

    // ---- Camera and HUD ----
    void Frame(const ZoomPos& zoom, float duration = -1) const;
    void FrameAt(eng::Vec3 pos, float size, float duration = -1) const;
    void AdvanceHud() const;                              // UI_Manager::SetProgressBarPos
    void SetBar(float progress, float duration = 0.25f) const;

    // ---- Tool motion ----
    // Kills the object's running tweens, then slides it; `arrived` runs when the slide completes.
    eng::tween::Tween SlideObject(eng::Object* obj, const Slide& s, std::function<void()> arrived = {}) const;
    eng::tween::Tween SlideOut(eng::Object* obj) const { return SlideObject(obj, style_.exit); }

    // The scripted dip (see DipPath); it stops where the level is gone.
    void Dip(const DipPath& path) const;

    // ---- Input ----
    void InputOn(BasicDrag* tool) const { SetInput(tool, true, style_.input); }
    void InputOff(BasicDrag* tool) const { SetInput(tool, false, style_.input); }
    void SetInput(BasicDrag* tool, bool on, InputMode mode) const;

    // ---- Whole steps ----
    // Step start: HUD advance (unless first), framing, slide-in; on arrival input on, follow on, StepNCol
    // active, pieces' colliders enabled, outlines pulsing, then the step's onArrive.
    eng::tween::Tween StartTool(const ToolStep& step, const Slide& in, StartOptions options = {});
    // What arrival switches on (also for steps that bring their tool in some other way): input on, the
    // follower (after the framing move where the style says so), StepNCol, pieces, outlines, enable /
    // disable, then onArrive.
    void Arrive(const ToolStep& step);
    // A step without a tool (a tap, a placement, a swipe): HUD advance (unless first), framing, then Arrive
    // in a delayed call of `delay` (negative: the style's toollessDelay) that dies with the level.
    eng::tween::Tween StartToolless(const ToolStep& step, float delay = -1, bool advanceHud = true);
    // The follower on now, or once the camera's running move has ended; EndTool (or FollowOff) before
    // then cancels it.
    void FollowWhenFramed(const eng::Ref<Vorn_CameraFollow>& follow);
    void FollowOff(const eng::Ref<Vorn_CameraFollow>& follow);
    // Seconds left of the camera's running framing move (0 when it stands still).
    static float FramingLeft();
    // Step end: guard (false when already done), StepNCol inactive, follow off, input off, onTeardown,
    // slide out (`out`, or the style's exit), framing again (EndOptions::reframe), step event with step.k;
    // then the next start by name after EndOptions::delay. A null `next` schedules nothing.
    //     kit_.EndTool(isStep2Done, Step(2), "StartStep3", {.reframe = true, .delay = 1.5f});
    bool EndTool(bool& guard, const ToolStep& step, const Slide& out, const char* next, EndOptions options = {});
    bool EndTool(bool& guard, const ToolStep& step, const char* next, EndOptions options = {}) {
        return EndTool(guard, step, style_.exit, next, options);
    }

    // ---- Counted steps ----
    // One finished piece: nothing once `done` is set; else count + 1 and the bar. At the total `done` is set
    // (and the bar set to 1 where the style says so); returns true then: the caller finishes the step.
    bool CountPiece(int& count, int total, bool& done) const;
    // Runs `done` now, or at the tool's next release while it is held. The handler is never removed (the
    // tool takes no further presses once its input is off).
    template <class L> void FinishOnRelease(BasicDrag* tool, L* lvl, void (L::*done)());
    // Runs `done` at the tool's next release, even when it is not held now.
    template <class L> void FinishAtRelease(BasicDrag* tool, L* lvl, void (L::*done)());
    bool isHeld(const BasicDrag* tool) const;
    // The style's delay to the next step for the step now ending: nextDelayAfterRelease when it finished
    // through FinishOnRelease / FinishAtRelease, else nextDelay. Reading it ends that finish.
    float NextDelay();

    // ---- Hint outlines ----
    // Press runs `disable`, release runs `enable`. The style says whether EndTool takes them off again.
    template <class L> void HookHints(BasicDrag* tool, L* lvl, void (L::*disable)(), void (L::*enable)());
    template <class L> void UnhookHints(BasicDrag* tool, L* lvl, void (L::*disable)(), void (L::*enable)());
    // Every outline on or off.
    static void Pulse(const std::vector<eng::Ref<OutlinePulse>>& outlines, bool on);
    // The enable handler's rule: pulse only while HalfDoneHint(count, total).
    static void PulseIfHalfDone(const std::vector<eng::Ref<OutlinePulse>>& outlines, int count, int total) {
        if (HalfDoneHint(count, total)) Pulse(outlines, true);
    }

    // ---- Reporting and scheduling ----
    // levelName + "_Step" + k + "_Comp"; failures of the analytics call are ignored. k < 1 is an error of
    // the level (logged, nothing sent).
    void StepEvent(int k);
    void ScheduleNext(const char* method, float delay) const;
    void ScheduleLevelComplete(float delay) const { ScheduleNext("LevelComplete", delay); }
    // A delayed call that dies with the level (unscaled time, like the tweening library's delayed calls).
    eng::tween::Tween After(float delay, std::function<void()> fn) const;

    // ---- View swap ----
    // Covers the screen (UI_Manager::FadeAnim with the style's fade); while covered (SwapOptions::swapAt
    // into the fade): `swap`, the camera to SwapOptions::zoom within the style's swap duration (no zoom: the
    // camera stays), then SwapOptions::next scheduled after its nextDelay.
    //     kit_.ViewSwap([this] { ... }, {.after = 1, .zoom = ZoomStep3, .next = "StartStep3"});
    void ViewSwap(std::function<void()> swap, SwapOptions options = {});

    // ---- Small helpers over template fields ----
    // Kills the renderer's running tweens and fades its alpha; an empty handle does nothing.
    static eng::tween::Tween Fade(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration);
    static void SetActive(eng::Object* obj, bool on);
    // A piece knocked off: a medium haptic, then a clip drawn from `clips` on a source drawn from 0 to 3 (0-2).
    static void PlayHitSfx(const std::vector<eng::AssetRef>& clips);
    template <class T> static void SetActiveAll(const std::vector<eng::Ref<T>>& objs, bool on) {
        for (auto& o : objs) SetActive(o.Get(), on);
    }
    static void SetEnabled(eng::Component* c, bool on);
    template <class T> static void SetEnabledAll(const std::vector<eng::Ref<T>>& cs, bool on) {
        for (auto& c : cs) SetEnabled(c.Get(), on);
    }

private:
    void AddRelease(BasicDrag* tool, eng::HandlerKey key, std::function<void()> fn) const;
    void AddPress(BasicDrag* tool, eng::HandlerKey key, std::function<void()> fn) const;
    void RemoveRelease(BasicDrag* tool, const eng::HandlerKey& key) const;
    void RemovePress(BasicDrag* tool, const eng::HandlerKey& key) const;

    struct Hooked {
        BasicDrag* tool;
        eng::HandlerKey down, up;
    };
    void UnhookAll(BasicDrag* tool);

    LevelData* level_;
    StepStyle style_;
    std::vector<Hooked> hooked_;
    std::vector<eng::Ref<Vorn_CameraFollow>> pendingFollows_;
    bool releaseFinish_ = false;
};

template <class L>
bool Tell(const eng::Component& from, const eng::Ref<L>& level, void (L::*method)(), const char* field) {
    L* lvl = level.Get();
    if (!lvl) {
        ReportUnsetLevel(from, field);
        return false;
    }
    (lvl->*method)();
    return true;
}

template <class L> void StepKit::FinishOnRelease(BasicDrag* tool, L* lvl, void (L::*done)()) {
    if (isHeld(tool)) {
        FinishAtRelease(tool, lvl, done);
    } else {
        releaseFinish_ = true;
        (lvl->*done)();
    }
}

template <class L> void StepKit::FinishAtRelease(BasicDrag* tool, L* lvl, void (L::*done)()) {
    AddRelease(tool, eng::HandlerKey::Of(lvl, done), [this, lvl, done] {
        releaseFinish_ = true;
        (lvl->*done)();
    });
}

template <class L>
void StepKit::HookHints(BasicDrag* tool, L* lvl, void (L::*disable)(), void (L::*enable)()) {
    auto down = eng::HandlerKey::Of(lvl, disable), up = eng::HandlerKey::Of(lvl, enable);
    AddPress(tool, down, [lvl, disable] { (lvl->*disable)(); });
    AddRelease(tool, up, [lvl, enable] { (lvl->*enable)(); });
    hooked_.push_back({tool, down, up});
}

template <class L>
void StepKit::UnhookHints(BasicDrag* tool, L* lvl, void (L::*disable)(), void (L::*enable)()) {
    auto down = eng::HandlerKey::Of(lvl, disable), up = eng::HandlerKey::Of(lvl, enable);
    RemovePress(tool, down);
    RemoveRelease(tool, up);
    std::erase_if(hooked_, [&](const Hooked& h) { return h.tool == tool && h.down == down && h.up == up; });
}

}  // namespace steps
}  // namespace shine
