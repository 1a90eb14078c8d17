#pragma once
// The crank of level 34 (on the winch wheel, whose collider takes the press). The finger turns the handle
// about the wheel's centre; the handle has some free play (slack) before it drives the wheel, and the wheel
// turns against a resistance that is higher at the start of the lift. The wheel's rotation scrubs the lifting
// animation and is the step's progress. Let go before the top and the load runs back to the bottom; at the
// top the bar is full at once and OnComplete comes with the release.
//
// The finger is polled by the kit's rule: a press over the interface or while paused never grabs, and a lift
// anywhere (or a pause) lets go.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "kit/polled_press.h"

namespace shine {

class SpriteAnim;

class Lvl34PulleyController : public eng::Component {
    ENG_COMPONENT(Lvl34PulleyController, eng::Component)
public:
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::Animator> animator;
    std::string animationName;
    float rotationToFullAnim = 360;
    eng::Ref<eng::Object> handleTransform;
    float maxSlackAngle = 20;
    float pendulumFrequency = 10;
    float pendulumDamping = 4;
    float _handleVelocity = 0;
    std::vector<eng::Ref<SpriteAnim>> RopesAnim;
    std::vector<eng::Ref<eng::ParticleSystem>> DustParticles;
    float startResistance = 2.5f;
    float currentResistance = 1.2f;
    float transitionPoint = 0.15f;
    float reverseSpeed = 1.5f;
    float hapticIntervalDegrees = 15;
    eng::EditorEvent OnComplete;
    eng::Ref<eng::Object> Indication;
    float releaseSfxProgressThreshold = 0.25f;
    eng::AssetRef HandleGrabSfx;
    eng::Ref<eng::AudioSource> HandleRotationSource;
    eng::Ref<eng::AudioSource> RopePullingSource;
    eng::Ref<eng::AudioSource> HandleReleasedSource;
    eng::AssetRef BoxDropClip;
    float _currentProgress = 0;
    float _lastAngle = 0;
    float _totalWheelRotation = 0;
    float _currentHandleSlack = 0;
    float _lastHapticRotation = 0;
    eng::Quat _startRotation;
    eng::Quat _handleStartLocalRotation;
    bool _isDragging = false, _isReversing = false, _completed = false, _ropePlaying = false;
    bool canCallComplete = false;
    bool _wheelMovedThisDrag = false;
    bool _handleAudioPlaying = false, _ropeAudioPlaying = false;
    float _lastWheelRotation = 0;
    float _progressAtReverseStart = 0;

    bool IsOverUI() const;
    float GetMouseAngle() const;
    void HandleDrag();
    void HandleReverse();
    void ApplyVisuals();
    void UpdateHandleRotationAudio();
    void StartRopes();
    void StopRopes();
    void StartRopeAudio();
    void StopRopeAudio();
    void StopHandleRotationAudio();
    void Complete();

    // The shortest signed turn from `from` to `to` (degrees, -180..180).
    static float ShortestTurn(float from, float to);

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl34PulleyController>& t);

private:
    void Press();
    void Release();
    bool PointerOnWheel() const;

    kit::PolledPress press_;
};

}  // namespace shine
