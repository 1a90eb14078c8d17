/*
 * Supplies the building blocks of a level's steps: camera framing, tool slides, input switching,
 * progress, view swaps and delayed calls, with defaults taken from a StepStyle. A step with a tool
 * starts by sliding it in, becomes playable on arrival, and ends by switching everything off,
 * sliding the tool out and scheduling the level's next method. Steps without a tool replace the
 * slide with a delay. State kept between calls is small: the camera follows waiting for a framing
 * move to end, the handlers hooked to tools, and a flag that picks the delay after a release.
 */
#include "levels/common/step_kit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/camera_follow.h"
#include "shell/audio_controller.h"
#include "shell/level_data.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine::steps {

namespace tw = eng::tween;

StepKit::StepKit(LevelData& level, StepStyle style) : level_(&level), style_(style) {}

void StepKit::Frame(const ZoomPos& zoom, float duration) const { FrameAt(zoom.CameraPos, zoom.CameraFOV, duration); }

void StepKit::FrameAt(eng::Vec3 pos, float size, float duration) const {
    if (CameraController* cam = CameraController::Instance.Get()) cam->MoveCamera(pos, size, duration);
}

void StepKit::AdvanceHud() const {
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->SetProgressBarPos();
}

void StepKit::SetBar(float progress, float duration) const {
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->SetProgressBar(progress, duration);
}

// With no object it returns an empty tween and arrived is never called. Running tweens are killed
// first, so a tool sent out and called back in obeys only the latest slide.
tw::Tween StepKit::SlideObject(eng::Object* obj, const Slide& s, std::function<void()> arrived) const {
    if (!obj) return {};
    tw::KillTweens(obj);
    tw::Tween t = s.world ? tw::MoveX(obj, s.x, s.duration) : tw::LocalMoveX(obj, s.x, s.duration);
    t.SetDelay(s.delay);
    if (s.ease) t.SetEase(*s.ease);
    if (arrived) {
        // The callback dies with the level as well as with the tool.
        eng::Ref<LevelData> lvl(level_);
        t.OnComplete([lvl, arrived = std::move(arrived)] {
            if (lvl) arrived();
        });
    }
    return t;
}

// A chain in which each stage starts the next: the brush reaches target1 after 1 s, dips for 1.2 s
// and is at rest after another 0.5 s, 2.7 s in all. Every later stage checks the level again, and
// the dip and the lift check the brush too; if one is gone the chain stops and onRest doesn't
// come.
void StepKit::Dip(const DipPath& p) const {
    eng::Object* brush = p.brush.Get();
    eng::Object* t1 = p.target1.Get();
    eng::Object* t2 = p.target2.Get();
    if (!brush || !t1 || !t2) return;
    eng::Ref<LevelData> lvl(level_);
    tw::KillTweens(brush);
    tw::LocalRotate(brush, t1->transform().localEulerAngles(), 0.5f).SetDelay(0.5f);
    tw::MoveLocal(brush, t1->transform().localPosition(), 0.5f).SetDelay(0.5f).OnComplete([this, lvl, p] {
        eng::Object* b = p.brush.Get();
        eng::Object* t2 = p.target2.Get();
        if (!lvl || !b || !t2) return;
        // One clip is played three times on sources 0, 1 and 2, staggered so that the sounds go
        // with the dipping and don't share a source.
        const float delays[] = {0.1f, 0.5f, 0.9f};
        for (int src = 0; src < 3; ++src) kit::PlaySfx(src, p.clip, delays[src]);
        if (eng::SpriteRenderer* sr = p.soak.Get()) {
            tw::KillTweens(sr);
            FadeAlpha(sr, 1, p.soakDuration);
        }
        tw::KillTweens(b);
        // Six legs of 0.2 s back and forth between target1 and target2. The even number brings the
        // brush back to target1 before it lifts.
        tw::MoveLocal(b, t2->transform().localPosition(), 0.2f).SetLoops(6, tw::LoopType::Yoyo).OnComplete([this, lvl, p] {
            eng::Object* b = p.brush.Get();
            if (!lvl || !b) return;
            SlideObject(p.jar.Get(), Slide{.x = -10, .delay = 0});
            tw::KillTweens(b);
            tw::LocalRotate(b, {0, 0, 0}, 0.5f);
            if (p.onLift) p.onLift();
            tw::MoveLocal(b, p.rest, 0.5f).OnComplete([lvl, p] {
                if (lvl && p.onRest) p.onRest();
            });
        });
    });
}

