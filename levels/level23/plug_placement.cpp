/*
 * Moves a tool onto its target when it is let go inside the detection zone. The trigger callbacks
 * pass isInsideCollider to TrackDropArea, and the tool's mouse-up event runs PlaceItem, which sets
 * isPlaced, starts the move and leaves the rest to a delayed call.
 */
#include "levels/level23/plug_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

void Lvl23PlacePlug::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl23PlacePlug::PlaceItem);
}

void Lvl23PlacePlug::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl23PlacePlug::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl23PlacePlug::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    eng::Object* item = tool ? &tool->object() : nullptr;
    if (item) {
        // A tween still running on the item would pull against the move started next.
        tw::KillTweens(item);
        if (eng::Object* target = Target.Get()) tw::Move(item, target->transform().position(), kDropTime);
        if (auto* outline = item->GetComponent<OutlinePulse>()) outline->DisableAnim();
    }
    if (!Clip.empty()) kit::PlaySfx(3, Clip);
    eng::Ref<Lvl23PlacePlug> self(this);
    // The delay equals the move's length, so the rest runs as the item lands. The component may be
    // gone by then, hence the test on self.
    tw::DelayedCall(this, kDropTime, [self] {
        Lvl23PlacePlug* p = self.Get();
        if (!p) return;
        // Listeners run before the target is shown and the tool hidden.
        p->OnComplete.Invoke();
        steps::StepKit::SetActive(p->Target.Get(), true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
}

void Lvl23PlacePlug::Reflect(eng::TypeBuilder<Lvl23PlacePlug>& t) {
    using C = Lvl23PlacePlug;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
