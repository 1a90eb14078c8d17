/*
 * Runs the one-time taps of level 16. Each OnPress first goes through TakeTap, which uses the
 * component's own isDone as its latch, and only then plays the sound, changes its objects and
 * reports, either to Level16 or through OnComplete.
 */
#include "levels/level16/fridge_taps.h"

#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "levels/level16/level16.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
// The tap rule of all three: not over the interface, not paused, once.
bool TakeTap(bool& done) {
    // A refused tap leaves done untouched: a tap while paused returns false, the first one after
    // resuming returns true, and later ones return false.
    if (kit::IsOverUI() || kit::IsPaused() || done) return false;
    done = true;
    return true;
}
}  // namespace

void Lvl16OpenFridge::OnPress() {
    if (!TakeTap(isDone)) return;
    steps::Tell(*this, thisLevel, &Level16::Step7Done);
    kit::PlaySfx(1, Clip);
    StepKit::SetActive(FridgeOpen.Get(), true);
    StepKit::SetActive(FridgeClose.Get(), false);
}

void Lvl16OpenFridge::Reflect(eng::TypeBuilder<Lvl16OpenFridge>& t) {
    using C = Lvl16OpenFridge;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, FridgeClose))
        .Field(ENG_FIELD(C, FridgeOpen))
        .Field(ENG_FIELD(C, Clip));
}

void Lvl16GrillTap::OnPress() {
    if (!TakeTap(isDone)) return;
    kit::PlaySfx(1, Clip);
    StepKit::SetActiveAll(ObjsEnable, true);
    StepKit::SetActiveAll(ObjsDisable, false);
    // Invoked last, so listeners find both lists already switched.
    OnComplete.Invoke();
}

void Lvl16GrillTap::Reflect(eng::TypeBuilder<Lvl16GrillTap>& t) {
    using C = Lvl16GrillTap;
    t.Field(ENG_FIELD(C, ObjsEnable))
        .Field(ENG_FIELD(C, ObjsDisable))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clip));
}

void Lvl16TapToRemoveItem::OnPress() {
    if (!TakeTap(isDone)) return;
    kit::PlaySfx(1, Clip);
    eng::Object* item = Item.Get();
    if (!item) return;
    tw::KillTweens(item);
    tw::MoveLocal(item, TargetPos1, 0.5f);
    eng::Ref<eng::Object> ref = Item;
    const eng::Vec3 to = TargetPos2;
    // The first leg takes 0.5 s; the second starts at 0.51 s and runs to about 1.01 s. OnComplete
    // fires as the second leg starts, not when it ends, and it still fires if the item has gone by
    // then.
    tw::DelayedCall(this, 0.51f, [this, ref, to] {
        if (eng::Object* it = ref.Get()) {
            tw::KillTweens(it);
            tw::MoveLocal(it, to, 0.5f).SetEase(tw::Ease::InBack);
        }
        OnComplete.Invoke();
    });
}

void Lvl16TapToRemoveItem::Reflect(eng::TypeBuilder<Lvl16TapToRemoveItem>& t) {
    using C = Lvl16TapToRemoveItem;
    t.Field(ENG_FIELD(C, Item), eng::Required)
        .Field(ENG_FIELD(C, TargetPos1))
        .Field(ENG_FIELD(C, TargetPos2))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete));
}

}  // namespace shine
