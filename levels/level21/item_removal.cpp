/*
 * Turns the release of a dragged item into a single throw, with its report following on a timer.
 * The drag's press and release events drive the two handlers, and isDone closes both once the
 * throw begins.
 */
#include "levels/level21/item_removal.h"

#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl21RemoveItem::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) {
        d->OnMouseDownEvent.Add(this, &Lvl21RemoveItem::DisableOutline);
        d->OnMouseUpEvent.Add(this, &Lvl21RemoveItem::RemoveTool);
    }
}

void Lvl21RemoveItem::DisableOutline() {
    if (isDone) return;
    OnTap.Invoke();
    if (OutlinePulse* o = Outline.Get()) o->DisableAnim();
}

void Lvl21RemoveItem::RemoveTool() {
    if (isDone) return;
    // Set first, so another release during the 0.5 s flight cannot start a second throw or a
    // second report.
    isDone = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        eng::Object* item = &tool->object();
        tw::KillTweens(item);  // the drag's own flight home
        // InBack eases slightly backwards before speeding off, and only x is animated.
        tw::MoveX(item, kThrowX, kThrowTime).SetEase(tw::Ease::InBack);
    }
    if (!Clip.empty()) kit::PlaySfx(eng::Random::Global().Range(0, 3), Clip, kSoundDelay);  // sources 0 to 2
    eng::Ref<Lvl21RemoveItem> self(this);
    // kReportDelay matches kThrowTime, both 0.5 s, so the report comes as the flight ends. It runs
    // even without a Tool, so whatever counts the items is not left waiting.
    tw::DelayedCall(this, kReportDelay, [self] {
        Lvl21RemoveItem* r = self.Get();
        if (!r) return;
        r->OnComplete.Invoke();
        // A listener of OnComplete may destroy this component, so the reference is checked again
        // before its object is switched off.
        if (Lvl21RemoveItem* still = self.Get()) still->object().SetActive(false);
    });
}

void Lvl21RemoveItem::Reflect(eng::TypeBuilder<Lvl21RemoveItem>& t) {
    using C = Lvl21RemoveItem;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Outline))
        .Field(ENG_FIELD(C, OnTap))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isDone))
        .Method("DisableOutline", &C::DisableOutline)
        .Method("RemoveTool", &C::RemoveTool);
}

}  // namespace shine
