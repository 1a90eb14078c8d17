/*
 * Answers a tap by gliding Horn to HornTarget's local position and rotation and reporting through
 * OnComplete; taps over the UI, during a pause or once isDone is set are ignored.
 */
#include "levels/level31/tap_horn.h"

#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"

namespace shine {

namespace tw = eng::tween;

void Lvl31TapHorn::Reflect(eng::TypeBuilder<Lvl31TapHorn>& t) {
    t.Field(ENG_FIELD(Lvl31TapHorn, Horn), eng::Required)
        .Field(ENG_FIELD(Lvl31TapHorn, HornTarget), eng::Required)
        .Field(ENG_FIELD(Lvl31TapHorn, OnComplete))
        .Field(ENG_FIELD(Lvl31TapHorn, isDone));
}

void Lvl31TapHorn::OnPress() {
    if (kit::IsOverUI() || kit::IsPaused() || isDone) return;
    isDone = true;
    eng::Object* horn = Horn.Get();
    const eng::Object* target = HornTarget.Get();
    if (horn && target) {
        tw::KillTweens(horn);
        tw::MoveLocal(horn, target->transform().localPosition(), 0.5f);
        tw::LocalRotate(horn, target->transform().localEulerAngles(), 0.5f);
    }
    // The report goes out as the glide starts, not when it ends, and even without a horn or a
    // target.
    OnComplete.Invoke();
}

}  // namespace shine
