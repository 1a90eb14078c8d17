/*
 * Runs an item's drag from pick-up to release, in one of two modes chosen by dragByDelta. Press
 * mode starts and ends in the OnPress and OnRelease hooks, while delta mode polls the pointer in
 * OnFrame; both then move the item in OnFrame and finish in OnDragEnd. The first pick-up saves the
 * home position and scale that later returns rely on. A routine beside the frame loop samples the
 * position at intervals to tell a moving item from one held still. Setting canDrag false or
 * isPlacedCannotMove true stops the frame work and new pick-ups.
 */
#include "kit/basic_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_core_shared.h"

namespace shine {

namespace et = eng::tween;
using eng::Vec3;

namespace {
constexpr float kPickTweenTime = 0.25f;
constexpr float kFarAway = 100;
// Share of the remaining distance covered per second of frame time, before clamping: a frame of
// 0.02 s closes 0.4 of the gap.
constexpr float kFollowRate = 20;
}  // namespace

void BasicDrag::Reflect(eng::TypeBuilder<BasicDrag>& t) {
    t.Field(ENG_FIELD(BasicDrag, canDrag))
        .Field(ENG_FIELD(BasicDrag, dragByDelta))
        .Field(ENG_FIELD(BasicDrag, isDragging))
        .Field(ENG_FIELD(BasicDrag, moveWithPointer))
        .Field(ENG_FIELD(BasicDrag, canReturn))
        .Field(ENG_FIELD(BasicDrag, returnTime))
        .Field(ENG_FIELD(BasicDrag, Tool_Offset))
        .Field(ENG_FIELD(BasicDrag, canScaleIncrease))
        .Field(ENG_FIELD(BasicDrag, Self_ScaleNew))
        .Field(ENG_FIELD(BasicDrag, canRotateOnPick))
        .Field(ENG_FIELD(BasicDrag, startRot))
        .Field(ENG_FIELD(BasicDrag, newRot))
        .Field(ENG_FIELD(BasicDrag, childSprite))
        .Field(ENG_FIELD(BasicDrag, ToolSelectClip))
        .Field(ENG_FIELD(BasicDrag, ToolLoopClip))
        .Field(ENG_FIELD(BasicDrag, thisParticles))
        .Field(ENG_FIELD(BasicDrag, onDragparticle))
        .Field(ENG_FIELD(BasicDrag, dragParticles))
        .Field(ENG_FIELD(BasicDrag, anim))
        .Field(ENG_FIELD(BasicDrag, startPos))
        .Field(ENG_FIELD(BasicDrag, startScale))
        .Field(ENG_FIELD(BasicDrag, Vibration))
        .Field(ENG_FIELD(BasicDrag, isPlacedCannotMove))
        .Field(ENG_FIELD(BasicDrag, isObjectMovingWhileDragging))
        .Field(ENG_FIELD(BasicDrag, offset))
        .Field(ENG_FIELD(BasicDrag, previousPosition))
        .Field(ENG_FIELD(BasicDrag, cachedMousePosition))
        .Field(ENG_FIELD(BasicDrag, lastMouseWorldPosition))
        .Field(ENG_FIELD(BasicDrag, thisCamera))
        .Field(ENG_FIELD(BasicDrag, dragThreshold))
        .Field(ENG_FIELD(BasicDrag, saveStartTransform))
        .Field(ENG_FIELD(BasicDrag, ClampX_L))
        .Field(ENG_FIELD(BasicDrag, ClampX_H))
        .Field(ENG_FIELD(BasicDrag, ClampY_L))
        .Field(ENG_FIELD(BasicDrag, ClampY_H))
        .Field(ENG_FIELD(BasicDrag, startOrder))
        .Field(ENG_FIELD(BasicDrag, dontResetItIsInCollider))
        .Field(ENG_FIELD(BasicDrag, thisCollider))
        .Field(ENG_FIELD(BasicDrag, thisSR))
        .Field(ENG_FIELD(BasicDrag, dragStartPosition))
        .Field(ENG_FIELD(BasicDrag, swipeThreshold))
        .Field(ENG_FIELD(BasicDrag, tempPos))
        .Method("OnDragEnd", &BasicDrag::OnDragEnd)
        .Method("StopTheDrag", &BasicDrag::StopTheDrag);
}

// ---- lifecycle --------------------------------------------------------------------------------------

void BasicDrag::OnEnable() { co = eng::StartRoutine(this, MovingTest()); }

void BasicDrag::OnDisable() {
    eng::StopRoutine(co);
    co = {};
}

// Taken at creation, so a level can switch the collider on, or write startRot, before the first frame.
void BasicDrag::OnCreate() {
    thisCollider = GetComponent<eng::Collider2D>();
    thisSR = GetComponent<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* sr = thisSR.Get()) startOrder = sr->sortingOrder;
    startRot = transform().eulerAngles();
}