// LevelToggle leaves everything to the level. Otherwise the drag flag and the collider change
// together; switching on enables the component only in ByHand mode, whereas switching off always
// disables it.
void StepKit::SetInput(BasicDrag* tool, bool on, InputMode mode) const {
    if (!tool) return;
    if (mode == InputMode::LevelToggle) {
        level_->ToolInputToggle(&tool->object(), on);
        return;
    }
    tool->canDrag = on;
    if (eng::Collider2D* c = tool->thisCollider.Get()) c->SetEnabled(on);
    if (on) {
        if (mode == InputMode::ByHand) tool->SetEnabled(true);
    } else {
        // Clears a drag in progress, since isHeld reads this flag and would go on reporting the
        // tool as held.
        tool->isDragging = false;
        tool->SetEnabled(false);
    }
}

// Input comes on first and onArrive runs last, so the callback finds the step fully set up and can
// still override any of it. An object listed in both enable and disable ends up inactive.
void StepKit::Arrive(const ToolStep& step) {
    SetInput(step.tool.Get(), true, step.input.value_or(style_.input));
    if (style_.followAfterFraming) FollowWhenFramed(step.follow);
    else SetEnabled(step.follow.Get(), true);
    SetActive(step.col.Get(), true);
    SetEnabledAll(step.pieces, true);
    Pulse(step.outlines, true);
    SetActiveAll(step.enable, true);
    SetActiveAll(step.disable, false);
    if (step.onArrive) step.onArrive();
}

tw::Tween StepKit::StartToolless(const ToolStep& step, float delay, bool advanceHud) {
    if (advanceHud) AdvanceHud();
    if (step.zoom) Frame(*step.zoom);
    // A negative delay selects the style's default. The step is copied into the callback, so the
    // caller's own may go out of scope.
    return After(delay < 0 ? style_.toollessDelay : delay, [this, step] { Arrive(step); });
}

float StepKit::FramingLeft() {
    CameraController* cam = CameraController::Instance.Get();
    if (!cam || !cam->positionTween.IsPlaying()) return 0;
    const tw::Tween& t = cam->positionTween;
    return std::max(0.0f, t.Duration() - t.Elapsed());
}

// Calls fn at once when the camera is still. Otherwise it waits out the remaining time and asks
// again, because another move may have begun meanwhile; the extra 0.001 s puts the next check just
// past the end of the move.
void AfterFraming(eng::Component* owner, std::function<void()> fn) {
    const float left = StepKit::FramingLeft();
    if (left <= 0) {
        if (fn) fn();
        return;
    }
    tw::DelayedCall(owner, left + 0.001f,
                    [owner, fn = std::move(fn)]() mutable { AfterFraming(owner, std::move(fn)); });
}

// Rechecks every 0.25 s and passes on the life that is left. With maxLife 0.6 the waits are 0.25,
// 0.25 and 0.1, so a copy still emitting goes at 0.6 s. A copy without particle systems is
// destroyed immediately.
void DestroyWhenSpent(eng::Object* copy, float maxLife) {
    if (!copy) return;
    bool alive = false;
    for (eng::ParticleSystem* ps : copy->GetComponentsInChildren<eng::ParticleSystem>(true))
        alive = alive || ps->IsAlive();
    if (!alive || maxLife <= 0) {
        eng::Engine::Get().Destroy(copy);
        return;
    }
    constexpr float kEvery = 0.25f;
    eng::Ref<eng::Object> ref(copy);
    tw::DelayedCall(copy, std::min(kEvery, maxLife), [ref, maxLife] {
        if (eng::Object* o = ref.Get()) DestroyWhenSpent(o, maxLife - kEvery);
    }, tw::TimeMode::Scaled);
}

void StepKit::FollowWhenFramed(const eng::Ref<Vorn_CameraFollow>& follow) {
    if (!follow) return;
    // A follow already waiting isn't listed twice, though each request queues its own call. The
    // first call to run takes the entry off the list and the others then find nothing to do.
    if (std::find(pendingFollows_.begin(), pendingFollows_.end(), follow) == pendingFollows_.end())
        pendingFollows_.push_back(follow);
    // FollowOff (the step's end) before the move is over takes it off the list: nothing comes on then.
    AfterFraming(level_, [this, follow] {
        if (std::find(pendingFollows_.begin(), pendingFollows_.end(), follow) == pendingFollows_.end()) return;
        std::erase(pendingFollows_, follow);
        SetEnabled(follow.Get(), true);
    });
}

void StepKit::FollowOff(const eng::Ref<Vorn_CameraFollow>& follow) {
    std::erase(pendingFollows_, follow);
    SetEnabled(follow.Get(), false);
}

