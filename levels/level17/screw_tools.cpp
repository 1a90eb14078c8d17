/*
 * Two screwdriver tools share one cycle here, written as templates over their equally named
 * fields. The tip's trigger picks currentTarget, the tool's mouse-up event runs PlacePart, and
 * Seat locks the tool and flies it onto the screw. When that motion ends, readyForUnscrew lets
 * OnFrame feed Turn until enough holding has added up, and CompleteUnscrew then plays the ending
 * and calls Release before OnComplete. From Seat to Release isPlaced stays true, which freezes the
 * selection and makes further releases do nothing. Delayed steps go through refs and check them
 * again, because the component or the screw may be gone by then.
 */
#include "levels/level17/screw_tools.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using eng::Vec3;
using steps::StepKit;

namespace {

// The screwdriver locked on a screw (no presses, no drag), or free again. Its home flight is left alone.
void SetToolFree(BasicDrag* tool, bool free) {
    if (!tool) return;
    tool->SetEnabled(free);
    // The collider named by the tool wins; one on the tool's own object is looked up only when
    // that ref is empty.
    if (eng::Collider2D* c = tool->thisCollider.Get()) c->SetEnabled(free);
    else if (auto* own = tool->GetComponent<eng::Collider2D>()) own->SetEnabled(free);
    tool->canDrag = free;
    // Locking also ends a drag still in progress. Freeing leaves the flag alone, so a new drag has
    // to begin by itself.
    if (!free) tool->isDragging = false;
}

// The screw under the tip: only a collider of one of the screws selects one. Anything else the tip brushes
// (another tool, a part of the unit) leaves the selection as it is.
template <class C> void Enter(C& c, const eng::Collider2D& other) {
    // Turn and CompleteUnscrew work on currentTarget, so it must not change while a screw is being
    // worked on.
    if (c.isPlaced) return;
    for (auto& t : c.Targets)
        if (t && t.Get() == &other.object()) {
            c.currentTarget = t;
            if (BasicDrag* tool = c.Tool.Get()) tool->dontResetItIsInCollider = true;
            return;
        }
}

// Only leaving the selected screw clears the selection. If the tip reaches screw B before it has
// left screw A, B is already selected and the late exit from A is ignored.
template <class C> void Exit(C& c, const eng::Collider2D& other) {
    if (c.isPlaced || !c.currentTarget || &other.object() != c.currentTarget.Get()) return;
    c.currentTarget = {};
    if (BasicDrag* tool = c.Tool.Get()) tool->dontResetItIsInCollider = false;
}

// The release on a screw: the screwdriver is locked and flies onto it (x, y + dy) over `duration`.
template <class C> eng::tween::Tween Seat(C& c, eng::Object* screw, float dy, float duration) {
    // Set before the colliders go off: should switching them off raise a trigger exit, Exit
    // returns early and currentTarget survives.
    c.isPlaced = true;
    // The previous screw left the progress at 1. Without this reset Turn would report the next
    // screw done on its first frame.
    c.unscrewProgress = 0;
    c.holdTimer = 0;
    // Release does not switch this collider back on, so a finished screw offers the tip nothing to
    // select.
    if (auto* col = screw->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
    BasicDrag* tool = c.Tool.Get();
    SetToolFree(tool, false);
    if (!tool) return {};
    // A flight still running, such as the one home, would pull the tool away from the screw.
    tw::KillTweens(&tool->object());
    const Vec3 p = screw->transform().position();
    return tw::Move(&tool->object(), {p.x, p.y + dy, 0}, duration);
}

// One frame of the hold while the screwdriver sits ready. `spin` is the screw's turn direction on screen
// (+1 counter-clockwise); `buzz` drives the haptic loop with the hold. Returns true when the screw is done.
template <class C> bool Turn(C& c, kit::PolledPress& press, float spin, bool buzz) {
    const kit::PolledPress::Frame f = press.Update();
    if (f.began) {
        c.isUnscrewing = true;
        if (eng::AudioSource* s = c.ScrewRemoveSource.Get()) s->Play();
        if (buzz) kit::SetVibrationLoop(true);
    }
    if (f.ended) {
        c.isUnscrewing = false;
        if (eng::AudioSource* s = c.ScrewRemoveSource.Get()) s->Stop();
        if (buzz) kit::SetVibrationLoop(false);
    }
    if (c.isUnscrewing) {
        const float dt = eng::Time::deltaTime();
        // The timer is kept between presses: 0.4 s of holding, a pause and another 0.6 s reach
        // totalHoldTime. At the default speed of 1440 degrees per second that makes four full
        // turns.
        c.holdTimer += dt;
        c.unscrewProgress = std::clamp(c.holdTimer / C::totalHoldTime, 0.0f, 1.0f);
        if (eng::Object* screw = c.currentTarget.Get()) screw->transform().Rotate({0, 0, spin * c.rotationSpeed * dt});
        c.flipTimer += dt;
        // Mirroring the sprite every 0.1 s makes the tool look as if it turns. The timer restarts
        // from zero, so a slow frame of 0.25 s gives one flip and the rest is dropped.
        if (c.flipTimer >= C::flipInterval) {
            if (eng::SpriteRenderer* r = c.toolSprite.Get()) r->flipX = !r->flipX;
            c.flipTimer = 0;
            if (buzz && c.isPlaced) kit::MediumImpact();
        }
    }
    if (c.unscrewProgress < 1) return false;
    // The last bit of progress comes while the finger is still down, and clearing this flag stops
    // OnFrame from calling Turn. No ended frame will arrive for this press, so the press, the
    // sound and the haptic loop are all stopped here.
    c.readyForUnscrew = false;
    c.isUnscrewing = false;
    press.Cancel();
    if (eng::AudioSource* s = c.ScrewRemoveSource.Get()) s->Stop();
    if (buzz) kit::SetVibrationLoop(false);
    return true;
}

// The screwdriver usable again and the screw let go; then OnComplete.
template <class C> void Release(C& c) {
    // Once isPlaced is false, Enter and PlacePart accept the next screw.
    c.currentTarget = {};
    c.isPlaced = false;
    BasicDrag* tool = c.Tool.Get();
    SetToolFree(tool, true);
    if (tool) tool->dontResetItIsInCollider = false;
}

}  // namespace

// ---- Lvl17PlaceItem: screws out ----

void Lvl17PlaceItem::OnFirstFrame() {
    if (BasicDrag* tool = Tool.Get()) tool->OnMouseUpEvent.Add(this, &Lvl17PlaceItem::PlacePart);
    StepKit::Pulse(outlines, true);
}

void Lvl17PlaceItem::OnTriggerEnter(eng::Collider2D& other) { Enter(*this, other); }
void Lvl17PlaceItem::OnTriggerExit(eng::Collider2D& other) { Exit(*this, other); }

// Runs on the tool's mouse-up; with no screw selected, or one already in work, it does nothing.
void Lvl17PlaceItem::PlacePart() {
    eng::Object* screw = currentTarget.Get();
    if (isPlaced || !screw) return;
    if (auto* o = screw->GetComponent<shine::OutlinePulse>()) o->DisableAnim();
    eng::Ref<Lvl17PlaceItem> self(this);
    // The tool stops 0.47 below the screw's position, so a screw at y 2 puts it at 1.53. Turning
    // is allowed only after this 0.085 s flight.
    Seat(*this, screw, -0.47f, 0.085f).OnComplete([self] {
        if (Lvl17PlaceItem* s = self.Get()) {
            s->readyForUnscrew = true;
            s->isUnscrewing = false;
        }
    });
    kit::MediumImpact();
}

void Lvl17PlaceItem::OnFrame() {
    if (!readyForUnscrew || !currentTarget) return;
    if (Turn(*this, press_, 1, true)) CompleteUnscrew();
}

// Timeline from the last turn: screw and tool drop for 0.5 s, then the screw slides to x 10 and is
// hidden at 1.0 s. Release and OnComplete come at 0.9 s, while the slide is still running.
void Lvl17PlaceItem::CompleteUnscrew() {
    eng::Object* screw = currentTarget.Get();
    if (!screw) return;
    if (auto* fx = screw->GetComponentInChildren<eng::ParticleSystem>()) fx->Play();
    // The turning stops at whatever angle the last frame reached, so the screw is set upright for
    // its new sprite.
    screw->transform().SetLocalEulerAngles({0, 0, 0});
    if (auto* r = screw->GetComponent<eng::SpriteRenderer>()) r->sprite = screwOpenSP;
    if (BasicDrag* tool = Tool.Get()) {
        eng::Object* t = &tool->object();
        tw::KillTweens(t);
        tw::MoveY(t, t->transform().position().y - 0.575f, 0.5f);
    }
    tw::KillTweens(screw);
    tw::MoveY(screw, screw->transform().position().y - 0.5f, 0.5f);
    eng::Ref<Lvl17PlaceItem> self(this);
    // The screw needs its own ref, since Release clears currentTarget before the slide has ended.
    eng::Ref<eng::Object> gone(screw);
    tw::DelayedCall(this, 0.5f, [self, gone] {
        Lvl17PlaceItem* s = self.Get();
        if (!s) return;
        if (eng::Object* g = gone.Get()) {
            tw::KillTweens(g);
            tw::MoveX(g, 10, 0.5f).OnComplete([gone] { StepKit::SetActive(gone.Get(), false); });
        }
        if (!s->WhooshClip.empty()) kit::PlaySfx(1, s->WhooshClip);
        tw::DelayedCall(s, 0.4f, [self] {
            Lvl17PlaceItem* s = self.Get();
            if (!s) return;
            Release(*s);
            for (auto& o : s->outlines)
                if (shine::OutlinePulse* p = o.Get(); p && p->object().activeInHierarchy()) p->EnableAnim();
            // Invoked once per screw, not once for all of them, so the receiver has to count.
            s->OnComplete.Invoke();
        });
    });
}

// rotationSpeed is registered and can be set from data, while totalHoldTime and flipInterval are
// compile-time constants.
void Lvl17PlaceItem::Reflect(eng::TypeBuilder<Lvl17PlaceItem>& t) {
    using C = Lvl17PlaceItem;
    t.Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Targets), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, ScrewRemoveSource))
        .Field("OutlinePulse", &C::outlines)
        .Field(ENG_FIELD(C, WhooshClip))
        .Field(ENG_FIELD(C, screwOpenSP))
        .Field(ENG_FIELD(C, toolSprite))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, readyForUnscrew))
        .Field(ENG_FIELD(C, isUnscrewing))
        .Field(ENG_FIELD(C, unscrewProgress))
        .Field(ENG_FIELD(C, holdTimer))
        .Field(ENG_FIELD(C, rotationSpeed))
        .Field(ENG_FIELD(C, flipTimer))
        .Method("PlacePart", &C::PlacePart)
        .Method("CompleteUnscrew", &C::CompleteUnscrew);
}

