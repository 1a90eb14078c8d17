/*
 * Converts circular pointer movement into the turning of a wheel and uses the wheel's angle as the
 * position in a lifting animation. OnFrame handles press and release first and then runs one of
 * three modes: drag, run back under load, or the free swing of the handle. The handle has some
 * play, and the wheel moves just by the part of a turn that exceeds it. The wheel's total angle is
 * the master value: progress is derived from it, and ApplyVisuals rebuilds the whole picture from
 * that state. Reaching full progress locks the wheel, but OnComplete waits for the release.
 */
#include "levels/level34/pulley.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "kit/kit_services.h"
#include "kit/movers.h"
#include "shell/camera_controller.h"

namespace shine {

namespace {
constexpr float kRad2Deg = 57.2957795f;
constexpr float kSlackReturnSpeed = 100;  // degrees a second while the load runs back
}  // namespace

// Signed difference between two angles, the short way round. It is needed because atan2 jumps at
// 180 degrees: from 170 to -170 the raw difference is -340, floor gives -1, and -340 + 360 = 20.
// The reverse way gives 340 and so -20. A half turn comes out as +180.
float Lvl34PulleyController::ShortestTurn(float from, float to) {
    float r = (to - from) - std::floor((to - from) / 360) * 360;
    r = std::clamp(r, 0.0f, 360.0f);
    return r > 180 ? r - 360 : r;
}

void Lvl34PulleyController::OnFirstFrame() {
    if (!mainCamera) mainCamera = eng::Camera::main();
    // With speed 0 the animation does not advance by itself; ApplyVisuals places it by progress.
    if (eng::Animator* a = animator.Get()) a->speed = 0;
    // Both start rotations are the base to which ApplyVisuals adds the current angles, so they
    // must be read before it first runs.
    _startRotation = transform().rotation();
    if (eng::Object* h = handleTransform.Get()) _handleStartLocalRotation = h->transform().localRotation();
    _lastWheelRotation = _totalWheelRotation;
}

bool Lvl34PulleyController::IsOverUI() const { return kit::IsOverUI(); }

// Tests the collider on this same object; with none, or a disabled one, the wheel cannot be
// grabbed.
bool Lvl34PulleyController::PointerOnWheel() const {
    auto* c = GetComponent<eng::Collider2D>();
    if (!c || !c->isActiveAndEnabled()) return false;
    const eng::Vec3 w = kit::PointerWorld(0);
    return c->OverlapPoint({w.x, w.y});
}

// Direction from the wheel's centre to the pointer in degrees, from -180 to 180. A pointer right
// on the centre has no direction and yields 0.
float Lvl34PulleyController::GetMouseAngle() const {
    eng::Vec3 p;
    if (eng::Camera* cam = mainCamera.Get()) {
        const eng::Vec2 s = eng::Input::pointerPosition();
        p = cam->ScreenToWorldPoint({s.x, s.y, 0});
    } else {
        p = kit::PointerWorld(0);
    }
    p.z = 0;
    const eng::Vec3 d = p - transform().position();
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.00001f) return 0;
    return std::atan2(d.y, d.x) * kRad2Deg;
}

void Lvl34PulleyController::OnFrame() {
    const kit::PolledPress::Frame f = press_.Update();
    if (f.began && PointerOnWheel()) Press();
    // Handled before the _completed exit: the release that follows completion still has to get
    // through, as it raises OnComplete.
    if (_isDragging && !f.held) Release();
    if (_completed) return;
    const float dt = eng::Time::deltaTime();
    if (_isDragging) {
        HandleDrag();
    } else if (_isReversing) {
        HandleReverse();
    } else {
        // The free handle springs back to rest.
        const float w = pendulumFrequency, z = pendulumDamping;
        // A damped spring towards zero slack. The velocity is updated first and the new value then
        // moves the slack, which keeps the swing steadier than using the old velocity would.
        _handleVelocity += dt * (-w * w * _currentHandleSlack - 2 * z * w * _handleVelocity);
        _currentHandleSlack += dt * _handleVelocity;
        ApplyVisuals();
    }
    // Runs after the mode has moved the wheel, because it compares this frame's angle with the
    // last one.
    UpdateHandleRotationAudio();
}

void Lvl34PulleyController::Press() {
    if (IsOverUI() || _completed) return;
    _isDragging = true;
    // Grabbing the wheel during the run back catches the load where it is; the total angle is kept
    // and cranking goes on from there.
    _isReversing = false;
    // Taken at the grab, so the first drag step measures movement since then and the wheel does
    // not jump to the pointer.
    _lastAngle = GetMouseAngle();
    _handleVelocity = 0;
    _wheelMovedThisDrag = false;
    if (eng::Object* i = Indication.Get()) i->SetActive(false);
    if (!HandleGrabSfx.path.empty()) kit::PlaySfx(1, HandleGrabSfx);
    if (eng::AudioSource* s = HandleReleasedSource.Get(); s && s->isPlaying()) s->Stop();
}

