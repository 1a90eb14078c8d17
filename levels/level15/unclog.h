#pragma once
// The three ways of unclogging the toilet in level 15; the template puts one of them on the device and binds
// its completion event to a step of the level:
//   Level15Vacume        press the device and rub it around inside a box (the bar follows the distance rubbed;
//                        full after a third of totalDistanceNeeded, and the finale waits for the release)
//   Level15_VacumeTool   press the plunger down, then pull upwards until the handle is fully stretched
//   VerticalSwipeProgress swipe up and down, alternating, anywhere (one requiredSwipes-th of the bar each)
// All three end in the same drain: the smoke goes, the standing, dripping and floor liquid fade, the device
// flies out to world x 10, a splash shows and the event follows.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/camera.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "kit/polled_press.h"

namespace shine {

class Level15Vacume : public eng::Component {
    ENG_COMPONENT(Level15Vacume, eng::Component)
public:
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::AssetRef defaultSprite, pressedSprite;
    eng::Vec3 pressedScale{0.8f, 0.8f, 1};
    float scaleSpeed = 10;
    eng::Vec3 initialScale{1, 1, 1};
    eng::Vec3 targetScale{1, 1, 1};
    float progress = 0;
    float totalDistanceNeeded = 50;
    float totalMovedDistance = 0;
    eng::EditorEvent OnCompleteEvent;
    bool isDragging = false, isCompleted = false, isReadyToComplete = false;
    eng::Vec3 lastPosition{};
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::ParticleSystem> hitParticle;
    eng::Ref<eng::Object> splashParticle, smokeParticle;
    eng::Ref<eng::Animator> liquidDrownAnim;
    eng::Ref<eng::SpriteRenderer> liquidSeat, liquidDripping, liquidFloor;
    eng::AssetRef SwipeSfx, DrainSfx;
    float sfxCooldown = 0.25f;
    float lastSfxTime = 0;

    void UpdateProgress(float movement);
    void StartCompletionSequence();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Level15Vacume>& t);

private:
    void HandleInput();
    kit::PolledPress press_;
};

class Level15_VacumeTool : public eng::Component {
    ENG_COMPONENT(Level15_VacumeTool, eng::Component)
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::AssetRef upSprite, downSprite;
    std::vector<eng::Ref<eng::Object>> handleBones;  // from the bottom up
    float maxStretchPerBone = 0.15f;
    float downOffset = 0.3f;
    float pullThreshold = 2.5f;  // hundreds of screen pixels
    float resetSpeed = 5;
    eng::EditorEvent OnCleaningComplete;
    eng::Vec3 originalPos{}, stuckPos{};
    std::vector<eng::Vec3> bonesOriginalLocalPositions;
    bool isStuck = false, isDragging = false, isResetting = false;
    eng::Vec3 mouseStartPos{};
    eng::Ref<eng::Object> splashParticle, smokeParticle;
    eng::Ref<eng::Animator> liquidDrownAnim;
    eng::Ref<eng::SpriteRenderer> liquidSeat, liquidDripping, liquidFloor;
    eng::AssetRef SwipeSfx;
    eng::AssetRef PullSfx, PullSfx2;
    eng::AssetRef DrainSfx;
    eng::Ref<eng::ParticleSystem> hitParticle;
    eng::Ref<eng::Object> hand;
    float sfxCooldown = 0.25f;
    float lastSfxTime = 0;
    bool canDrag = false;

    void PressDown();
    void ResetBones();

    void OnFirstFrame() override;
    void OnPress() override;
    void OnHold() override;
    void OnRelease() override;
    static void Reflect(eng::TypeBuilder<Level15_VacumeTool>& t);

private:
    eng::Routine UnstuckSequence();
    bool freed_ = false;  // the unstuck sequence has started (it runs once)
};

class VerticalSwipeProgress : public eng::Component {
    ENG_COMPONENT(VerticalSwipeProgress, eng::Component)
public:
    eng::Ref<eng::Object> topTarget, bottomTarget;
    float progress = 0;
    float moveDuration = 0.25f;
    float swipeThreshold = 50;  // screen pixels
    int requiredSwipes = 6;
    bool isSwiping = false;
    eng::Vec2 startTouchPos{};
    int swipeDir = 0;
    bool isMoving = false;
    float swipeProgress = 0;
    bool isDone = false;
    eng::Ref<eng::Animator> liquidDrownAnim;
    eng::Ref<eng::SpriteRenderer> liquidSeat, liquidDripping, liquidFloor;
    eng::Ref<eng::Object> smokeParticle, splashParticle;
    eng::Ref<eng::ParticleSystem> hitParticle;
    eng::AssetRef SwipeSfx, DrainSfx;
    eng::EditorEvent OnComplete;

    void PerformSwipe(int direction);
    void CompleteProgress();

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<VerticalSwipeProgress>& t);

private:
    void HandleMouseSwipe();
    kit::PolledPress press_;
};

}  // namespace shine