void StepKit::StartLevel(std::optional<ZoomPos> zoom) const {
    level_->LevelStart();
    if (zoom) Safely([&] { Frame(*zoom); });
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->InitializeTools(level_->ToolIcons);
}

// The progress bar and the camera move before the tool is checked. A step without a tool thus
// still frames its view, but it logs an error, returns an empty tween and never arrives.
tw::Tween StepKit::StartTool(const ToolStep& step, const Slide& in, StartOptions options) {
    if (options.advanceHud) AdvanceHud();
    if (step.zoom) Frame(*step.zoom);
    if (!step.tool) {
        eng::log::Error("level " + level_->object().name() + ": a step has no tool");
        return {};
    }
    Slide s = in;
    if (!s.ease) s.ease = style_.inEase;
    return SlideObject(&step.tool->object(), s, [this, step] { Arrive(step); });
}

// Returns true only for the call that ends the step; guard turns away repeats, such as a second
// finish reported during the slide out. Input goes off before the slide starts, so the player
// can't drag the tool against it.
bool StepKit::EndTool(bool& guard, const ToolStep& step, const Slide& out, const char* next, EndOptions options) {
    if (guard) return false;
    guard = true;
    SetActive(step.col.Get(), false);
    // Also cancels a follow still waiting for its framing move, which would otherwise come on
    // after the step had ended.
    FollowOff(step.follow);
    SetInput(step.tool.Get(), false, step.input.value_or(style_.input));
    if (style_.removeHintHandlers) UnhookAll(step.tool.Get());
    if (step.onTeardown) step.onTeardown();
    if (BasicDrag* tool = step.tool.Get()) SlideObject(&tool->object(), out);
    if (options.reframe && step.zoom) Frame(*step.zoom);
    // Fetched even when another delay wins, because the call also clears the release flag.
    // Precedence is options.delay, then step.nextDelay, then this value: with -1 in the options
    // and 0.5 in the step, the next method runs after 0.5 s.
    const float wait = NextDelay();
    float delay = options.delay;
    if (delay < 0) delay = step.nextDelay >= 0 ? step.nextDelay : wait;
    if (next) ScheduleNext(next, delay);
    StepEvent(step.k);
    return true;
}

// Returns true once, for the piece that reaches the total. The third of four sets the bar to 0.75;
// a total of 0 or less fills the bar and finishes on the first piece.
bool StepKit::CountPiece(int& count, int total, bool& done) const {
    if (done) return false;
    ++count;
    SetBar(total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 1.0f);
    if (count < total) return false;
    if (style_.barFullAtTotal) SetBar(1);
    done = true;
    return true;
}

void CountedFinish::Reset(int total, std::function<void()> done) {
    seen_.clear();
    total_ = total;
    complete_ = false;
    done_ = std::move(done);
}

// Counts distinct sources, so repeats from the same one are ignored: with a total of 2, reports
// from 5, 5 and 7 return false, false and true.
bool CountedFinish::Report(int source) {
    if (complete_ || std::find(seen_.begin(), seen_.end(), source) != seen_.end()) return false;
    seen_.push_back(source);
    if (count() < total_) return false;
    // Set before the callback, so a report made from inside it is refused and can't finish twice.
    complete_ = true;
    if (done_) done_();
    return true;
}

void ReportUnsetLevel(const eng::Component& from, const char* field) {
    const std::string type = from.type() ? from.type()->name : "component";
    eng::log::Error(from.object().path() + " " + type + ": " + field + " is not set; its report to the level is lost");
}

// Doesn't stop a fade already running on the sprite; callers that may overlap kill its tweens
// first, as Fade does. The tween is bound to the sprite, which is what lets such a kill find it.
tw::Tween FadeAlpha(eng::SpriteRenderer* sr, float alpha, float duration, float delay) {
    if (!sr) return {};
    eng::Ref<eng::SpriteRenderer> h(sr);
    return tw::To(sr, [h] { return h ? h->color.a : 0.0f; }, [h](float a) {
        if (h) h->color.a = a;
    }, alpha, duration).SetDelay(delay);
}

bool StepKit::isHeld(const BasicDrag* tool) const { return tool && tool->isDragging; }

void StepKit::Pulse(const std::vector<eng::Ref<OutlinePulse>>& outlines, bool on) {
    for (auto& ref : outlines) {
        OutlinePulse* o = ref.Get();
        if (!o) continue;
        if (on) o->EnableAnim();
        else o->DisableAnim();
    }
}