// Ends the drag. A load that is partly up starts to run back, and its height is noted for the
// landing. After completion there is no run back, and the pending OnComplete is raised instead.
void Lvl34PulleyController::Release() {
    _isDragging = false;
    StopHandleRotationAudio();
    StopRopeAudio();
    StopRopes();
    if (!_completed) {
        // The release sound needs both a wheel that moved in this drag and enough height, so a
        // mere touch of the handle stays silent.
        if (_wheelMovedThisDrag && _currentProgress >= releaseSfxProgressThreshold)
            if (eng::AudioSource* s = HandleReleasedSource.Get()) s->Play();
        if (_currentProgress > 0) {
            _isReversing = true;
            _progressAtReverseStart = _currentProgress;
        }
    }
    if (canCallComplete) {
        // Cleared before the event, so completion is reported once even if a listener leads back
        // here.
        canCallComplete = false;
        OnComplete.Invoke();
    }
}

// The slack stays between 0 and maxSlackAngle, and what goes past either end turns the wheel. With
// a limit of 30 and a slack of 25, 12 degrees clockwise make 37: the slack is held at 30 and 7 are
// left over, which at resistance 2 turn the wheel by 3.5. Turning back past 0 leaves a negative
// rest and lowers the load.
void Lvl34PulleyController::HandleDrag() {
    const float a = GetMouseAngle();
    const float delta = ShortestTurn(_lastAngle, a);
    _currentHandleSlack -= delta;  // a clockwise turn lowers the angle and takes up the play
    float overflow = 0;
    if (_currentHandleSlack > maxSlackAngle) {
        overflow = _currentHandleSlack - maxSlackAngle;
        _currentHandleSlack = maxSlackAngle;
        _handleVelocity = 0;
    } else if (_currentHandleSlack < 0) {
        overflow = _currentHandleSlack;
        _currentHandleSlack = 0;
        _handleVelocity = 0;
    }
    if (overflow != 0) {
        _wheelMovedThisDrag = true;
        // The resistance follows the progress before this step, and the lower bound of 0.01
        // prevents a division by zero.
        const float resistance = _currentProgress < transitionPoint ? startResistance : currentResistance;
        _totalWheelRotation += overflow / std::max(resistance, 0.01f);
        StartRopeAudio();
        // Measured from the angle of the last pulse, so the pulses follow the distance turned in
        // either direction and not the time.
        if (std::fabs(_totalWheelRotation - _lastHapticRotation) >= hapticIntervalDegrees) {
            kit::MediumImpact();
            _lastHapticRotation = _totalWheelRotation;
        }
    }
    _totalWheelRotation = std::clamp(_totalWheelRotation, 0.0f, rotationToFullAnim);
    _currentProgress = rotationToFullAnim > 0 ? _totalWheelRotation / rotationToFullAnim : 1;
    ApplyVisuals();
    // The ropes run just while the wheel is driven; turning within the play, or reaching the top,
    // stops them.
    if (std::fabs(overflow) > 0.001f && _currentProgress < 1) StartRopes();
    else StopRopes();
    if (_currentProgress >= 1) Complete();
    _lastAngle = a;
}

// Lets the load down after a release. The handle moves to the far end of its play meanwhile, and
// OnFrame's spring brings it back to rest once the load is down.
void Lvl34PulleyController::HandleReverse() {
    const float dt = eng::Time::deltaTime();
    StartRopes();
    StartRopeAudio();
    _currentHandleSlack = eng::mathf::MoveTowards(_currentHandleSlack, maxSlackAngle, kSlackReturnSpeed * dt);
    // Scaling by rotationToFullAnim makes reverseSpeed a share of the full lift per second: at 0.5
    // a load at progress 0.4 takes 0.8 s to come down, however many degrees the lift has.
    _totalWheelRotation = eng::mathf::MoveTowards(_totalWheelRotation, 0, reverseSpeed * rotationToFullAnim * dt);
    _currentProgress = rotationToFullAnim > 0 ? _totalWheelRotation / rotationToFullAnim : 0;
    ApplyVisuals();
    if (_totalWheelRotation > 0) return;
    _isReversing = false;
    StopRopes();
    StopRopeAudio();
    if (eng::AudioSource* s = HandleReleasedSource.Get()) s->Stop();
    // A load that was let go at a tenth of the height or less lands without sound or shake.
    if (_progressAtReverseStart > 0.1f) {
        if (!BoxDropClip.path.empty()) kit::PlaySfx(1, BoxDropClip);
        if (CameraController* cam = CameraController::Instance.Get()) cam->Camera_Shake();
    }
    if (eng::Object* i = Indication.Get()) i->SetActive(true);
}

void Lvl34PulleyController::ApplyVisuals() {
    // Set from the start rotation and the total angle instead of added up frame by frame, so
    // rounding errors do not build up. The minus sign makes a growing angle turn clockwise.
    transform().SetRotation(_startRotation * eng::Quat::AngleAxis(-_totalWheelRotation, {0, 0, 1}));
    if (eng::Object* h = handleTransform.Get())
        h->transform().SetLocalRotation(_handleStartLocalRotation * eng::Quat::AngleAxis(-_currentHandleSlack, {0, 0, 1}));
    if (eng::Animator* an = animator.Get()) {
        an->Play(animationName, 0, _currentProgress);
        // A zero-length update applies the pose chosen by Play within this frame.
        an->Update(0);
    }
    kit::SetProgressBar(_currentProgress, 0.25f);
}

