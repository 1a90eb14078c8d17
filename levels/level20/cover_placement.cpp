/*
 * Puts a dragged cover on its resting place and tells the level that the step is over. The trigger
 * callbacks keep isInsideCollider current for Detect, and a mouse-up on the tool runs PlaceItem,
 * which does nothing unless that flag is set. What varies comes from How: the level methods to
 * call, the sound source and delay, and whether the bar fills. The closing work runs kSettleTime
 * later, when the glide is over.
 */
#include "levels/level20/cover_placement.h"

#include "engine/render/animator.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level20/level20.h"

namespace shine {

namespace tw = eng::tween;

void Lvl20CoverPlacement::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl20CoverPlacement::PlaceItem);
}

void Lvl20CoverPlacement::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl20CoverPlacement::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl20CoverPlacement::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    const Differences how = How();
    if (BasicDrag* tool = Tool.Get()) {
        // The drag animation rests on the first frame of the state it was in.
        if (eng::Animator* a = tool->anim.Get()) {
            if (!a->currentState().empty()) {
                // Restarting the state at time 0 and updating by zero applies its first frame;
                // this has to come before the animator is switched off.
                a->Play(a->currentState(), 0, 0.0f);
                a->Update(0);
            }
            a->SetEnabled(false);
        }
        kit::LockPlacedItem(tool);
        tw::KillTweens(&tool->object());
        if (eng::Object* target = Target.Get()) tw::Move(&tool->object(), target->transform().position(), kSettleTime);
    }
    Level20* level = thisLevel.Get();
    // An unset level is reported but does not stop the placement: the glide, the swap to the still
    // picture and the sound go on, and only the calls into the level are skipped.
    if (!level) steps::ReportUnsetLevel(*this, "thisLevel");
    if (level && how.hideHand) (level->*how.hideHand)();
    if (how.fillBar) kit::SetProgressBar(1, 0.25f);
    eng::Ref<Lvl20CoverPlacement> self(this);
    // The done pointer is copied into the capture because how is a local that no longer exists
    // when this runs.
    tw::DelayedCall(this, kSettleTime, [self, done = how.done] {
        Lvl20CoverPlacement* p = self.Get();
        if (!p) return;
        if (Level20* l = p->thisLevel.Get(); l && done) (l->*done)();
        steps::StepKit::SetActive(p->Detect.Get(), false);
        steps::StepKit::SetActive(p->Target.Get(), true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
    if (!Clip.empty()) kit::PlaySfx(how.source, Clip, how.soundDelay);
    kit::MediumImpact();
}

void Lvl20CoverPlacement::Reflect(eng::TypeBuilder<Lvl20CoverPlacement>& t) {
    using P = Lvl20CoverPlacement;
    t.Field(ENG_FIELD(P, thisLevel), eng::Required)
        .Field(ENG_FIELD(P, Tool), eng::Required)
        .Field(ENG_FIELD(P, Detect), eng::Required)
        .Field(ENG_FIELD(P, Target), eng::Required)
        .Field(ENG_FIELD(P, Clip))
        .Field(ENG_FIELD(P, isPlaced))
        .Field(ENG_FIELD(P, isInsideCollider))
        .Method("PlaceItem", &P::PlaceItem);
}

Lvl20CoverPlacement::Differences Lvl20PlaceBag::How() const {
    return {.hideHand = &Level20::DisableHand, .done = &Level20::Step2ADone, .source = 2};
}

Lvl20CoverPlacement::Differences Lvl20PlaceWrap::How() const {
    return {.hideHand = &Level20::DisableHand_3, .done = &Level20::Step3Done, .fillBar = true, .source = 3,
            .soundDelay = kSettleTime};
}

}  // namespace shine
