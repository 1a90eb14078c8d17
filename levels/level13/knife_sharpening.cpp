/*
 * Lets the player sharpen a blade by swiping from side to side. Touching Detect locks the blade
 * and sends it to the first target; from then on OnFrame reads the pointer and turns accepted
 * swipes into moves between the two targets. SwipeEnd runs as a move lands and raises
 * sharpenProgress. CompleteSharpening returns the blade to its start, shows the shine, slides the
 * blade away and reports Step9Done. It is reached from the pointer's release, from SwipeEnd and
 * from the drag's mouse-up event, and isDone lets it through once.
 */
#include "levels/level13/knife_sharpening.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level13/level13.h"
#include "shell/vibration_manager.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

// Reflect below does not list these two, so they are tuned here. The threshold is in the units of
// the pointer position.
Lvl13SharpKnife::Lvl13SharpKnife() {
    requiredSwipes = 6;
    swipeThreshold = 50;
}

bool Lvl13SharpKnife::TargetsValid() const { return Target(0) && Target(1); }

void Lvl13SharpKnife::OnFirstFrame() {
    if (!TargetsValid())
        eng::log::Error(object().path() + " Lvl13SharpKnife: Targets needs two set entries (0: the placed pose and "
                        "left end, 1: the right end), has " + std::to_string(Targets.size()) +
                        "; swipes count without moving the blade");
    BasicDrag* tool = Tool.Get();
    if (!tool) {
        eng::log::Error("Tool is not assigned in the Inspector!");
        return;
    }
    tool->OnMouseUpEvent.Add(this, &Lvl13SharpKnife::CompleteSharpening);
    subscribed_ = true;
    eng::log::Info("Subscribed to OnMouseUpEvent");
}

void Lvl13SharpKnife::OnDestroy() {
    BasicDrag* tool = Tool.Get();
    // The flag is set only after a successful subscription, so a component destroyed before its
    // first frame, or one that had no tool then, removes nothing.
    if (!tool || !subscribed_) return;
    tool->OnMouseUpEvent.Remove(this, &Lvl13SharpKnife::CompleteSharpening);
    eng::log::Info("Unsubscribed from OnMouseUpEvent");
}

void Lvl13SharpKnife::OnTriggerEnter(eng::Collider2D& other) {
    if (!isPlaced && Detect && &other.object() == Detect.Get()) PlaceKnife();
}

void Lvl13SharpKnife::PlaceKnife() {
    if (isPlaced) return;
    isPlaced = true;
    if (BasicDrag* tool = Tool.Get()) {
        kit::LockPlacedItem(tool);
        eng::Object* blade = &tool->object();
        tw::KillTweens(blade);
        if (eng::Object* rest = Target(0)) {
            tw::Move(blade, rest->transform().position(), 0.5f);
            tw::Rotate(blade, rest->transform().eulerAngles(), 0.5f);
        }
    } else {
        eng::log::Error("Tool is not assigned, cannot place knife!");
    }
    kit::PlaySfx(2, PlaceClip);
    eng::Ref<Lvl13SharpKnife> self(this);
    // Waits out the 0.5 s move, so the hint changes from the hand to the swipe indication when the
    // blade has arrived.
    tw::DelayedCall(this, 0.5f, [self] {
        Lvl13SharpKnife* s = self.Get();
        if (!s) return;
        if (Level13* l = s->thisLevel.Get()) StepKit::SetActive(l->HandAnimStepN[9].Get(), false);
        StepKit::SetActive(s->Indication.Get(), true);
    });
}

void Lvl13SharpKnife::OnFrame() {
    if (isPlaced && !isDone) HandleMouseInput();
}

void Lvl13SharpKnife::HandleMouseInput() {
    const eng::Vec2 p = eng::Input::pointerPosition();
    // A swipe needs a press seen after placing. The press that dragged the blade here came
    // earlier, so the player must lift and press again before movement counts.
    if (eng::Input::pointerDown()) {
        inputStartPos = p;
        isSwiping = true;
        StepKit::SetActive(Indication.Get(), false);
    }
    if (eng::Input::pointerUp()) {
        isSwiping = false;
        // Forgetting the direction lets the next press start either way, even the same way as the
        // last stroke.
        swipeDirection = 0;
        // Progress can fill while the pointer is still held; SwipeEnd then leaves the finish to
        // this release.
        if (sharpenProgress >= 1) {
            CompleteSharpening();
            return;
        }
    }
    if (!eng::Input::pointerHeld() || !isSwiping || isSharpening) return;
    const float d = p.x - inputStartPos.x;
    if (std::fabs(d) <= swipeThreshold) return;
    const int direction = d > 0 ? 1 : -1;
    // Strokes must alternate while the pointer is held. Pressed at x = 300, it gives a right
    // stroke at 351 (51 > 50) and the origin becomes 351. Going on to 500 adds nothing and leaves
    // the origin there, so the next stroke comes when x falls below 301.
    if (swipeDirection != 0 && swipeDirection == direction) return;
    PerformSwipe(direction);
    swipeDirection = direction;
    inputStartPos = p;
}