// ---- Level17_ScrewIn: screws back in ----

void Level17_ScrewIn::OnFirstFrame() {
    if (BasicDrag* tool = Tool.Get()) tool->OnMouseUpEvent.Add(this, &Level17_ScrewIn::PlacePart);
    // The hint outlines wait 1.2 s here, whereas the removing tool pulses them at once.
    tw::DelayedCall(this, 1.2f, [self = eng::Ref<Level17_ScrewIn>(this)] {
        if (Level17_ScrewIn* s = self.Get()) StepKit::Pulse(s->outlines, true);
    });
}

void Level17_ScrewIn::OnTriggerEnter(eng::Collider2D& other) { Enter(*this, other); }
void Level17_ScrewIn::OnTriggerExit(eng::Collider2D& other) { Exit(*this, other); }

// A release over a hole starts a 0.15 s flight, then a 0.5 s move of hole and tool, so holding
// counts from about 0.65 s on. The sprite changes in between, at about 0.3 s.
void Level17_ScrewIn::PlacePart() {
    eng::Object* hole = currentTarget.Get();
    if (isPlaced || !hole) return;
    kit::MediumImpact();
    eng::Ref<Level17_ScrewIn> self(this);
    eng::Ref<eng::Object> at(hole);
    Seat(*this, hole, -0.525f, 0.15f).OnComplete([self, at] {
        Level17_ScrewIn* s = self.Get();
        eng::Object* h = at.Get();
        if (!s || !h) return;
        tw::DelayedCall(s, 0.15f, [self, at] {
            Level17_ScrewIn* s = self.Get();
            eng::Object* h = at.Get();
            // With no sprite assigned, the hole keeps the one it has.
            if (!s || !h || s->screwOpenSP.empty()) return;
            if (auto* r = h->GetComponent<eng::SpriteRenderer>()) r->sprite = s->screwOpenSP;
        });
        if (auto* o = h->GetComponent<shine::OutlinePulse>()) o->DisableAnim();
        if (BasicDrag* tool = s->Tool.Get()) {
            eng::Object* t = &tool->object();
            // The tool rises 0.25 and the hole 0.19, which closes the gap from 0.525 to 0.465.
            // With the hole at y 1, the tool goes from 0.475 to 0.725 and the hole ends at 1.19.
            tw::MoveY(t, t->transform().position().y + 0.25f, 0.5f);
        }
        tw::KillTweens(h);
        tw::MoveY(h, h->transform().position().y + 0.19f, 0.5f).OnComplete([self] {
            Level17_ScrewIn* s = self.Get();
            if (!s) return;
            s->isUnscrewing = s->isHolding = false;
            s->unscrewProgress = s->holdTimer = 0;
            s->readyForUnscrew = true;
        });
    });
}