void BasicDrag::OnFirstFrame() {
    thisCamera = eng::Camera::main();
    isPlacedCannotMove = false;
    // A drag flag set before the first frame does not survive it.
    ClearDragState();
    // Parts added after the drag itself (in code) are found now; what creation took is kept.
    if (!thisCollider) thisCollider = GetComponent<eng::Collider2D>();
    if (!thisSR) {
        thisSR = GetComponent<eng::SpriteRenderer>();
        if (eng::SpriteRenderer* sr = thisSR.Get()) startOrder = sr->sortingOrder;
    }
    FreezeAnimator();
}

eng::Routine BasicDrag::MovingTest() {
    previousPosition = transform().position();
    for (;;) {
        co_await eng::WaitSeconds(waitTemp);
        const Vec3 p = transform().position();
        // Compares positions one pause apart, so with the defaults of 0.02 and 0.1 s the item must
        // average more than 0.2 units per second to count as moving. The result can be one pause
        // old when others read it.
        isObjectMovingWhileDragging = isDragging && (p - previousPosition).Length() > dragThreshold;
        if (eng::ParticleSystem* ps = dragParticles.Get())
            ps->SetEmission(onDragparticle ? isObjectMovingWhileDragging : isDragging);
        previousPosition = p;
    }
}

// ---- helpers ----------------------------------------------------------------------------------------

void BasicDrag::ClearDragState() {
    isDragging = false;
    offset = {};
    cachedMousePosition = {};
}

void BasicDrag::SaveStartTransform() {
    // Home is taken once. Later pick-ups keep it even if the item was dropped elsewhere, and a
    // pick-up during a return does not save a halfway position or a half-changed scale.
    if (saveStartTransform) return;
    startPos = transform().position();
    startScale = transform().localScale();
    saveStartTransform = true;
}

void BasicDrag::LiftSorting() {
    // The body goes to 500 and the children to 501, 502 and so on, so children keep their list
    // order above the body.
    if (eng::SpriteRenderer* sr = thisSR.Get()) sr->sortingOrder = kHeldOrder;
    for (size_t i = 0; i < childSprite.size(); ++i)
        if (eng::SpriteRenderer* c = childSprite[i].Get()) c->sortingOrder = kHeldOrder + 1 + static_cast<int>(i);
}

void BasicDrag::RestoreSorting() {
    if (eng::SpriteRenderer* sr = thisSR.Get()) sr->sortingOrder = startOrder;
    for (auto& ref : childSprite)
        if (eng::SpriteRenderer* c = ref.Get()) c->sortingOrder = startOrder + 1;
}

void BasicDrag::PickTweens() {
    // A return home may still be running when the item is caught again; left alive, it would pull
    // against the finger.
    et::KillTweens(&object());
    if (canScaleIncrease) et::Scale(&object(), Self_ScaleNew, kPickTweenTime);
    if (canRotateOnPick) et::LocalRotate(&object(), newRot, kPickTweenTime);
}

void BasicDrag::RaisePick() {
    ProgStartEvent.Raise();
    OnMouseDownEvent.Raise();
}

void BasicDrag::PlayPickSounds() {
    if (!ToolSelectClip.empty()) kitcore::PlayAnySfx(0, ToolSelectClip, 0);
    if (eng::AudioSource* loop = ToolLoopClip.Get()) loop->Play();
}

void BasicDrag::StartVibrationLoop() { kitcore::StartVibrationLoop(); }
void BasicDrag::StopVibrationLoop() { kitcore::StopVibrationLoop(); }

Vec3 BasicDrag::FingerWorld() const {
    const eng::Vec2 s = eng::Input::pointerPosition();
    eng::Camera* cam = thisCamera.Get();
    // The cached camera is set on the first frame and may be gone later, so the main camera stands
    // in. With no camera at all the raw screen position is returned.
    if (!cam) cam = eng::Camera::main();
    if (!cam) return {s.x, s.y, 0};
    return cam->ScreenToWorldPoint({s.x, s.y, 0});
}

