/*
 * Implements three ways of unclogging the toilet, each a component on the device: rubbing it
 * inside a box, planting it and pulling its handle, or swiping up and down. They share the helpers
 * at the top for the finale, in which the smoke stops, the liquids fade, the water drains, the
 * device flies out and the component's event is raised. Rubbing and swiping poll the pointer and
 * finish on a release through DrainFinale. The pulled tool works from press callbacks and a
 * routine that first eases it back to its start. Flags close the input before the finale begins,
 * so it plays once.
 */
#include "levels/level15/unclog.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using eng::Vec3;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The finale's pieces as each component's fields name them.
struct Drain {
    // Plain pointers, and the helpers check for null; FlyOut turns the splash into a Ref before
    // its callbacks keep it.
    eng::Animator* drownAnim;
    eng::SpriteRenderer *seat, *dripping, *floor;
    eng::Object *smoke, *splash;
    const eng::AssetRef* drainSfx;
};

// The standing, dripping and floor liquid fade out over 0.5 s.
void FadeLiquids(const Drain& d) {
    for (eng::SpriteRenderer* r : {d.seat, d.dripping, d.floor})
        if (r) {
            tw::KillTweens(r);
            steps::FadeAlpha(r, 0, 0.5f);
        }
}

// The water drains: its animation and the drain sound on source 2.
void StartDraining(const Drain& d) {
    if (d.drownAnim) d.drownAnim->SetEnabled(true);
    if (d.drainSfx) kit::PlaySfx(2, *d.drainSfx);
}

// The device flies out to world x 10; at its arrival the splash shows and `arrived` runs; `wait` seconds
// later (unscaled) the splash goes and `raise` runs. Both die with `owner`.
void FlyOut(eng::Component& owner, const Drain& d, float wait, std::function<void()> arrived,
            std::function<void()> raise) {
    eng::Object* device = &owner.object();
    // Ends any motion left over from the minigame, so nothing else moves the device during the
    // flight.
    tw::KillTweens(device);
    eng::Ref<eng::Component> self(&owner);
    eng::Ref<eng::Object> splash(d.splash);
    // The Drain is passed by reference and may be gone when the move ends, so the callback copies
    // what it needs: the splash Ref, the wait and the two functions.
    tw::MoveX(device, 10, 0.5f).SetEase(tw::Ease::InOutQuad).OnComplete([self, splash, wait, arrived, raise] {
        eng::Component* c = self.Get();
        if (!c) return;
        steps::StepKit::SetActive(splash.Get(), true);
        if (arrived) arrived();
        tw::DelayedCall(c, wait, [splash, raise] {
            // The event runs first and the splash Ref is read after it, so an object removed by
            // the event is seen as gone.
            if (raise) raise();
            steps::StepKit::SetActive(splash.Get(), false);
        });
    });
}

// Smoke off, liquids out, then the flight with the drain at its arrival and the event `wait` s later.
template <class C> void DrainFinale(C& c, eng::EditorEvent C::*event, float wait) {
    // C has to provide these field names, as Level15Vacume and VerticalSwipeProgress do. The
    // member pointer lets each raise its own event, since the two events are named differently.
    const Drain d{c.liquidDrownAnim.Get(), c.liquidSeat.Get(), c.liquidDripping.Get(), c.liquidFloor.Get(),
                  c.smokeParticle.Get(), c.splashParticle.Get(), &c.DrainSfx};
    steps::StepKit::SetActive(d.smoke, false);
    FadeLiquids(d);
    eng::Ref<C> self(&c);
    // The fields are read again at arrival, through the Ref. StartDraining uses just the animation
    // and the sound, so the five places between them stay null.
    FlyOut(c, d, wait, [self] {
        if (C* s = self.Get())
            StartDraining({s->liquidDrownAnim.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, &s->DrainSfx});
    }, [self, event] {
        if (C* s = self.Get()) (s->*event).Invoke();
    });
}