void Level17_ScrewIn::OnFrame() {
    if (!readyForUnscrew || !currentTarget) return;
    const bool done = Turn(*this, press_, -1, false);
    // Copied after Turn, so it is already false on the frame that finishes the screw.
    isHolding = isUnscrewing;
    if (done) CompleteUnscrew();
}

// The screw stays where it is; only its angle is reset. The two delays add up to 0.9 s, the same
// wait as for a removed screw, and isPlaced blocks a new placement until then.
void Level17_ScrewIn::CompleteUnscrew() {
    if (eng::Object* hole = currentTarget.Get()) hole->transform().SetLocalEulerAngles({0, 0, 0});
    eng::Ref<Level17_ScrewIn> self(this);
    tw::DelayedCall(this, 0.5f, [self] {
        if (Level17_ScrewIn* s = self.Get())
            tw::DelayedCall(s, 0.4f, [self] {
                Level17_ScrewIn* s = self.Get();
                if (!s) return;
                Release(*s);
                s->OnComplete.Invoke();
            });
    });
}

void Level17_ScrewIn::Reflect(eng::TypeBuilder<Level17_ScrewIn>& t) {
    using C = Level17_ScrewIn;
    t.Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, ScrewRemoveSource))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Targets), eng::Required)
        .MinCount(1)
        .Field("OutlinePulse", &C::outlines)
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, screwOpenSP))
        .Field(ENG_FIELD(C, toolSprite))
        .Field(ENG_FIELD(C, readyForUnscrew))
        .Field(ENG_FIELD(C, isHolding))
        .Field(ENG_FIELD(C, isUnscrewing))
        .Field(ENG_FIELD(C, unscrewProgress))
        .Field(ENG_FIELD(C, holdTimer))
        .Field(ENG_FIELD(C, rotationSpeed))
        .Field(ENG_FIELD(C, flipTimer))
        .Method("PlacePart", &C::PlacePart)
        .Method("CompleteUnscrew", &C::CompleteUnscrew);
}

void Level17_ScrewController::Reflect(eng::TypeBuilder<Level17_ScrewController>& t) {
    t.Field(ENG_FIELD(Level17_ScrewController, _animator)).Field(ENG_FIELD(Level17_ScrewController, target));
}

}  // namespace shine
