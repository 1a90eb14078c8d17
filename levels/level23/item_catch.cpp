/*
 * A touch runs straight through: IsTargetObject tests and catches the item, then PullObject moves
 * it with a tween tied to the item. The random offset, mode and speed are fixed when the pull
 * starts, so later changes to them miss a pull under way. GoalOf supplies the moving goal, and the
 * pull does nothing once the item or the net is gone.
 */
#include "levels/level23/item_catch.h"

#include <algorithm>
#include <memory>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

namespace tw = eng::tween;

void Level23_ItemCatch::OnTriggerEnter(eng::Collider2D& other) {
    if (IsTargetObject(&other.object())) PullObject(&other.object());
}

// Despite its name this changes a listed item, so call it only to catch. The disabled collider is
// what keeps the item from being caught twice, as the list is never shortened.
bool Level23_ItemCatch::IsTargetObject(eng::Object* item) {
    if (!item) return false;
    const bool listed = std::any_of(targetObjects.begin(), targetObjects.end(),
                                    [item](const eng::Ref<eng::Object>& o) { return o.Get() == item; });
    if (!listed) return false;
    if (auto* col = item->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
    if (auto* bob = item->GetComponent<tw::TweenComponent>()) {
        bob->Pause();
        bob->Kill();
        bob->SetEnabled(false);
    }
    if (auto* hint = item->GetComponentInChildren<OutlinePulse>(true)) hint->DisableAnim();
    OnHit.Invoke();
    return true;
}

// z stays the item's own, so the pull never shifts it in depth.
eng::Vec3 Level23_ItemCatch::GoalOf(const eng::Object& item, eng::Vec2 offset) const {
    const eng::Object* point = targetPoint.Get();
    const eng::Vec3 at = point ? point->transform().position() : transform().position();
    return {at.x + offset.x, at.y + offset.y, item.transform().position().z};
}

void Level23_ItemCatch::PullObject(eng::Object* item) {
    if (!item) return;
    auto& rng = eng::Random::Global();
    // Each axis is drawn separately, so the spread is a square: radius 1 can put an item near (1,
    // 1), about 1.41 from the catch point.
    const eng::Vec2 offset{rng.Range(-radius, radius), rng.Range(-radius, radius)};
    item->SetParent(&object(), true);
    tw::KillTweens(item);

    eng::Ref<eng::Object> ref(item);
    eng::Ref<Level23_ItemCatch> self(this);
    auto f = std::make_shared<float>(0.0f);
    const bool bySpeed = isSPeedBased;
    const float speed = moveSpeed;
    tw::To(item, [f] { return *f; }, [f, ref, self, offset, bySpeed, speed](float v) {
        *f = v;
        eng::Object* it = ref.Get();
        const Level23_ItemCatch* c = self.Get();
        if (!it || !c) return;
        const eng::Vec3 from = it->transform().position(), goal = c->GoalOf(*it, offset);
        if (bySpeed) {
            const eng::Vec3 d = goal - from;
            const float step = speed * eng::Time::deltaTime(), left = d.Length();
            // At speed 5 and a 0.02 s frame the step is 0.1, a quarter of the way with 0.4 left.
            // Within one step the item snaps to the goal, so a zero distance is never divided by.
            it->transform().SetPosition(left <= step || left <= 0 ? goal : from + d * (step / left));
        } else {
            const float t = std::clamp(v, 0.0f, 1.0f);
            // The share is of what remains: 4 units away, t 0.25 moves 1 and leaves 3, then t 0.5
            // moves 1.5.
            it->transform().SetPosition(from + (goal - from) * t);
        }
    }, 1.0f, moveSpeed);
    if (!Clip.empty()) kit::PlaySfx(eng::Random::Global().Range(0, 4), Clip);
}

void Level23_ItemCatch::Reflect(eng::TypeBuilder<Level23_ItemCatch>& t) {
    using C = Level23_ItemCatch;
    t.Field(ENG_FIELD(C, targetPoint), eng::Required)
        .Field(ENG_FIELD(C, radius))
        .Field(ENG_FIELD(C, moveSpeed))
        .Field(ENG_FIELD(C, targetObjects), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, isSPeedBased))
        .Field(ENG_FIELD(C, OnHit))
        .Field(ENG_FIELD(C, Clip))
        .Range("radius", 0, 100)
        .Range("moveSpeed", 0.01, 1000);
}

}  // namespace shine