void PlayOnce(eng::ParticleSystem* p) {
    // Called on each held frame that moves, so an effect already running is left to play on.
    if (p && !p->isPlaying()) p->Play();
}
void StopIfPlaying(eng::ParticleSystem* p) {
    if (p && p->isPlaying()) p->Stop();
}

}  // namespace

// ---- Level15Vacume: rub the device around its box ----

void Level15Vacume::OnFirstFrame() {
    mainCamera = eng::Camera::main();
    lastPosition = transform().position();
    // The scale found in the scene is the reference; whatever the registered initialScale and
    // targetScale held is replaced here.
    initialScale = transform().localScale();
    targetScale = initialScale;
    if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
}

void Level15Vacume::OnFrame() {
    if (isCompleted) return;
    HandleInput();
    // Closes a share of the gap each frame: 0.02 s at a scaleSpeed of 10 covers 20% of it. The
    // clamp to 1 makes a long frame land on the target instead of passing it.
    const Vec3 s = transform().localScale();
    transform().SetLocalScale(s + (targetScale - s) * Clamp01(eng::Time::deltaTime() * scaleSpeed));
}

void Level15Vacume::HandleInput() {
    const kit::PolledPress::Frame f = press_.Update();
    auto pointerWorld = [this] {
        const eng::Vec2 p = eng::Input::pointerPosition();
        if (eng::Camera* cam = mainCamera.Get()) return cam->ScreenToWorldPoint({p.x, p.y, 0});
        return kit::PointerWorld(0);
    };
    if (f.began) {
        const Vec3 w = pointerWorld();
        // The drag starts only when the collider found under the pointer belongs to this object;
        // another one reported there leaves the device still.
        eng::Collider2D* hit = eng::PhysicsWorld::Get().OverlapPoint({w.x, w.y});
        if (hit && &hit->object() == &object()) {
            isDragging = true;
            lastPosition = transform().position();
        }
    }
    if (isDragging && f.held) {
        const Vec3 w = pointerWorld();
        // The device's centre follows the pointer but stays in the box, and z is kept. Progress is
        // measured on the clamped position: with maxX at 2, a pointer going from x 3 to 5 leaves
        // the device at 2 and adds nothing.
        const Vec3 pos{std::clamp(w.x, minX, maxX), std::clamp(w.y, minY, maxY), transform().position().z};
        const Vec3 d = pos - lastPosition;
        const float movement = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Shorter steps count as standing still: no sound, no progress, particles stopped.
        // lastPosition follows all the same, so such steps do not add up.
        if (movement > 0.001f) {
            if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = pressedSprite;
            targetScale = pressedScale;
            PlayOnce(hitParticle.Get());
            // The haptic tap sits behind the same test as the sound, so an empty SwipeSfx turns
            // off both.
            if (!SwipeSfx.empty() && eng::Time::time() - lastSfxTime >= sfxCooldown) {
                kit::PlaySfx(2, SwipeSfx);
                lastSfxTime = eng::Time::time();
                kit::MediumImpact();
            }
            // Once full, the device can still be rubbed about, but the count rests until the
            // release.
            if (!isReadyToComplete) UpdateProgress(movement);
        } else {
            StopIfPlaying(hitParticle.Get());
        }
        transform().SetPosition(pos);
        lastPosition = pos;
    }
    if (f.ended) {
        isDragging = false;
        if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = defaultSprite;
        targetScale = initialScale;
        StopIfPlaying(hitParticle.Get());
        // The finale waits for the finger to lift, so the flight never competes with a drag.
        if (isReadyToComplete && !isCompleted) StartCompletionSequence();
    }
}

void Level15Vacume::UpdateProgress(float movement) {
    // With totalDistanceNeeded at 30, 5 units moved give 3 * 5 / 30 = 0.5 and 10 give 1. A needed
    // distance of 0 or less counts as reached on the first movement.
    totalMovedDistance += movement;
    // Full after a third of the distance.
    progress = Clamp01(3 * Clamp01(totalDistanceNeeded > 0 ? totalMovedDistance / totalDistanceNeeded : 1));
    kit::SetProgressBar(progress, 0.25f);
    // The margin absorbs rounding: for the same 30 the bar is full from about 9.9 units, and
    // progress is then set to exactly 1.
    if (progress >= 0.99f) {
        progress = 1;
        isReadyToComplete = true;
        eng::log::Info("Progress Full! Release tool to complete.");
        kit::SetProgressBar(1, 0.25f);
    }
}

