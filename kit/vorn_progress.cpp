/*
 * Measures how far a held tool has cleaned its scratch surfaces and turns that into a HUD bar,
 * finishing effects and one report. The tool's ProgStartEvent leads through EnableProgress to a
 * delayed switch-on, which starts CheckRoutine; that loop repeats CheckPass until the whole list
 * is complete. ProgEndEvent stops the loop and lets CallTheComplete report. isProgDone ends the
 * checking, while canCallComplete carries the result from the loop to the next release. The helper
 * measures nothing itself: it reads giveCollectiveProgress and isProgDone from the Vorn_Progress
 * it points to.
 */
#include "kit/vorn_progress.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_core_shared.h"

namespace shine {

namespace et = eng::tween;
using Mode = ScratchCard::ScratchMode;

namespace {
constexpr float kBarTime = 0.25f;
constexpr float kRestoreClearTime = 0.5f;
constexpr float kDirtFadeTime = 1.0f;
}  // namespace

// A null renderer gives an empty tween. Earlier fades of the same sprite are left running, so a
// caller that fades repeatedly has to kill them first, as Vorn_ProgressHelper::Fade does.
et::Tween FadeSpriteAlpha(eng::SpriteRenderer* sr, float to, float duration) {
    if (!sr) return {};
    eng::Ref<eng::SpriteRenderer> r(sr);
    return et::To<float>(sr, [r] { return r->color.a; }, [r](float a) { r->SetAlpha(a); }, to, duration);
}

et::Tween FadeVolume(eng::AudioSource* s, float to, float duration) {
    if (!s) return {};
    eng::Ref<eng::AudioSource> r(s);
    return et::To<float>(s, [r] { return r->volume; }, [r](float v) { r->SetVolume(v); }, to, duration);
}

// ---- Vorn_Progress ------------------------------------------------------------------------------------

void Vorn_Progress::Reflect(eng::TypeBuilder<Vorn_Progress>& t) {
    t.Field(ENG_FIELD(Vorn_Progress, AllScratches))
        .Field(ENG_FIELD(Vorn_Progress, OnScratchComplete))
        .Field(ENG_FIELD(Vorn_Progress, isProgDone))
        .Field(ENG_FIELD(Vorn_Progress, canCallComplete))
        .Field(ENG_FIELD(Vorn_Progress, CollectiveAppear))
        .Field(ENG_FIELD(Vorn_Progress, tipControl))
        .Field(ENG_FIELD(Vorn_Progress, thisDrag))
        .Method("EnableProgress", &Vorn_Progress::EnableProgress)
        .Method("DisableProgress", &Vorn_Progress::DisableProgress)
        .Method("CallTheComplete", &Vorn_Progress::CallTheComplete);
}

void Vorn_Progress::OnFirstFrame() {
    thisDrag = GetComponent<BasicDrag>();
    if (BasicDrag* d = thisDrag.Get()) {
        d->ProgStartEvent.Add(this, &Vorn_Progress::EnableProgress);
        d->ProgEndEvent.Add(this, &Vorn_Progress::DisableProgress);
        // CallTheComplete calls DisableProgress itself, so the report goes out with the surfaces
        // off whichever of the two release handlers runs first.
        d->ProgEndEvent.Add(this, &Vorn_Progress::CallTheComplete);
    } else {
        eng::log::Error(object().path() + ": Vorn_Progress needs a BasicDrag on the same object");
    }
    if (tipControl) SetTips(false);
}

void Vorn_Progress::OnDestroy() {
    switchOn_.Kill();
    if (BasicDrag* d = thisDrag.Get()) {
        d->ProgStartEvent.Remove(this, &Vorn_Progress::EnableProgress);
        d->ProgEndEvent.Remove(this, &Vorn_Progress::DisableProgress);
        d->ProgEndEvent.Remove(this, &Vorn_Progress::CallTheComplete);
    }
}

void Vorn_Progress::SetSurfaces(bool on) {
    for (auto& d : AllScratches) {
        ScratchCardManager* m = d.ScratchManager.Get();
        if (!m) continue;
        m->InputEnabled = on;
        if (ScratchCard* c = m->Card.Get()) {
            c->InputEnabled = on;
            c->IsScratching = on;
        }
    }
}

void Vorn_Progress::SetTips(bool on) {
    for (auto& d : AllScratches)
        if (ScratchCardManager* m = d.ScratchManager.Get())
            if (ScratchCard* c = m->Card.Get())
                if (eng::Object* tip = c->ToolTip.Get()) tip->SetActive(on);
}

void Vorn_Progress::EnableProgress() {
    // Every surface clears IsScratching in the frame of a press, so switching on now would be undone.
    // The switch-on belongs to this hold: the release cancels it.
    switchOn_.Kill();
    switchOn_ = et::DelayedCall(this, kSwitchOnDelay, [this] {
        switchOn_ = {};
        if (BasicDrag* d = thisDrag.Get(); d && !d->isDragging) return;
        SetSurfaces(true);
        // Stopping the previous loop keeps two CheckRoutines from running side by side.
        eng::StopRoutine(Co);
        Co = eng::StartRoutine(this, CheckRoutine());
    });
    if (tipControl) SetTips(true);
}

// Cancelling the pending call means a hold shorter than kSwitchOnDelay leaves the surfaces off.
// Entries already marked isComplete keep their mark, so the next hold goes on with the unfinished
// ones.
void Vorn_Progress::DisableProgress() {
    switchOn_.Kill();
    switchOn_ = {};
    SetSurfaces(false);
    eng::StopRoutine(Co);
    Co = {};
    if (tipControl) SetTips(false);
}

float Vorn_Progress::ProgressOf(ScratchData& d) {
    ScratchCardManager* m = d.ScratchManager.Get();
    EraseProgress* p = m ? m->Progress.Get() : nullptr;
    if (!p) {
        // One flag serves the whole component: after the first broken entry is logged, a second
        // one stays silent.
        if (!reportedBadEntry_) {
            reportedBadEntry_ = true;
            eng::log::Error(object().path() + ": Vorn_Progress.AllScratches has an entry without " +
                            (m ? "ScratchManager.Progress" : "ScratchManager") + "; it counts as finished");
        }
        return NAN;
    }
    return p->GiveProgress();
}

void Vorn_Progress::Finish(ScratchData& d) {
    ScratchCardManager* m = d.ScratchManager.Get();
    if (!m) return;
    if (m->Mode == Mode::Restore) {
        if (ScratchCard* c = m->Card.Get()) c->ClearSmoothly(kRestoreClearTime);
    } else if (eng::Object* o = m->SpriteCard.Get()) {
        FadeSpriteAlpha(o->GetComponent<eng::SpriteRenderer>(), 0, kDirtFadeTime);
    }
}

bool Vorn_Progress::CheckPass() {
    bool all = true;
    for (auto& d : AllScratches) {
        // A completed entry is not checked again, so it stays complete if its progress later moves
        // back, and Finish is not repeated for it.
        if (d.isComplete) continue;
        ScratchCardManager* m = d.ScratchManager.Get();
        if (!m || !m->Progress) {
            // Bad template data must not hold the step forever.
            ProgressOf(d);
            d.isComplete = true;
            continue;
        }
        const float p = ProgressOf(d);
        // In Restore mode progress counts downwards. With a limit of 0.3, a Restore surface is
        // done at 0.28, while in another mode 0.28 is still short and 0.3 is enough.
        const bool done = m->Mode == Mode::Restore ? p <= d.scratchLimit : p >= d.scratchLimit;  // NaN: neither
        if (done) {
            d.isComplete = true;
            if (!CollectiveAppear) Finish(d);
        } else {
            all = false;
        }
    }
    return all;
}

eng::Routine Vorn_Progress::CheckRoutine() {
    if (isProgDone) co_return;
    for (;;) {
        if (CheckPass()) {
            // Raised before isProgDone is set, so a listener that reads the flag here still finds
            // it false.
            SubCompleteEvent.Raise();
            isProgDone = true;
            canCallComplete = true;
            kit::SetProgressBar(1, kBarTime);
            if (CollectiveAppear)
                for (auto& d : AllScratches) Finish(d);
            co_return;
        }
        kit::SetProgressBar(giveCollectiveProgress(), kBarTime);
        kitcore::EnableDragHandUI(false);
        co_await eng::WaitSeconds(waitTemp);
    }
}

// For example, a normal surface at 0.6, a Restore surface at 0.3 (adding 0.7) and an unmeasurable
// one (adding 1) give 2.3 / 3, about 0.77. A finished entry adds its measured value, not 1, so the
// mean can stay below 1 and CheckRoutine fills the bar itself at the end.
float Vorn_Progress::giveCollectiveProgress() {
    if (AllScratches.empty()) return 1;
    float sum = 0;
    for (auto& d : AllScratches) {
        ScratchCardManager* m = d.ScratchManager.Get();
        const float p = ProgressOf(d);
        if (std::isnan(p)) {
            sum += 1;  // an entry that cannot be measured counts as finished, as in the check
            continue;
        }
        sum += (m && m->Mode == Mode::Restore) ? std::fabs(1 - p) : p;
    }
    return std::fabs(sum) / static_cast<float>(AllScratches.size());
}

void Vorn_Progress::CallTheComplete() {
    // Every release lands here, and the flag lets just the one after completion through. It is
    // cleared before the event, so a handler that calls back in cannot report twice.
    if (!canCallComplete) return;
    canCallComplete = false;
    DisableProgress();
    BasicDrag* d = thisDrag.Get();
    if (d) {
        if (eng::ParticleSystem* ps = d->thisParticles.Get()) ps->Stop();
        if (eng::ParticleSystem* ps = d->dragParticles.Get()) {
            ps->Stop();
            ps->SetEmission(false);
        }
    }
    OnScratchComplete.Invoke();
    // Looked up again because the event's handlers may have destroyed the tool.
    if (d = thisDrag.Get(); d) {
        if (eng::AudioSource* loop = d->ToolLoopClip.Get()) loop->SetEnabled(false);
        if (d->Vibration) kitcore::StopVibrationLoop();
    }
}

// ---- Vorn_ProgressHelper ------------------------------------------------------------------------------

void Vorn_ProgressHelper::Reflect(eng::TypeBuilder<Vorn_ProgressHelper>& t) {
    t.Field(ENG_FIELD(Vorn_ProgressHelper, Vorn_Progress))
        .Field(ENG_FIELD(Vorn_ProgressHelper, fadeSprite))
        .Field(ENG_FIELD(Vorn_ProgressHelper, fadeIn))
        .Method("EnableProgress", &Vorn_ProgressHelper::EnableProgress)
        .Method("DisableProgress", &Vorn_ProgressHelper::DisableProgress);
}

void Vorn_ProgressHelper::OnFirstFrame() { eng::StartRoutine(this, Hook()); }

eng::Routine Vorn_ProgressHelper::Hook() {
    // Vorn_Progress finds its tool on its own first frame.
    co_await eng::WaitSeconds(0.05f);
    // The qualified name is needed because the member Vorn_Progress hides the class of the same
    // name.
    shine::Vorn_Progress* p = Vorn_Progress.Get();
    BasicDrag* d = p ? p->thisDrag.Get() : nullptr;
    if (!d) {
        eng::log::Error(object().path() + ": Vorn_ProgressHelper.Vorn_Progress has no tool");
        co_return;
    }
    // Remembers the tool actually subscribed to, so OnDestroy unsubscribes from that one even if
    // the Vorn_Progress reference has changed.
    hooked_ = d;
    d->ProgStartEvent.Add(this, &Vorn_ProgressHelper::EnableProgress);
    d->ProgEndEvent.Add(this, &Vorn_ProgressHelper::DisableProgress);
}

void Vorn_ProgressHelper::OnDestroy() {
    if (BasicDrag* d = hooked_.Get()) {
        d->ProgStartEvent.Remove(this, &Vorn_ProgressHelper::EnableProgress);
        d->ProgEndEvent.Remove(this, &Vorn_ProgressHelper::DisableProgress);
    }
}

void Vorn_ProgressHelper::EnableProgress() {
    eng::StopRoutine(Co);
    Co = eng::StartRoutine(this, Fade());
}

// Ends the loop but not the tween in flight, so the sprite may go on fading for up to a second
// after the release.
void Vorn_ProgressHelper::DisableProgress() {
    eng::StopRoutine(Co);
    Co = {};
}

eng::Routine Vorn_ProgressHelper::Fade() {
    for (;;) {
        shine::Vorn_Progress* vp = Vorn_Progress.Get();
        if (!vp || vp->isProgDone) co_return;
        const float p = vp->giveCollectiveProgress();
        if (eng::SpriteRenderer* sr = fadeSprite.Get()) {
            // A new one-second fade starts every waitTemp seconds, so by default the previous one
            // is still running and must be killed. At progress 0.3 the target alpha is 0.3 with
            // fadeIn and 0.7 without.
            et::KillTweens(sr);
            FadeSpriteAlpha(sr, fadeIn ? p : 1 - p, 1.0f);
        }
        co_await eng::WaitSeconds(waitTemp);
    }
}

}  // namespace shine