// std::clamp is undefined when its low bound exceeds its high one, so the pair is sorted first and
// limits entered in reverse still work.
float BasicDrag::ClampX(float x) const { return std::clamp(x, std::min(ClampX_L, ClampX_H), std::max(ClampX_L, ClampX_H)); }
float BasicDrag::ClampY(float y) const { return std::clamp(y, std::min(ClampY_L, ClampY_H), std::max(ClampY_L, ClampY_H)); }

void BasicDrag::FreezeAnimator() {
    eng::Animator* a = anim.Get();
    if (!a) return;
    // Rewinds to the first pose and applies it before disabling, so the item rests on that pose
    // rather than wherever the drag stopped. OnFrame repeats this on every idle frame.
    if (!a->currentState().empty()) a->Play(a->currentState(), 0, 0.0f);
    a->Update(0);
    a->SetEnabled(false);
}

// ---- press mode -------------------------------------------------------------------------------------

void BasicDrag::OnPress() {
    if (kitcore::IsOverUI() || dragByDelta || kitcore::IsPaused() || isPlacedCannotMove) return;
    // An item that cannot be dragged still reports the press, but only after the interface, pause
    // and placed tests have passed.
    if (!canDrag) {
        OnMouseDownEventIndependentFromCanDrag.Raise();
        return;
    }
    // Must come before PickTweens, which may start changing the scale that is saved here as the
    // one to return to.
    SaveStartTransform();
    LiftSorting();
    ClearDragState();
    isDragging = true;
    cachedMousePosition = FingerWorld();
    // Keeps the grabbed point under the finger: an item at x 1.5 pressed at x 1.2 gets an offset
    // of 0.3, which OnFrame adds to each finger position.
    offset = transform().position() - cachedMousePosition;
    PickTweens();
    dragStartPosition = transform().position();
    RaisePick();
    PlayPickSounds();
    if (eng::ParticleSystem* ps = thisParticles.Get()) ps->Play();
    kitcore::MediumImpact();
    if (Vibration) StartVibrationLoop();
}

void BasicDrag::OnRelease() {
    if (dragByDelta) return;
    // Comes before the tests below, so a buzz started at pick-up still ends if the item was
    // placed, switched off or paused while held.
    if (Vibration) StopVibrationLoop();
    if (kitcore::IsPaused() || isPlacedCannotMove || !canDrag) return;
    // isDragging is not consulted: a release after a refused press still ends the drag.
    OnDragEnd(false);
    if (eng::ParticleSystem* ps = thisParticles.Get()) ps->Stop();
}

// ---- delta mode and the drag --------------------------------------------------------------------------

void BasicDrag::DeltaPickUp(Vec3 finger) {
    SaveStartTransform();
    LiftSorting();
    ClearDragState();
    isDragging = true;
    // Starting point for the first motion difference; a stale value would make the item jump by
    // the distance between two presses.
    lastMouseWorldPosition = finger;
    // Depth comes from the saved home, so SaveStartTransform has to run first.
    if (moveWithPointer)
        transform().SetPosition({finger.x + Tool_Offset.x, finger.y + Tool_Offset.y, startPos.z});
    PickTweens();
    RaisePick();
    PlayPickSounds();
}