// Reading the delay uses up the release flag, so the release delay applies to one step end only.
float StepKit::NextDelay() {
    const bool released = releaseFinish_;
    releaseFinish_ = false;
    return released ? style_.nextDelayAfterRelease : style_.nextDelay;
}

void StepKit::StepEvent(int k) {
    if (k < 1) {
        eng::log::Error("level " + level_->levelName + ": a step event without its number (k " + std::to_string(k) + ")");
        return;
    }
    releaseFinish_ = false;
    // For a levelName of A and k 2 the event is A_Step2_Comp.
    const std::string name = level_->levelName + "_Step" + std::to_string(k) + "_Comp";
    Safely([&] { Statics::GA_CustomStringEvent(name); });
}

void StepKit::ScheduleNext(const char* method, float delay) const {
    if (style_.unscaledSchedule) eng::Engine::Get().ScheduleUnscaled(level_, method, delay);
    else eng::Engine::Get().Schedule(level_, method, delay);
}

tw::Tween StepKit::After(float delay, std::function<void()> fn) const {
    return tw::DelayedCall(level_, delay, std::move(fn));
}

// The order is the optional wait, the fade with onFade just before it, then the swap, the camera
// move and the next method. Negative times select the style's values, except after, where a
// negative value starts the fade immediately within this call.
void StepKit::ViewSwap(std::function<void()> swap, SwapOptions options) {
    // Read out first, because options is moved into the lambda on the next line.
    const float after = options.after;
    auto fade = [this, swap = std::move(swap), o = std::move(options)] {
        if (o.onFade) o.onFade();
        if (UI_Manager* ui = UI_Manager::instance.Get())
            ui->FadeAnim(o.fadeDuration < 0 ? style_.fadeDuration : o.fadeDuration,
                         o.fadeInnerDelay < 0 ? style_.fadeInnerDelay : o.fadeInnerDelay);
        const std::optional<ZoomPos> z = o.zoom;
        // Copied into a string that the delayed callback can own; a null name becomes empty and
        // schedules nothing.
        const std::string nextName = o.next ? o.next : "";
        const float d = o.nextDelay < 0 ? style_.nextDelay : o.nextDelay;
        After(o.swapAt < 0 ? style_.swapDelay : o.swapAt, [this, swap, z, nextName, d] {
            if (swap) swap();
            if (z) Frame(*z, style_.swapCameraDuration);
            if (!nextName.empty()) ScheduleNext(nextName.c_str(), d);
        });
    };
    if (after < 0) fade();
    else After(after, std::move(fade));
}

tw::Tween StepKit::Fade(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration) {
    eng::SpriteRenderer* r = sr.Get();
    if (!r) return {};
    tw::KillTweens(r);
    return FadeAlpha(r, alpha, duration);
}

void StepKit::PlayHitSfx(const std::vector<eng::AssetRef>& clips) {
    // The haptic precedes the check for clips, so a hit with an empty list is still felt, only
    // without a sound.
    if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
    auto& rng = eng::Random::Global();
    const int source = rng.Range(0, 3);  // sources 0 to 2: a draw from a to b never gives b
    if (clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(rng.Range(0, static_cast<int>(clips.size())))];
    if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(source, clip, 0);
}

void StepKit::SetActive(eng::Object* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void StepKit::SetEnabled(eng::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

void StepKit::AddRelease(BasicDrag* tool, eng::HandlerKey key, std::function<void()> fn) const {
    if (tool) tool->OnMouseUpEvent.Add(std::move(key), std::move(fn), level_);
}
void StepKit::AddPress(BasicDrag* tool, eng::HandlerKey key, std::function<void()> fn) const {
    if (tool) tool->OnMouseDownEvent.Add(std::move(key), std::move(fn), level_);
}
void StepKit::RemoveRelease(BasicDrag* tool, const eng::HandlerKey& key) const {
    if (tool) tool->OnMouseUpEvent.Remove(key);
}
void StepKit::RemovePress(BasicDrag* tool, const eng::HandlerKey& key) const {
    if (tool) tool->OnMouseDownEvent.Remove(key);
}

// Takes off only the handlers recorded in hooked_; those added directly through AddPress or
// AddRelease stay. The records are erased after the loop, since erasing within it would invalidate
// the iteration.
void StepKit::UnhookAll(BasicDrag* tool) {
    if (!tool) return;
    for (auto& h : hooked_)
        if (h.tool == tool) {
            RemovePress(tool, h.down);
            RemoveRelease(tool, h.up);
        }
    std::erase_if(hooked_, [tool](const Hooked& h) { return h.tool == tool; });
}

}  // namespace shine::steps