// Locks the wheel at the top. _completed blocks further presses and the modes in OnFrame, so the
// sounds and ropes must be stopped here. The event itself is left to Release through
// canCallComplete.
void Lvl34PulleyController::Complete() {
    _currentHandleSlack = 0;
    _completed = true;
    _handleVelocity = 0;
    StopHandleRotationAudio();
    StopRopeAudio();
    StopRopes();
    _lastWheelRotation = _totalWheelRotation;
    for (auto& p : DustParticles)
        if (eng::ParticleSystem* ps = p.Get()) {
            // From here on sprite masks no longer clip the dust.
            ps->maskInteraction = eng::MaskInteraction::None;
            ps->sortingOrder = 10;
        }
    ApplyVisuals();
    canCallComplete = true;
    kit::SetProgressBar(1, 0.25f);
}

// Keeps the rattle in step with real movement: more than 0.01 degrees since the last call starts
// it, less stops it. The flag prevents a restart in each frame of a long turn.
void Lvl34PulleyController::UpdateHandleRotationAudio() {
    if (std::fabs(_totalWheelRotation - _lastWheelRotation) > 0.01f) {
        if (!_handleAudioPlaying)
            if (eng::AudioSource* s = HandleRotationSource.Get()) {
                s->Play();
                _handleAudioPlaying = true;
            }
    } else {
        StopHandleRotationAudio();
    }
    _lastWheelRotation = _totalWheelRotation;
}

void Lvl34PulleyController::StopHandleRotationAudio() {
    if (!_handleAudioPlaying) return;
    _handleAudioPlaying = false;
    if (eng::AudioSource* s = HandleRotationSource.Get()) s->Stop();
}

// HandleDrag and HandleReverse call this frame after frame; the flag lets just the first call
// start the sound.
void Lvl34PulleyController::StartRopeAudio() {
    if (_ropeAudioPlaying) return;
    _ropeAudioPlaying = true;
    if (eng::AudioSource* s = RopePullingSource.Get()) s->Play();
}

void Lvl34PulleyController::StopRopeAudio() {
    if (!_ropeAudioPlaying) return;
    _ropeAudioPlaying = false;
    if (eng::AudioSource* s = RopePullingSource.Get()) s->Stop();
}

// Rope sprites and dust share one flag and so start and stop together. Empty entries in either
// list are skipped.
void Lvl34PulleyController::StartRopes() {
    if (_ropePlaying) return;
    _ropePlaying = true;
    for (auto& r : RopesAnim)
        if (SpriteAnim* a = r.Get()) a->StartAnim();
    for (auto& p : DustParticles)
        if (eng::ParticleSystem* ps = p.Get()) ps->Play();
}

void Lvl34PulleyController::StopRopes() {
    if (!_ropePlaying) return;
    _ropePlaying = false;
    for (auto& r : RopesAnim)
        if (SpriteAnim* a = r.Get()) a->StopAnim();
    for (auto& p : DustParticles)
        if (eng::ParticleSystem* ps = p.Get()) ps->Stop();
}

void Lvl34PulleyController::Reflect(eng::TypeBuilder<Lvl34PulleyController>& t) {
    using C = Lvl34PulleyController;
    // The lower limit of 1 on rotationToFullAnim keeps the progress division meaningful. The
    // running state, such as the angles and flags, is not listed.
    t.Field(ENG_FIELD(C, mainCamera))
        .Field(ENG_FIELD(C, animator))
        .Field(ENG_FIELD(C, animationName))
        .Field(ENG_FIELD(C, rotationToFullAnim))
        .Field(ENG_FIELD(C, handleTransform))
        .Field(ENG_FIELD(C, maxSlackAngle))
        .Field(ENG_FIELD(C, pendulumFrequency))
        .Field(ENG_FIELD(C, pendulumDamping))
        .Field(ENG_FIELD(C, RopesAnim))
        .Field(ENG_FIELD(C, DustParticles))
        .Field(ENG_FIELD(C, startResistance))
        .Field(ENG_FIELD(C, currentResistance))
        .Field(ENG_FIELD(C, transitionPoint))
        .Field(ENG_FIELD(C, reverseSpeed))
        .Field(ENG_FIELD(C, hapticIntervalDegrees))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, releaseSfxProgressThreshold))
        .Field(ENG_FIELD(C, HandleGrabSfx))
        .Field(ENG_FIELD(C, HandleRotationSource))
        .Field(ENG_FIELD(C, RopePullingSource))
        .Field(ENG_FIELD(C, HandleReleasedSource))
        .Field(ENG_FIELD(C, BoxDropClip))
        .Range("rotationToFullAnim", 1, 1e6)
        .Method("Complete", &C::Complete);
}

}  // namespace shine