void Level15Vacume::StartCompletionSequence() {
    isDragging = false;
    isCompleted = true;
    // OnFrame stops polling from now on, so the tracked press is dropped here.
    press_.Cancel();
    eng::log::Info("Completion Sequence Started!");
    // The event comes about 1.5 s after this call: 0.5 s of flight, then the 1 s wait.
    DrainFinale(*this, &Level15Vacume::OnCompleteEvent, 1);
}

void Level15Vacume::Reflect(eng::TypeBuilder<Level15Vacume>& t) {
    using C = Level15Vacume;
    t.Field(ENG_FIELD(C, minX))
        .Field(ENG_FIELD(C, maxX))
        .Field(ENG_FIELD(C, minY))
        .Field(ENG_FIELD(C, maxY))
        .Field(ENG_FIELD(C, spriteRenderer))
        .Field(ENG_FIELD(C, defaultSprite))
        .Field(ENG_FIELD(C, pressedSprite))
        .Field(ENG_FIELD(C, pressedScale))
        .Field(ENG_FIELD(C, scaleSpeed))
        .Field(ENG_FIELD(C, initialScale))
        .Field(ENG_FIELD(C, targetScale))
        .Field(ENG_FIELD(C, progress))
        .Field(ENG_FIELD(C, totalDistanceNeeded))
        .Field(ENG_FIELD(C, totalMovedDistance))
        .Field(ENG_FIELD(C, OnCompleteEvent))
        .Field(ENG_FIELD(C, isDragging))
        .Field(ENG_FIELD(C, isCompleted))
        .Field(ENG_FIELD(C, isReadyToComplete))
        .Field(ENG_FIELD(C, lastPosition))
        .Field(ENG_FIELD(C, mainCamera))
        .Field(ENG_FIELD(C, hitParticle))
        .Field(ENG_FIELD(C, splashParticle))
        .Field(ENG_FIELD(C, smokeParticle))
        .Field(ENG_FIELD(C, liquidDrownAnim))
        .Field(ENG_FIELD(C, liquidSeat))
        .Field(ENG_FIELD(C, liquidDripping))
        .Field(ENG_FIELD(C, liquidFloor))
        .Field(ENG_FIELD(C, SwipeSfx))
        .Field(ENG_FIELD(C, DrainSfx))
        .Field(ENG_FIELD(C, sfxCooldown))
        .Field(ENG_FIELD(C, lastSfxTime))
        .Method("StartCompletionSequence", &C::StartCompletionSequence);
}

// ---- Level15_VacumeTool: press the plunger down, pull the handle up ----

void Level15_VacumeTool::OnFirstFrame() {
    originalPos = transform().localPosition();
    // Both poses come from the scene's local position, so stored values for them are overwritten.
    // A positive downOffset puts the stuck pose lower.
    stuckPos = originalPos - Vec3{0, downOffset, 0};
    bonesOriginalLocalPositions.clear();
    // An empty bone gets a zero entry, which keeps the two lists aligned by index.
    for (auto& b : handleBones)
        bonesOriginalLocalPositions.push_back(b ? b->transform().localPosition() : Vec3{});
    if (eng::SpriteRenderer* r = spriteRenderer.Get(); r && !upSprite.empty()) r->sprite = upSprite;
}

void Level15_VacumeTool::PressDown() {
    isStuck = true;
    transform().SetLocalPosition(stuckPos);
    if (eng::SpriteRenderer* r = spriteRenderer.Get(); r && !downSprite.empty()) r->sprite = downSprite;
    eng::log::Info("Tool Stuck!");
}