void Lvl13SharpKnife::PerformSwipe(int direction) {
    if (isSharpening) return;
    // Held until the move lands, so that one stroke cannot interrupt another; SwipeEnd releases
    // it.
    isSharpening = true;
    BasicDrag* tool = Tool.Get();
    if (!tool) {
        isSharpening = false;
        return;
    }
    eng::Object* end = Target(direction <= 0 ? 0 : 1);
    if (!end) {  // reported at the first frame
        SwipeEnd();
        return;
    }
    eng::Object* blade = &tool->object();
    tw::KillTweens(blade);
    eng::Ref<Lvl13SharpKnife> self(this);
    tw::Move(blade, end->transform().position(), 0.2f).SetEase(tw::Ease::InOutQuad).OnComplete([self] {
        if (Lvl13SharpKnife* s = self.Get()) s->SwipeEnd();
    });
}

void Lvl13SharpKnife::SwipeEnd() {
    if (eng::ParticleSystem* fx = sparkVfx.Get()) fx->Play();
    if (sharpenProgress < 1) {
        // With six required swipes each adds about 0.167, so three fill half the bar. The cap
        // keeps rounding from passing 1.
        sharpenProgress = std::min(sharpenProgress + 1 / requiredSwipes, 1.0f);
        kit::SetProgressBar(sharpenProgress, 0.25f);
        if (GlowSR) StepKit::Fade(GlowSR, sharpenProgress, 0.15f);
    }
    const bool wasOn = toggleSfx;
    // The old value picks the sound, so the two clips take turns from stroke to stroke whatever
    // the direction.
    toggleSfx = !toggleSfx;
    kit::PlaySfx(2, wasOn ? knifeSwipeDown : knifeSwipeUp);
    if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
    isSharpening = false;
    // If the player let go during the last move, that release came before the progress was full
    // and no other will follow, so the finish has to start here.
    if (sharpenProgress >= 1 && !eng::Input::pointerHeld()) CompleteSharpening();
}

void Lvl13SharpKnife::CompleteSharpening() {
    if (isDone || !isPlaced) return;
    // Also stops OnFrame from reading swipes while the blade travels back.
    isDone = true;
    BasicDrag* tool = Tool.Get();
    if (!tool) return;
    eng::Object* blade = &tool->object();
    tw::KillTweens(blade);
    eng::Ref<Lvl13SharpKnife> self(this);
    tw::Move(blade, tool->startPos, 0.5f).OnComplete([self] {
        Lvl13SharpKnife* s = self.Get();
        if (!s) return;
        kit::PlaySfx(2, s->sharpeComplete);
        BasicDrag* t = s->Tool.Get();
        if (!t) return;
        tw::KillTweens(&t->object());
        Level13* l = s->thisLevel.Get();
        // The shine object belongs to the level, so without a level the sequence is reported and
        // ends here.
        if (!l) {
            steps::ReportUnsetLevel(*s, "thisLevel");
            return;
        }
        StepKit::SetActive(l->Shine_step9.Get(), true);
        // The delay leaves the shine in view before the blade goes. Step9Done comes about 0.5 +
        // 1.25 + 0.5 = 2.25 s after completion began.
        tw::LocalMoveX(&t->object(), -10, 0.5f).SetDelay(1.25f).OnComplete([self] {
            if (Lvl13SharpKnife* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level13::Step9Done);
        });
    });
}

void Lvl13SharpKnife::Reflect(eng::TypeBuilder<Lvl13SharpKnife>& t) {
    using C = Lvl13SharpKnife;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Targets), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, GlowSR))
        .Field(ENG_FIELD(C, PlaceClip))
        .Field(ENG_FIELD(C, knifeSwipeUp))
        .Field(ENG_FIELD(C, knifeSwipeDown))
        .Field(ENG_FIELD(C, sharpeComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isSharpening))
        .Field(ENG_FIELD(C, sharpenProgress))
        .Field(ENG_FIELD(C, inputStartPos))
        .Field(ENG_FIELD(C, isSwiping))
        .Field(ENG_FIELD(C, swipeDirection))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, sparkVfx))
        .Field(ENG_FIELD(C, toggleSfx));
}

}  // namespace shine
