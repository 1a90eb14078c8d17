/*
 * Turns a release inside the drop zone into a one-time placement. Trigger events keep
 * isInsideCollider current, the drag's release calls the virtual Released, and Lock decides
 * whether that release counts. After that each kind starts its flight and queues its later stages
 * as delayed calls on the component, so the stages run by the clock and not by the end of the
 * flight. OnCompelete is raised from the last of those stages.
 */
#include "levels/level27/placements.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

// ---- the common part ----

void Lvl27Placement::OnFirstFrame() {
    // One handler serves the three kinds, since Released is virtual and leads to the subclass's
    // own placing method.
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add({this, "place"}, [this] { Released(); }, this);
}

void Lvl27Placement::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl27Placement::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

// Callers must return at once on false. isPlaced is set before anything else happens, so a second
// release cannot start the flight or queue the stages again.
bool Lvl27Placement::Lock() {
    if (isPlaced || !isInsideCollider) return false;
    isPlaced = true;
    kit::LockPlacedItem(Tool.Get());
    return true;
}

void Lvl27Placement::PlayClip() const {
    if (Clip.empty()) return;
    try {
        // Sound errors are caught and logged here, so they never reach the release handler that
        // called.
        kit::PlaySfx(eng::Random::Global().Range(0, 3), Clip, 0);
    } catch (const std::exception& e) {
        eng::log::Warning(object().path() + ": placement sound failed: " + e.what());
    }
}

// C must be the real class of this object, because the pointer is cast down unchecked. The weak
// reference is looked up again when the delay ends. The body lives in this source file, so a
// subclass defined elsewhere could not use it as it stands.
template <class C> void Lvl27Placement::Later(float delay, void (C::*fn)()) {
    tw::DelayedCall(this, delay, [self = eng::Ref<C>(static_cast<C*>(this)), fn] {
        if (C* c = self.Get()) (c->*fn)();
    });
}

void Lvl27Placement::Reflect(eng::TypeBuilder<Lvl27Placement>& t) {
    using C = Lvl27Placement;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, OnCompelete))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider));
}

// ---- the sand bag ----

void Lvl27PlaceSandbag::PlaceBowl() {
    if (!Lock()) return;
    BasicDrag* tool = Tool.Get();
    eng::Object* target = Target.Get();
    if (tool && target) {
        eng::Object* item = &tool->object();
        tw::KillTweens(item);
        tw::RotateTo(item, target->transform().rotation(), kFly);
        // Turn and move both take 0.5 s, so the bag rests in place for 0.1 s before the swap at
        // 0.6 s.
        tw::Move(item, target->transform().position(), kFly);
    }
    // Queued outside the check above, so the step is still reported when there is nothing to fly.
    Later(kSwap, &Lvl27PlaceSandbag::Settled);
    PlayClip();
}

void Lvl27PlaceSandbag::Settled() {
    // Both switches happen in the same call, so no frame shows the place empty.
    if (eng::Object* t = Target.Get()) t->SetActive(true);
    if (BasicDrag* d = Tool.Get()) d->object().SetActive(false);
    OnCompelete.Invoke();
}

void Lvl27PlaceSandbag::Reflect(eng::TypeBuilder<Lvl27PlaceSandbag>& t) {
    t.Field(ENG_FIELD(Lvl27PlaceSandbag, Target), eng::Required).Method("PlaceBowl", &Lvl27PlaceSandbag::PlaceBowl);
}

// ---- the fish bowl ----

void Lvl27PlaceFish::PlaceBowl() {
    if (!Lock()) return;
    BasicDrag* tool = Tool.Get();
    if (tool)
        if (eng::Object* target = Target.Get()) {
            eng::Object* item = &tool->object();
            tw::KillTweens(item);
            tw::Move(item, target->transform().position(), kFly);
        }
    // The bar takes 2 s and so is full well before the fish appear.
    kit::SetProgressBar(1, kBarFill);
    Later(kSwap, &Lvl27PlaceFish::Poured);
    PlayClip();
}

void Lvl27PlaceFish::Poured() {
    if (eng::Object* a = Anim.Get()) a->SetActive(true);
    if (BasicDrag* d = Tool.Get()) d->object().SetActive(false);
    // Counted from the pour and not from the release, so changing kSwap shifts the fish by the
    // same amount.
    Later(kFishAfter, &Lvl27PlaceFish::FishIn);
}

void Lvl27PlaceFish::FishIn() {
    for (auto& o : FishDisable)
        if (eng::Object* x = o.Get()) x->SetActive(false);
    for (auto& o : FishEnable)
        if (eng::Object* x = o.Get()) x->SetActive(true);
    OnCompelete.Invoke();
}

void Lvl27PlaceFish::Reflect(eng::TypeBuilder<Lvl27PlaceFish>& t) {
    using C = Lvl27PlaceFish;
    t.Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Anim), eng::Required)
        .Field(ENG_FIELD(C, FishEnable))
        .Field(ENG_FIELD(C, FishDisable))
        .Method("PlaceBowl", &C::PlaceBowl);
}

// ---- the tray of pieces ----

void Lvl27PlaceItems::PlacePart() {
    if (!Lock()) return;
    eng::Object* holder = ChildHolder.Get();
    // The lists are aligned at load; a piece without a place is left where it is.
    const size_t n = std::min(Childs.size(), ChildTargets.size());
    // With 5 pieces and 4 places, n is 4 and the fifth piece gets no flight.
    for (size_t i = 0; i < n; ++i) {
        eng::SpriteRenderer* piece = Childs[i].Get();
        eng::SpriteRenderer* place = ChildTargets[i].Get();
        if (!piece || !place) continue;
        // The piece takes its place's drawing order before it sets off, so the later swap does not
        // change what overlaps what.
        piece->sortingOrder = place->sortingOrder;
        eng::Object* o = &piece->object();
        // The new parent is set before the move starts, so the flight does not depend on the tray
        // the piece was carried by.
        if (holder) o->SetParent(holder, true);
        tw::KillTweens(o);
        tw::Move(o, place->object().transform().position(), kFly);
    }
    // At 0.3 s the pieces are still on their 0.5 s flight, so the sand changes underneath them.
    Later(kSandAfter, &Lvl27PlaceItems::NewSand);
    Later(kSwap, &Lvl27PlaceItems::Arranged);
    PlayClip();
}

void Lvl27PlaceItems::NewSand() {
    if (eng::SpriteRenderer* sr = SandSr.Get()) sr->sprite = SandSpriteNew;
}

void Lvl27PlaceItems::Arranged() {
    // Runs over the full lists and not just the matched pairs, so a piece that never flew is
    // hidden here too.
    for (auto& c : Childs)
        if (eng::SpriteRenderer* sr = c.Get()) sr->object().SetActive(false);
    for (auto& c : ChildTargets)
        if (eng::SpriteRenderer* sr = c.Get()) sr->SetEnabled(true);
    OnCompelete.Invoke();
    kit::SetProgressBar(1, 0.25f);
}

void Lvl27PlaceItems::Reflect(eng::TypeBuilder<Lvl27PlaceItems>& t) {
    using C = Lvl27PlaceItems;
    t.Field(ENG_FIELD(C, Childs), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, ChildTargets), eng::Required)
        .AlignedWith("Childs")
        .Field(ENG_FIELD(C, ChildHolder), eng::Required)
        .Field(ENG_FIELD(C, SandSr), eng::Required)
        .Field(ENG_FIELD(C, SandSpriteNew), eng::Required)
        .Method("PlacePart", &C::PlacePart);
}

}  // namespace shine
