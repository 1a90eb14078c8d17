/*
 * Turns a touch by the tool's head into an index into the parallel mouse lists, then plays the hit
 * on that mouse with two timed follow-ups, the flip and the release for dragging. Each hit raises
 * a counter, and the one that brings it to the number of colliders closes the tool to more hits
 * and hooks its next release. That release runs the shutdown, which a second flag limits to one
 * run.
 */
#include "levels/level16/mouse_killer.h"

#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/movers.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

void Lvl16MouseKiller::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    for (size_t i = 0; i < MiceCols.size(); ++i) {
        eng::Collider2D* c = MiceCols[i].Get();
        if (!c || &c->object() != &other.object()) continue;
        other.SetEnabled(false);  // each mouse is hit once
        KillMouse(static_cast<int>(i));
        return;
    }
}

void Lvl16MouseKiller::KillMouse(int index) {
    if (isDone) return;
    ++count;
    // With three colliders the third hit makes count 3 and sets isDone. The tool is still in the
    // player's hand then, so the shutdown waits for the mouse-up event.
    if (count >= static_cast<int>(MiceCols.size())) {
        isDone = true;
        if (BasicDrag* d = ThisDrag.Get()) d->OnMouseUpEvent.Add(this, &Lvl16MouseKiller::DisableDrag);
    }
    const auto i = static_cast<size_t>(index);
    BasicDrag* mouse = i < AllMice.size() ? AllMice[i].Get() : nullptr;
    if (mouse) {
        eng::Object* obj = &mouse->object();
        if (auto* walk = obj->GetComponent<WaypointFollower>()) walk->MoveItem(false);
        // Running tweens end before the position is read, so that none of them pulls against the
        // jump. The target is 0.25 below the mouse in its parent's space, turned into a world
        // point when there is a parent.
        tw::KillTweens(obj);
        eng::Vec3 to = obj->transform().localPosition() - eng::Vec3{0, 0.25f, 0};
        if (eng::Object* parent = obj->parent()) to = parent->transform().TransformPoint(to);
        tw::Jump(obj, to, 1.5f, 1, 0.5f);
        eng::Ref<eng::Object> body(obj);
        // Half way through the 0.5 s hop, y scale becomes -1 and x and z stay as they are. The
        // mouse is looked up again through its handle because it may be gone by then.
        tw::DelayedCall(this, 0.25f, [body] {
            eng::Object* o = body.Get();
            if (!o) return;
            const eng::Vec3 s = o->transform().localScale();
            tw::Scale(o, {s.x, -1, s.z}, 0.01f);
        });
        eng::Ref<BasicDrag> m(mouse);
        eng::Ref<OutlinePulse> pulse = i < AllMicePulse.size() ? AllMicePulse[i] : eng::Ref<OutlinePulse>{};
        // 0.51 s is just past the end of the 0.5 s hop, so the mouse cannot be dragged while it is
        // still in the air.
        tw::DelayedCall(this, 0.51f, [m, pulse] {
            if (BasicDrag* d = m.Get()) {
                steps::StepKit::SetEnabled(d->thisCollider.Get() ? d->thisCollider.Get()
                                                                 : d->GetComponent<eng::Collider2D>(),
                                           true);
                d->canDrag = true;
            }
            if (OutlinePulse* p = pulse.Get()) {
                p->EnableAnim();
                if (auto* anim = p->object().GetComponent<eng::Animator>()) anim->SetEnabled(false);
            }
        });
    }
    // A missing clip or a failing sound is swallowed here, so the haptic tap below still happens.
    try {
        if (Clips.empty()) throw std::runtime_error("no hit clip");
        kit::PlaySfx(eng::Random::Global().Range(0, 2), Clips[0], 0);
    } catch (...) {
    }
    kit::MediumImpact();
}

// At the release after the last hit: the tool goes home and takes no more presses.
void Lvl16MouseKiller::DisableDrag() {
    if (oneTime) return;
    oneTime = true;
    BasicDrag* d = ThisDrag.Get();
    if (!d) return;
    // Collider, canDrag, isDragging and the component are all off before OnDragEnd runs, so no new
    // press can begin while the tool goes home.
    steps::StepKit::SetEnabled(d->thisCollider.Get() ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>(),
                               false);
    d->canDrag = false;
    d->isDragging = false;
    d->SetEnabled(false);
    d->OnDragEnd(true);
}

void Lvl16MouseKiller::Reflect(eng::TypeBuilder<Lvl16MouseKiller>& t) {
    using C = Lvl16MouseKiller;
    t.Field(ENG_FIELD(C, MiceCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, ThisDrag), eng::Required)
        .Field(ENG_FIELD(C, AllMice), eng::Required)
        .AlignedWith("MiceCols")
        .Field(ENG_FIELD(C, AllMicePulse))
        .AlignedWith("MiceCols")
        .Field(ENG_FIELD(C, Clips));
}

}  // namespace shine