void BasicDrag::OnFrame() {
    if (!canDrag || isPlacedCannotMove) return;

    if (dragByDelta) {
        if (eng::Input::pointerDown()) {
            if (kitcore::IsOverUI()) return;
            if (eng::ParticleSystem* ps = thisParticles.Get()) ps->Play();
            // Keeps the place before the item jumps to the finger, so the next sample of
            // MovingTest counts that jump as movement.
            if (moveWithPointer) previousPosition = transform().position();
            DeltaPickUp(FingerWorld());
            if (Vibration) StartVibrationLoop();
        }
        // Tested separately from the press above, so a press and lift seen in the same frame picks
        // up and releases in one pass.
        if (eng::Input::pointerUp() && isDragging) {
            if (eng::ParticleSystem* ps = thisParticles.Get()) ps->Stop();
            if (Vibration) StopVibrationLoop();
            OnDragEnd(false);
        }
        // A release handler may have switched the input off or placed the item.
        if (!canDrag || isPlacedCannotMove) return;
    }

    if (isDragging) {
        const Vec3 f = FingerWorld();
        const Vec3 p = transform().position();
        if (!dragByDelta) {
            tempPos = {ClampX(f.x + offset.x + Tool_Offset.x), ClampY(f.y + offset.y + Tool_Offset.y), startPos.z};
            // The cap at 1 keeps a slow frame from overshooting: 0.1 s would give 2, which becomes
            // 1 and lands exactly on the target.
            const float k = std::clamp(kFollowRate * eng::Time::deltaTime(), 0.0f, 1.0f);
            transform().SetPosition(p + (tempPos - p) * k);
        } else if (moveWithPointer) {
            tempPos = {ClampX(f.x + Tool_Offset.x), ClampY(f.y + Tool_Offset.y), startPos.z};
            transform().SetPosition(tempPos);
        } else {
            // Adds the finger's motion to the clamped position, so travel past the edge is
            // dropped. With a limit of 2.5, an item at 2.4 moved by 0.3 stops at 2.5, and moving
            // back 0.1 brings it to 2.4 at once.
            tempPos = {ClampX(p.x + f.x - lastMouseWorldPosition.x), ClampY(p.y + f.y - lastMouseWorldPosition.y),
                       startPos.z};
            transform().SetPosition(tempPos);
            lastMouseWorldPosition = f;
        }
        // The animation runs only during a drag; the idle branch below freezes it again.
        if (eng::Animator* a = anim.Get()) a->SetEnabled(true);
    } else {
        isObjectMovingWhileDragging = false;
        FreezeAnimator();
    }

    const Vec3 p = transform().position();
    // Catches an item that has left the play area by any route, such as a tween or a level script,
    // since the drag itself is clamped.
    if (p.x > kFarAway || p.x < -kFarAway || p.y > kFarAway || p.y < -kFarAway) transform().SetPosition(startPos);
}

// ---- release --------------------------------------------------------------------------------------------

void BasicDrag::ReleaseCorrection() {
    // Without a tool offset there is nothing to take back out of the position.
    if (Tool_Offset == Vec3{} || dontResetItIsInCollider) return;
    const Vec3 f = FingerWorld();
    const Vec3 p = transform().position();
    const Vec3 target{ClampX(p.x - Tool_Offset.x), ClampY(f.y - Tool_Offset.y), startPos.z};
    const float k = std::clamp(kFollowRate * eng::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(p + (target - p) * k);
}

void BasicDrag::OnDragEnd(bool overrideVal) {
    // Ends the pick-up tweens first, so a quick tap does not leave growing and shrinking tweens
    // running together.
    et::KillTweens(&object());
    if (canScaleIncrease) et::Scale(&object(), startScale, kPickTweenTime);
    if (canRotateOnPick) et::LocalRotate(&object(), startRot, kPickTweenTime);
    ClearDragState();
    // A delta-mode item stays where it was dropped even with canReturn set; only overrideVal sends
    // it home.
    const bool goHome = overrideVal || (canReturn && !dragByDelta);
    // An item that was never picked up has no home yet: it stays where it is rather than fly to the origin.
    if (goHome && saveStartTransform) {
        eng::Ref<BasicDrag> self(this);
        // Sorting is restored on arrival, so the item stays on top during its flight. The callback
        // holds a Ref and tests it, because the item may be gone by then.
        et::Move(&object(), startPos, returnTime).OnComplete([self] {
            if (BasicDrag* d = self.Get()) d->RestoreSorting();
        });
    } else {
        RestoreSorting();
    }
    if (!dragByDelta) ReleaseCorrection();
    ProgEndEvent.Raise();
    OnMouseUpEvent.Raise();
    if (eng::AudioSource* loop = ToolLoopClip.Get()) loop->Pause();
}

// Stops the particles and buzz itself because OnDragEnd leaves them alone. It does not test
// isDragging, so calling it on an idle item raises the release events too.
void BasicDrag::StopTheDrag() {
    isDragging = false;
    if (eng::ParticleSystem* ps = thisParticles.Get()) ps->Stop();
    if (Vibration) StopVibrationLoop();
    OnDragEnd(false);
}

bool BasicDrag::TakeOverDrag(uint64_t press) {
    if (!eng::Input::PressStillDown(press)) return false;
    // Only the flag and the press change hands: no pick-up events, sounds or tweens run for this
    // tool.
    isDragging = true;
    eng::Input::HandPressTo(&object());
    return true;
}

bool BasicDrag::HasSwipedDown() const {
    // The comparison is strict: from a start at y 1 with a threshold of 0.5, y 0.5 is not yet a
    // swipe and 0.4 is.
    return isDragging && transform().position().y < dragStartPosition.y - swipeThreshold;
}

}  // namespace shine
