/*
 * Takes a tool out of the player's hand when it touches a listed spot and passes the drag to a
 * proxy. OnTriggerEnter finds the spot's index, StartAnim notes the press, cuts the tool's input
 * and tweens it into place, and HandOver swaps tool for animation once that time is up.
 * TakeOverWhenStarted also serves the way back, from proxy to tool.
 */
#include "levels/level18/gum_remover.h"

#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
constexpr float kParkTime = 0.5f;

eng::Routine TakeOver(eng::Ref<BasicDrag> drag, uint64_t press) {
    co_await eng::NextFrame();
    // Input switched off meanwhile (the step ended) takes no drag.
    BasicDrag* d = drag.Get();
    if (d && d->canDrag && d->isActiveAndEnabled()) d->TakeOverDrag(press);
}
}  // namespace

void gum::TakeOverWhenStarted(BasicDrag* drag, uint64_t press) {
    // Callers pass 0 when nothing was being dragged, so there is no press to carry over.
    if (!drag || press == 0) return;
    eng::StartRoutine(drag, TakeOver(eng::Ref<BasicDrag>(drag), press));
}

void Lvl18GumRemover::Reflect(eng::TypeBuilder<Lvl18GumRemover>& t) {
    using C = Lvl18GumRemover;
    t.Field(ENG_FIELD(C, thisTool), eng::Required)
        .Field(ENG_FIELD(C, GumInput), eng::Required)
        .Field(ENG_FIELD(C, Detect))
        .MinCount(1)
        .Field(ENG_FIELD(C, Anims))
        .AlignedWith("Detect")
        .Field(ENG_FIELD(C, InnerTools))
        .AlignedWith("Detect")
        .Method("StartAnim", &C::StartAnim);
}

void Lvl18GumRemover::OnTriggerEnter(eng::Collider2D& other) {
    for (size_t i = 0; i < Detect.size(); ++i) {
        if (Detect[i].Get() != &other.object()) continue;
        // The spot's collider goes off at once, so a further contact cannot start it again.
        other.SetEnabled(false);
        StartAnim(static_cast<int>(i));
        return;
    }
}

void Lvl18GumRemover::StartAnim(int index) {
    const auto i = static_cast<size_t>(index);
    BasicDrag* tool = thisTool.Get();
    // HandOver indexes Detect and Anims unchecked on the strength of this test. With lists of 4, 4
    // and 3 entries, index 3 is turned away here.
    if (index < 0 || i >= Detect.size() || i >= Anims.size() || i >= InnerTools.size() || !tool) return;
    // Must be read before isDragging is cleared below, or the press would come out as 0.
    const uint64_t press = tool->isDragging ? eng::Input::pressId() : 0;
    StepKit::SetEnabled(tool->thisCollider.Get(), false);
    tool->canDrag = false;
    tool->SetEnabled(false);
    tool->isDragging = false;
    eng::Object& obj = tool->object();
    tw::KillTweens(&obj);
    if (eng::Object* inner = InnerTools[i].Get()) {
        tw::Rotate(&obj, inner->transform().eulerAngles(), kParkTime);
        tw::Move(&obj, inner->transform().position(), kParkTime);
    }
    // The same time as the two tweens, so the swap falls as the tool reaches its pose.
    tw::DelayedCall(this, kParkTime, [this, index, press] { HandOver(index, press); });
}

void Lvl18GumRemover::HandOver(int index, uint64_t press) {
    const auto i = static_cast<size_t>(index);
    StepKit::SetActive(Detect[i].Get(), false);
    if (eng::Animator* a = Anims[i].Get()) a->object().SetActive(true);
    if (BasicDrag* proxy = GumInput.Get()) {
        // Activated before the hand-over, since the waiting routine gives up on an inactive drag.
        proxy->object().SetActive(true);
        gum::TakeOverWhenStarted(proxy, press);
    }
    kit::MediumImpact();
    if (BasicDrag* tool = thisTool.Get()) tool->object().SetActive(false);
}

}  // namespace shine
