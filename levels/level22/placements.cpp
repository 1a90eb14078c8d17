/*
 * Turns drags, trigger contacts and presses into one-shot placements: a part is locked, flown onto
 * its target and then swapped for it, after which OnComplete tells the level. The jack and saw go
 * in as soon as they touch their zone, while a tyre or plastic sheet needs contact first and then
 * a release. Taking a tyre off starts from a press and runs the motion the other way, away from
 * the car. Each path sets its flag before any motion starts, so repeated input cannot report
 * twice, and the delayed calls are timed to end after the tweens.
 */
#include "levels/level22/placements.h"

#include "engine/core/log.h"
#include "engine/render/animator.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
constexpr float kFly = 0.5f;

// The item locked for good, its motions stopped; null when there is none.
eng::Object* Lock(BasicDrag* tool) {
    if (!tool) return nullptr;
    kit::LockPlacedItem(tool);
    // Old tweens must go before the flight is started; killing them afterwards would stop the
    // flight too.
    tw::KillTweens(&tool->object());
    return &tool->object();
}

// Onto the target's pose (rotation too, unless told otherwise).
void FlyOnto(eng::Object* item, const eng::Object* target, bool rotate = true) {
    if (!item || !target) return;
    tw::Move(item, target->transform().position(), kFly);
    if (rotate) tw::Rotate(item, target->transform().eulerAngles(), kFly);
}

// The haptic fires at once even when the sound is delayed, and also when the clip is empty.
void SoundAndHaptic(int source, const eng::AssetRef& clip, float delay, bool haptic = true) {
    if (!clip.empty()) kit::PlaySfx(source, clip, delay);
    if (haptic) kit::MediumImpact();
}

void OutlineOff(BasicDrag* tool) {
    if (tool)
        if (auto* o = tool->object().GetComponent<OutlinePulse>()) o->DisableAnim();
}

// The jack and the saw: placed the moment they touch their zone.
template <class C> bool PlaceOnZone(C& c, const eng::Collider2D& other) {
    // The zone is matched by object, so any collider on the Detect object counts. An unset Detect
    // never matches.
    if (c.isPlaced || !c.Detect || &other.object() != c.Detect.Get()) return false;
    c.isPlaced = true;
    // A missing tool only skips the flight; the step still counts as placed and still completes.
    FlyOnto(Lock(c.Tool.Get()), c.Target.Get());
    return true;
}

template <class C> void AfterZone(C& c, bool showTarget) {
    // The component may be gone when the call fires, so it is held by reference and checked again.
    eng::Ref<C> self(&c);
    tw::DelayedCall(&c, kFly, [self, showTarget] {
        C* s = self.Get();
        if (!s) return;
        // Listeners run while the tool is still active and before the target is shown.
        s->OnComplete.Invoke();
        StepKit::SetActive(s->Detect.Get(), false);
        if (showTarget) StepKit::SetActive(s->Target.Get(), true);
        if (BasicDrag* t = s->Tool.Get()) t->object().SetActive(false);
    });
}
}  // namespace

// ---- Lvl22PlaceGlass ----

void Lvl22PlaceGlass::Reflect(eng::TypeBuilder<Lvl22PlaceGlass>& t) {
    t.Field(ENG_FIELD(Lvl22PlaceGlass, GlassHolder)).Method("PlaceGlass", &Lvl22PlaceGlass::PlaceGlass);
}

// ---- Lvl22PlaceJack ----

void Lvl22PlaceJack::OnTriggerEnter(eng::Collider2D& other) {
    if (!PlaceOnZone(*this, other)) return;
    AfterZone(*this, true);
    SoundAndHaptic(1, Clip, ClipDelay);
}

void Lvl22PlaceJack::Reflect(eng::TypeBuilder<Lvl22PlaceJack>& t) {
    using C = Lvl22PlaceJack;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, ClipDelay))
        .Field(ENG_FIELD(C, isPlaced));
}

// ---- Lvl22PlaceSaw ----

void Lvl22PlaceSaw::OnTriggerEnter(eng::Collider2D& other) {
    if (PlaceOnZone(*this, other)) AfterZone(*this, false);
}

void Lvl22PlaceSaw::Reflect(eng::TypeBuilder<Lvl22PlaceSaw>& t) {
    using C = Lvl22PlaceSaw;
    t.Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced));
}

// ---- Lvl22PlaceTyre ----

