#include "levels/common/drop_place.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

namespace {
constexpr float kFly = 0.5f;

void Land(eng::Ref<eng::Component> self, eng::EditorEvent* onComplete, eng::Ref<eng::Object> target,
          eng::Ref<eng::Object> indication, eng::Ref<BasicDrag> tool, bool swap) {
    if (!self) return;
    if (onComplete && onComplete->BindingCount() + onComplete->ListenerCount() > 0) onComplete->Invoke();
    if (!swap) return;
    steps::StepKit::SetActive(target.Get(), true);
    steps::StepKit::SetActive(indication.Get(), false);
    if (BasicDrag* t = tool.Get()) t->object().SetActive(false);
}
}  // namespace

namespace drop {

void OnTrigger(const DropPlace& p, const DropRules& rules, const eng::Collider2D& other, bool entered) {
    if (*p.isPlaced || !p.detect || &other.object() != p.detect) return;
    if (rules.onTouch) {
        if (entered) Place(p, rules);
        return;
    }
    if (p.isInsideCollider) kit::TrackDropArea(other, p.detect, *p.isPlaced, entered, *p.isInsideCollider, p.tool);
}

bool Place(const DropPlace& p, const DropRules& rules) {
    if (*p.isPlaced) return false;
    if (!rules.onTouch && !(p.isInsideCollider && *p.isInsideCollider)) return false;
    *p.isPlaced = true;
    if (BasicDrag* tool = p.tool) {
        const bool barred = tool->isPlacedCannotMove;
        kit::LockPlacedItem(tool);
        if (!rules.barMoving) tool->isPlacedCannotMove = barred;
        tw::KillTweens(&tool->object());
        if (p.target) tw::Move(&tool->object(), p.target->transform().position(), kFly);
    }
    tw::DelayedCall(p.self, kFly,
                    [self = eng::Ref<eng::Component>(p.self), ev = p.onComplete, target = eng::Ref<eng::Object>(p.target),
                     hint = eng::Ref<eng::Object>(p.indication), tool = eng::Ref<BasicDrag>(p.tool),
                     swap = rules.swapOnLand] { Land(self, ev, target, hint, tool, swap); });
    try {
        if (p.clip && !p.clip->empty()) kit::PlaySfx(2, *p.clip, 0);
        kit::MediumImpact();
    } catch (...) {
    }
    return true;
}

}  // namespace drop

// ---- Lvl41PlaceLeg ----

DropPlace Lvl41PlaceLeg::Place() {
    return {this, Tool.Get(), Detect.Get(), Target.Get(), Indication.Get(), &Clip, &OnComplete, &isPlaced,
            &isInsideCollider};
}

void Lvl41PlaceLeg::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl41PlaceLeg::PlaceItem);
}
void Lvl41PlaceLeg::OnTriggerEnter(eng::Collider2D& other) { drop::OnTrigger(Place(), {}, other, true); }
void Lvl41PlaceLeg::OnTriggerExit(eng::Collider2D& other) { drop::OnTrigger(Place(), {}, other, false); }
void Lvl41PlaceLeg::PlaceItem() { drop::Place(Place(), {}); }

void Lvl41PlaceLeg::Reflect(eng::TypeBuilder<Lvl41PlaceLeg>& t) {
    using C = Lvl41PlaceLeg;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

void RegisterDropPlaceTypes() { eng::TypeRegistry::Instance().Register<Lvl41PlaceLeg>(); }

}  // namespace shine