void Level15_VacumeTool::OnPress() {
    // Presses are ignored while the freed tool returns and flies out.
    if (isResetting) return;
    // The first press plants the tool, and pulling is allowed 0.25 s later. Presses made while it
    // is still stuck skip this block and only start a new pull.
    if (!isStuck) {
        PressDown();
        kit::PlaySfx(2, SwipeSfx);
        if (eng::ParticleSystem* p = hitParticle.Get()) p->Play();
        steps::StepKit::SetActive(hand.Get(), false);
        eng::Ref<Level15_VacumeTool> self(this);
        tw::DelayedCall(this, 0.25f, [self] {
            if (Level15_VacumeTool* s = self.Get()) s->canDrag = true;
        });
    }
    const eng::Vec2 p = eng::Input::pointerPosition();
    // Taken at each press, so a pull begins from zero and nothing carries over from an earlier
    // try.
    mouseStartPos = {p.x, p.y, 0};
    isDragging = true;
}

void Level15_VacumeTool::OnHold() {
    if (!canDrag || !isStuck || !isDragging || isResetting) return;
    // 100 units of pointer travel make 1 of pull, so with a pullThreshold of 1.5 the tool comes
    // free at 150. Downward travel is cut to 0.
    const float pull = std::clamp((eng::Input::pointerPosition().y - mouseStartPos.y) / 100.0f, 0.0f, pullThreshold);
    const float t = pullThreshold > 0 ? pull / pullThreshold : 1;
    // Bones later in the list move further: at half pull and 0.1 per bone, the first three rise by
    // 0.05, 0.10 and 0.15. The offsets are added to the stored positions, so they do not pile up
    // from frame to frame.
    for (size_t i = 0; i < handleBones.size() && i < bonesOriginalLocalPositions.size(); ++i)
        if (eng::Object* b = handleBones[i].Get())
            b->transform().SetLocalPosition(bonesOriginalLocalPositions[i] +
                                            Vec3{0, t * maxStretchPerBone * static_cast<float>(i + 1), 0});
    // Repeats at the cooldown's pace for as long as the hold lasts, whether or not the pointer
    // moves.
    if (!handleBones.empty() && !PullSfx.empty() && eng::Time::time() - lastSfxTime >= sfxCooldown) {
        kit::PlaySfx(0, PullSfx, 0.5f);
        lastSfxTime = eng::Time::time();
        kit::MediumImpact();
    }
    // freed_ lets the sequence start once, and the sequence does not clear it at its end.
    if (pull >= pullThreshold && !freed_) {
        freed_ = true;
        kit::PlaySfx(0, PullSfx2);
        eng::StartRoutine(this, UnstuckSequence());
    }
}

void Level15_VacumeTool::OnRelease() {
    isDragging = false;
    // A release short of the threshold puts the handle back but leaves the tool stuck, ready for
    // another try.
    if (isStuck && !isResetting) ResetBones();
}

void Level15_VacumeTool::ResetBones() {
    for (size_t i = 0; i < handleBones.size() && i < bonesOriginalLocalPositions.size(); ++i)
        if (eng::Object* b = handleBones[i].Get()) b->transform().SetLocalPosition(bonesOriginalLocalPositions[i]);
}

