#pragma once
// BasicDrag: the component on every tool and movable item. It turns the single finger into a pick-up, a drag
// that follows the finger inside a world rectangle and a release that sends the item home or leaves it where
// it was dropped. While held the item is drawn on top (sorting 500, child sprites 501 + i), its loop sound
// plays, its particles run and the phone may buzz.
//
// Two input styles:
//   press mode (dragByDelta false): picked by a press over its own collider; follows the finger with
//     smoothing, keeping the grab offset.
//   delta mode (dragByDelta true): any press not over the interface picks it; it moves by the finger's motion
//     (or sits under the finger with moveWithPointer).
//
// Events, in the order raised: pick-up ProgStartEvent, OnMouseDownEvent; release ProgEndEvent, OnMouseUpEvent.
// Pick-up handlers see isDragging already true; release handlers see it false and, for a returning item, the
// move home already started. Subscribers add and remove handlers on the Event fields directly:
//     drag->OnMouseUpEvent.Add(this, &MyStep::ToolReleased);
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag : public eng::Component {
    ENG_COMPONENT(BasicDrag, eng::Component)
public:
    // Sorting while held: the item's own sprite, child sprite i at kHeldOrder + 1 + i.
    static constexpr int kHeldOrder = 500;

    bool canDrag = true;
    bool dragByDelta = false;
    bool isDragging = false;
    bool moveWithPointer = false;
    bool canReturn = true;
    float returnTime = 0.2f;
    eng::Vec3 Tool_Offset{};
    bool canScaleIncrease = false;
    eng::Vec3 Self_ScaleNew{};
    bool canRotateOnPick = false;
    eng::Vec3 startRot{};
    eng::Vec3 newRot{};
    std::vector<eng::Ref<eng::SpriteRenderer>> childSprite;
    eng::AssetRef ToolSelectClip;
    eng::Ref<eng::AudioSource> ToolLoopClip;
    eng::Ref<eng::ParticleSystem> thisParticles;
    bool onDragparticle = false;
    eng::Ref<eng::ParticleSystem> dragParticles;
    eng::Ref<eng::Animator> anim;
    eng::Vec3 startPos{};
    eng::Vec3 startScale{};
    bool Vibration = false;
    bool isPlacedCannotMove = false;
    bool isObjectMovingWhileDragging = false;
    eng::Event<> OnMouseDownEvent;
    eng::Event<> OnMouseUpEvent;
    eng::Event<> ProgStartEvent;
    eng::Event<> ProgEndEvent;
    eng::Vec3 offset{};
    eng::Vec3 previousPosition{};
    eng::Vec3 cachedMousePosition{};
    eng::Vec3 lastMouseWorldPosition{};
    eng::Ref<eng::Camera> thisCamera;
    float dragThreshold = 0.02f;
    bool saveStartTransform = false;
    float ClampX_L = -2.5f;
    float ClampX_H = 2.5f;
    float ClampY_L = -4;
    float ClampY_H = 4;
    int startOrder = 0;
    bool dontResetItIsInCollider = false;
    eng::Ref<eng::Collider2D> thisCollider;
    eng::Ref<eng::SpriteRenderer> thisSR;
    eng::Event<> OnMouseDownEventIndependentFromCanDrag;
    float waitTemp = 0.1f;  // pause of the moving test, seconds
    eng::Vec3 dragStartPosition{};
    float swipeThreshold = 0.5f;
    eng::RoutineHandle co;
    eng::Vec3 tempPos{};

    // Ends a drag. overrideVal true sends the item home whatever canReturn and dragByDelta say.
    void OnDragEnd(bool overrideVal);
    // Forced release (GameManager::StopAllDrags).
    void StopTheDrag();
    // Carries on the drag of press `press` (eng::Input::pressId() of the finger that held another tool) as
    // this tool's own: the finger's lift, wherever it happens, is then this tool's release. A press that has
    // ended meanwhile (the finger lifted, or lifted and pressed again) starts nothing: a drag flag
    // remembered from before is never restored without its finger. Returns whether the drag goes on.
    bool TakeOverDrag(uint64_t press);
    // Held, and more than swipeThreshold below where the press-mode pick-up started.
    bool HasSwipedDown() const;

    // Whether an item with this component has a home yet (it is saved on the first pick-up).
    bool hasHome() const { return saveStartTransform; }

    // Engine hooks.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPress() override;
    void OnRelease() override;

    static void Reflect(eng::TypeBuilder<BasicDrag>& t);

private:
    eng::Routine MovingTest();
    void ClearDragState();
    void SaveStartTransform();
    void LiftSorting();
    void RestoreSorting();
    void PickTweens();
    void RaisePick();
    void PlayPickSounds();
    void StartVibrationLoop();
    void StopVibrationLoop();
    void DeltaPickUp(eng::Vec3 finger);
    void ReleaseCorrection();
    void FreezeAnimator();
    eng::Vec3 FingerWorld() const;
    float ClampX(float x) const;
    float ClampY(float y) const;
};

}  // namespace shine