void Lvl22PlaceTyre::OnFirstFrame() {
    // Contact alone places nothing here; the release decides, using the state that Track keeps.
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl22PlaceTyre::PlaceTyre);
}

// Keeps the contact state for the release. Once placed, later enter and exit events are ignored,
// so the flight out of or into the area cannot change the flags or the drawing order.
void Lvl22PlaceTyre::Track(const eng::Collider2D& other, bool entered) {
    eng::SpriteRenderer* place = Target.Get();
    if (isPlaced || !place || &other.object() != &place->object()) return;
    isInsideCollider = entered;
    BasicDrag* tool = Tool.Get();
    if (!tool) return;
    tool->dontResetItIsInCollider = entered;
    // Leaving the area gives the tool back its starting order.
    if (changeOrderInArea)
        if (eng::SpriteRenderer* sr = tool->thisSR.Get()) sr->sortingOrder = entered ? newOrder : tool->startOrder;
}
void Lvl22PlaceTyre::OnTriggerEnter(eng::Collider2D& other) { Track(other, true); }
void Lvl22PlaceTyre::OnTriggerExit(eng::Collider2D& other) { Track(other, false); }

void Lvl22PlaceTyre::PlaceTyre() {
    // A release outside the target leaves everything untouched, so the player can try again.
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    eng::Object* item = Lock(Tool.Get());
    eng::SpriteRenderer* place = Target.Get();
    if (item && place) {
        if (isPlastic) {
            // The state is checked first, so an animator without it is left as it is.
            if (auto* a = item->GetComponent<eng::Animator>(); a && a->HasState("b")) a->Play("b");
        } else {
            // A wobble as it seats: forth and back, ending at its start angle.
            tw::LocalRotate(item, {0, 0, -15}, 0.1f).SetDelay(kFly).SetLoops(4, tw::LoopType::Yoyo);
        }
        // Rotation is left out because the wobble drives the angle of a tyre.
        FlyOnto(item, &place->object(), false);
    }
    // A tyre flies for 0.5, then wobbles for 4 x 0.1, ending at 0.9, just before the swap at 1.0.
    // A sheet has no wobble and swaps on landing.
    tw::DelayedCall(this, isPlastic ? kFly : 1.0f, [this] {
        OnComplete.Invoke();
        StepKit::SetEnabled(Target.Get(), true);
        if (BasicDrag* t = Tool.Get()) t->object().SetActive(false);
    });
    SoundAndHaptic(0, Clip, ClipDelay);
    OutlineOff(Tool.Get());
}

void Lvl22PlaceTyre::Reflect(eng::TypeBuilder<Lvl22PlaceTyre>& t) {
    using C = Lvl22PlaceTyre;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, changeOrderInArea))
        .Field(ENG_FIELD(C, newOrder))
        .Field(ENG_FIELD(C, isPlastic))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, ClipDelay))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceTyre", &C::PlaceTyre);
}

// ---- Lvl22RemoveTyre ----

void Lvl22RemoveTyre::OnPress() {
    // A press over the UI or during a pause does not set the flag, so a later press still works.
    if (isDone || kit::IsOverUI() || kit::IsPaused()) return;
    isDone = true;
    if (!Clip.empty()) kit::PlaySfx(3, Clip);
    if (eng::SpriteRenderer* tyre = Item.Get()) {
        eng::Object* o = &tyre->object();
        tw::KillTweens(o);
        eng::Ref<eng::SpriteRenderer> ref(tyre);
        const eng::Vec3 to = TargetPos;
        // Four yoyo loops are two full swings, so the tyre is back at its start angle before it
        // moves off.
        tw::LocalRotate(o, {0, 0, -15}, 0.1f).SetLoops(4, tw::LoopType::Yoyo).OnComplete([ref, to] {
            if (eng::SpriteRenderer* sr = ref.Get()) {
                sr->sortingOrder = 12;
                tw::MoveLocal(&sr->object(), to, 0.5f);
            }
        });
    }
    // The wobble takes 0.4 and the move 0.5, so completion at 1.01 comes after both. It is
    // reported even without an Item.
    tw::DelayedCall(this, 1.01f, [this] { OnComplete.Invoke(); });
}

void Lvl22RemoveTyre::Reflect(eng::TypeBuilder<Lvl22RemoveTyre>& t) {
    using C = Lvl22RemoveTyre;
    t.Field(ENG_FIELD(C, Item), eng::Required)
        .Field(ENG_FIELD(C, TargetPos))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isDone));
}

}  // namespace shine