eng::Routine Level15_VacumeTool::UnstuckSequence() {
    // Together these flags keep OnPress, OnHold and OnRelease from acting on the tool until the
    // sequence is over.
    isStuck = false;
    isDragging = false;
    isResetting = true;
    if (eng::SpriteRenderer* r = spriteRenderer.Get(); r && !upSprite.empty()) r->sprite = upSprite;
    kit::SetProgressBar(1, 0.25f);
    const Drain d{liquidDrownAnim.Get(), liquidSeat.Get(), liquidDripping.Get(), liquidFloor.Get(),
                  smokeParticle.Get(), splashParticle.Get(), &DrainSfx};
    // Unlike in DrainFinale, the drain starts before the tool returns and not when the flight
    // ends, which is why FlyOut below gets an empty `arrived`.
    kit::PlaySfx(2, DrainSfx);
    if (eng::ParticleSystem* p = hitParticle.Get()) p->Play();
    steps::StepKit::SetActive(d.smoke, false);
    FadeLiquids(d);
    if (d.drownAnim) d.drownAnim->SetEnabled(true);
    ResetBones();
    auto away = [this] {
        const Vec3 v = transform().localPosition() - originalPos;
        return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    };
    // Each frame covers a share of the remaining distance and so only nears the goal; the loop
    // stops within 0.01 and the exact position is set after it. resetSpeed has to be above 0, or
    // the tool makes no headway and the loop does not end.
    while (away() > 0.01f) {
        const Vec3 p = transform().localPosition();
        transform().SetLocalPosition(p + (originalPos - p) * Clamp01(eng::Time::deltaTime() * resetSpeed));
        co_await eng::NextFrame();
    }
    transform().SetLocalPosition(originalPos);
    eng::log::Info("Tool returned to start. Waiting for 1 second...");
    eng::Ref<Level15_VacumeTool> self(this);
    // 0.5 s of flight and 0.5 s of wait make the event due about 1 s after the return, close to
    // when isResetting is cleared below.
    FlyOut(*this, d, 0.5f, {}, [self] {
        if (Level15_VacumeTool* s = self.Get()) s->OnCleaningComplete.Invoke();
    });
    co_await eng::WaitSeconds(1.0f);
    isResetting = false;
}

void Level15_VacumeTool::Reflect(eng::TypeBuilder<Level15_VacumeTool>& t) {
    using C = Level15_VacumeTool;
    t.Field(ENG_FIELD(C, spriteRenderer))
        .Field(ENG_FIELD(C, upSprite))
        .Field(ENG_FIELD(C, downSprite))
        .Field(ENG_FIELD(C, handleBones))
        .Field(ENG_FIELD(C, maxStretchPerBone))
        .Field(ENG_FIELD(C, downOffset))
        .Field(ENG_FIELD(C, pullThreshold))
        .Field(ENG_FIELD(C, resetSpeed))
        .Field(ENG_FIELD(C, OnCleaningComplete))
        .Field(ENG_FIELD(C, originalPos))
        .Field(ENG_FIELD(C, stuckPos))
        .Field(ENG_FIELD(C, isStuck))
        .Field(ENG_FIELD(C, isDragging))
        .Field(ENG_FIELD(C, isResetting))
        .Field(ENG_FIELD(C, mouseStartPos))
        .Field(ENG_FIELD(C, splashParticle))
        .Field(ENG_FIELD(C, smokeParticle))
        .Field(ENG_FIELD(C, liquidDrownAnim))
        .Field(ENG_FIELD(C, liquidSeat))
        .Field(ENG_FIELD(C, liquidDripping))
        .Field(ENG_FIELD(C, liquidFloor))
        .Field(ENG_FIELD(C, SwipeSfx))
        .Field(ENG_FIELD(C, PullSfx))
        .Field(ENG_FIELD(C, PullSfx2))
        .Field(ENG_FIELD(C, DrainSfx))
        .Field(ENG_FIELD(C, hitParticle))
        .Field(ENG_FIELD(C, hand))
        .Field(ENG_FIELD(C, sfxCooldown))
        .Field(ENG_FIELD(C, lastSfxTime))
        .Field(ENG_FIELD(C, canDrag))
        .Method("PressDown", &C::PressDown)
        .Method("ResetBones", &C::ResetBones);
}

// ---- VerticalSwipeProgress: alternating swipes anywhere ----

void VerticalSwipeProgress::OnFrame() {
    if (!isDone) HandleMouseSwipe();
}

