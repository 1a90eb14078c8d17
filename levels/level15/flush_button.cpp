/*
 * Handles one accepted press on the flush button: it starts the animation, sound and bar, and 3 s
 * later tells the level that step 9 is done. Presses over the UI, during a pause or after the
 * accepted one are dropped before anything changes.
 */
#include "levels/level15/flush_button.h"

#include "engine/tween/object_tweens.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "levels/level15/level15.h"
#include "shell/vibration_manager.h"

namespace shine {

void Lvl15FlushBtn::OnPress() {
    if (kit::IsOverUI() || kit::IsPaused() || isDone) return;
    isDone = true;
    if (VibrationManager* v = VibrationManager::instance.Get()) v->Selection();
    if (eng::Animator* a = targetAnimator.Get()) a->SetEnabled(true);
    if (OutlinePulse* p = thisPulse.Get()) p->DisableAnim();
    kit::SetProgressBar(1, 3);
    steps::StepKit::SetActive(handIndication.Get(), false);
    eng::Ref<Lvl15FlushBtn> self(this);
    // The delay equals the bar's fill time, so the step ends on a full bar.
    eng::tween::DelayedCall(this, 3, [self] {
        if (Lvl15FlushBtn* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level15::Step9Done);
    });
    kit::PlaySfx(1, Clip);
}

void Lvl15FlushBtn::Reflect(eng::TypeBuilder<Lvl15FlushBtn>& t) {
    using C = Lvl15FlushBtn;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, targetAnimator))
        .Field(ENG_FIELD(C, thisPulse))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, handIndication));
}

}  // namespace shine