void VerticalSwipeProgress::HandleMouseSwipe() {
    const kit::PolledPress::Frame f = press_.Update();
    const eng::Vec2 p = eng::Input::pointerPosition();
    if (f.began) {
        startTouchPos = p;
        isSwiping = true;
    }
    // Swipes are not read while the device is moving, but startTouchPos stays put, so travel made
    // meanwhile counts once the move is over.
    if (f.held && isSwiping && !isMoving) {
        const float dy = p.y - startTouchPos.y;
        // With a swipeThreshold of 50, going from y 300 to 360 is an up swipe and moves the start
        // to 360; the next one has to fall below 310. Going further up is ignored and does not
        // shift the start.
        if (std::fabs(dy) > swipeThreshold) {
            const int direction = dy > 0 ? 1 : -1;
            if (direction != swipeDir) {  // swipes alternate; the first after a press goes either way
                PerformSwipe(direction);
                swipeDir = direction;
                startTouchPos = p;
            }
        }
    }
    if (f.ended) {
        isSwiping = false;
        swipeDir = 0;
        // Completion is tested only on a release. When the last move ends after the finger has
        // lifted, the next release completes it.
        if (swipeProgress >= 1) CompleteProgress();
    }
}

void VerticalSwipeProgress::PerformSwipe(int direction) {
    // Registered by name as well, so the method guards against overlapping moves itself.
    if (isMoving) return;
    isMoving = true;
    eng::Object* target = direction == 1 ? topTarget.Get() : bottomTarget.Get();
    kit::PlaySfx(2, SwipeSfx);
    eng::Object* device = &object();
    tw::KillTweens(device);
    // Without a target the device moves to its own height, so the swipe still takes its time and
    // counts.
    const float y = target ? target->transform().position().y : device->transform().position().y;
    eng::Ref<VerticalSwipeProgress> self(this);
    tw::MoveY(device, y, moveDuration).SetEase(tw::Ease::InOutQuad).OnComplete([self] {
        VerticalSwipeProgress* s = self.Get();
        if (!s) return;
        s->isMoving = false;
        // Each finished move adds an equal share: 0.25 when 4 swipes are required. A count of 0 or
        // less fills the bar in one move, and the cap holds extra swipes at 1.
        const float step = s->requiredSwipes > 0 ? 1.0f / static_cast<float>(s->requiredSwipes) : 1.0f;
        s->swipeProgress = std::min(1.0f, s->swipeProgress + step);
        s->progress = s->swipeProgress;
        kit::SetProgressBar(s->swipeProgress, 0.25f);
        kit::MediumImpact();
        if (eng::ParticleSystem* p = s->hitParticle.Get()) p->Play();
    });
}

void VerticalSwipeProgress::CompleteProgress() {
    if (isDone) return;
    // Set before the finale, so OnFrame reads no more swipes while the device flies out.
    isDone = true;
    press_.Cancel();
    eng::log::Info("Swipe Progress Complete!");
    DrainFinale(*this, &VerticalSwipeProgress::OnComplete, 1);
}

void VerticalSwipeProgress::Reflect(eng::TypeBuilder<VerticalSwipeProgress>& t) {
    using C = VerticalSwipeProgress;
    t.Field(ENG_FIELD(C, topTarget), eng::Required)
        .Field(ENG_FIELD(C, bottomTarget), eng::Required)
        .Field(ENG_FIELD(C, progress))
        .Field(ENG_FIELD(C, moveDuration))
        .Field(ENG_FIELD(C, swipeThreshold))
        .Field(ENG_FIELD(C, requiredSwipes))
        .Field(ENG_FIELD(C, isSwiping))
        .Field(ENG_FIELD(C, startTouchPos))
        .Field(ENG_FIELD(C, swipeDir))
        .Field(ENG_FIELD(C, isMoving))
        .Field(ENG_FIELD(C, swipeProgress))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, liquidDrownAnim))
        .Field(ENG_FIELD(C, liquidSeat))
        .Field(ENG_FIELD(C, liquidDripping))
        .Field(ENG_FIELD(C, liquidFloor))
        .Field(ENG_FIELD(C, smokeParticle))
        .Field(ENG_FIELD(C, splashParticle))
        .Field(ENG_FIELD(C, hitParticle))
        .Field(ENG_FIELD(C, SwipeSfx))
        .Field(ENG_FIELD(C, DrainSfx))
        .Field(ENG_FIELD(C, OnComplete))
        .Method("PerformSwipe", &C::PerformSwipe)
        .Method("CompleteProgress", &C::CompleteProgress);
}

}  // namespace shine
