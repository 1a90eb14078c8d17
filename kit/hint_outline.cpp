/*
 * Drives two sprite shaders by writing floats into their materials. The outline component fetches
 * its material on demand, moves the thickness along a sine or eases it toward a target, and refits
 * the scale to the camera each enabled frame. Its switches may be used before its first frame,
 * which therefore resets everything and then replays an early switch-on. The ring component works
 * on its own material instance and runs a timer whose interpolated fill is written as an angle.
 */
#include "kit/hint_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"

namespace shine {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

// ---- OutlinePulse -------------------------------------------------------------------------------------

void OutlinePulse::Reflect(eng::TypeBuilder<OutlinePulse>& t) {
    t.Field(ENG_FIELD(OutlinePulse, smallThickness))
        .Field(ENG_FIELD(OutlinePulse, largeThickness))
        .Field(ENG_FIELD(OutlinePulse, transitionSpeed))
        .Field(ENG_FIELD(OutlinePulse, animationSpeed))
        .Field(ENG_FIELD(OutlinePulse, isThickOutline))
        .Field(ENG_FIELD(OutlinePulse, animate))
        .Field(ENG_FIELD(OutlinePulse, hideSpriteOnly))
        .Field(ENG_FIELD(OutlinePulse, targetThickness))
        .Field(ENG_FIELD(OutlinePulse, isEnabled))
        .Method("EnableAnim", &OutlinePulse::EnableAnim)
        .Method("DisableAnim", &OutlinePulse::DisableAnim)
        .Method("EnableHideSprite", &OutlinePulse::EnableHideSprite)
        .Method("DisableHideSprite", &OutlinePulse::DisableHideSprite)
        .Method("ToggleThickness", &OutlinePulse::ToggleThickness)
        .Method("ToggleAnimation", &OutlinePulse::ToggleAnimation);
}

// Keeps looking for a renderer while nothing is cached and returns null without one, which is why
// callers test the result.
eng::Material* OutlinePulse::Mat() {
    if (!spriteMaterial)
        if (auto* r = GetComponent<eng::SpriteRenderer>()) spriteMaterial = r->material();
    return spriteMaterial.get();
}

void OutlinePulse::OnFirstFrame() {
    // Must precede DisableAnim below, which would otherwise record 0 in earlySwitch_ and lose an
    // earlier EnableAnim.
    started_ = true;
    // Drops a material cached by an early switch, so Mat() takes the one the renderer has now.
    spriteMaterial.reset();
    Mat();
    targetThickness = isThickOutline ? largeThickness : smallThickness;
    if (eng::Material* m = Mat()) m->SetFloat(DistanceID, targetThickness);
    DisableAnim();
    if (hideSpriteOnly) EnableHideSprite();
    else DisableHideSprite();
    // An early switch-off needs no replay, as DisableAnim has just left the outline off.
    if (earlySwitch_ == 1) EnableAnim();
}

void OutlinePulse::EnableAnim() {
    if (!started_) earlySwitch_ = 1;
    isEnabled = true;
    if (eng::Material* m = Mat()) {
        m->SetFloat("_EnableOutline", 1);
        FitToScreen(*m);
    }
}

// With 100 pixels per unit and scale 0.5 there are 200 texels per world unit; an orthographic size
// of 5 on a 1920-pixel height gives 192 screen pixels per unit, so the result is 6 * 200 / 192 =
// 6.25. If any input is missing or too small to divide by, the previous scale stays.
void OutlinePulse::FitToScreen(eng::Material& m) {
    auto* r = GetComponent<eng::SpriteRenderer>();
    auto s = r ? r->GetSprite() : nullptr;
    eng::Camera* cam = eng::Camera::main();
    if (!s || !cam || cam->orthographicSize <= 0) return;
    // The absolute value lets a sprite mirrored by negative scale work as well.
    const float scale = std::abs(transform().lossyScale().x);
    if (scale < 1e-4f) return;
    const float texelsPerUnit = s->pixelsPerUnit / scale;
    const float screenPixelsPerUnit = eng::Screen::kHeight / (2 * cam->orthographicSize);
    m.SetFloat("_OutlineScale", kPixelsPerThickness * texelsPerUnit / screenPixelsPerUnit);
}

void OutlinePulse::DisableAnim() {
    if (!started_) earlySwitch_ = 0;
    isEnabled = false;
    if (eng::Material* m = Mat()) m->SetFloat("_EnableOutline", 0);
}

void OutlinePulse::EnableHideSprite() {
    hideSpriteOnly = true;
    if (eng::Material* m = Mat()) m->SetFloat("_HideSprite", 1);
}

void OutlinePulse::DisableHideSprite() {
    hideSpriteOnly = false;
    if (eng::Material* m = Mat()) m->SetFloat("_HideSprite", 0);
}

void OutlinePulse::OnFrame() {
    if (!isEnabled) return;
    eng::Material* m = Mat();
    if (!m) return;
    float thickness;
    if (animate) {
        // Maps the sine to 0..1, with animationSpeed in cycles per second. For thicknesses 1 and 3
        // at speed 1 the outline is 2 at time 0 and 3 at 0.25 s.
        const float s = (std::sin(eng::Time::time() * animationSpeed * kTwoPi) + 1) / 2;
        thickness = smallThickness + (largeThickness - smallThickness) * Clamp01(s);
    } else {
        // Recomputed each frame because ToggleThickness only flips the flag.
        targetThickness = isThickOutline ? largeThickness : smallThickness;
        // Reading the thickness back from the material lets the easing continue from wherever the
        // pulse left it.
        const float current = m->GetFloat(DistanceID);
        thickness = current + (targetThickness - current) * Clamp01(eng::Time::deltaTime() * transitionSpeed);
    }
    m->SetFloat(DistanceID, thickness);
    FitToScreen(*m);  // the camera zooms between steps
}

// ---- RadialCircleFill ---------------------------------------------------------------------------------

void RadialCircleFill::Reflect(eng::TypeBuilder<RadialCircleFill>& t) {
    t.Field(ENG_FIELD(RadialCircleFill, currentFill))
        .Field(ENG_FIELD(RadialCircleFill, fillInsteadOfUnfill))
        .Field(ENG_FIELD(RadialCircleFill, duration))
        .Field(ENG_FIELD(RadialCircleFill, startAngle))
        .Method("SetFillInstant", &RadialCircleFill::SetFillInstant)
        .Method("TestFill", &RadialCircleFill::TestFill)
        .Method("TestUnfill", &RadialCircleFill::TestUnfill);
}

void RadialCircleFill::OnCreate() {
    sr = GetComponent<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* r = sr.Get()) {
        // A separate instance keeps this ring's fill from showing on other sprites that share the
        // material.
        matInstance = r->sharedMaterial()->Instance();
        r->SetSharedMaterial(matInstance);
        matInstance->SetFloat("_Arc1", 0);
        matInstance->SetFloat("_Angle", startAngle);
    }
}

// Starts the opening run and replaces any fill or animation set before this frame.
void RadialCircleFill::OnFirstFrame() {
    timer = 0;
    targetFill = fillInsteadOfUnfill ? 1 : 0;
    startFill = currentFill = fillInsteadOfUnfill ? 0 : 1;
    isAnimating = true;
}

void RadialCircleFill::StartAnimation(float from, float to) {
    currentFill = startFill = from;
    targetFill = Clamp01(to);
    timer = 0;
    isAnimating = true;
}

void RadialCircleFill::SetFillInstant(float value) {
    // Stops a running animation, which would overwrite the value on the next frame.
    isAnimating = false;
    currentFill = Clamp01(value);
    if (matInstance) matInstance->SetFloat("_Arc2", currentFill * 360);
}

// The fill becomes degrees, so 0.25 is written as 90. The start angle is repeated so that changes
// to it show during an animation.
void RadialCircleFill::Write(float fill) {
    currentFill = fill;
    if (!matInstance) return;
    matInstance->SetFloat("_Arc2", fill * 360);
    matInstance->SetFloat("_Angle", startAngle);
}

void RadialCircleFill::OnFrame() {
    if (!isAnimating) return;
    timer += eng::Time::deltaTime();
    // A duration of zero or less jumps straight to the target on the first frame.
    const float f = duration > 0 ? timer / duration : 1;
    float fill;
    if (f >= 1) {
        // Assigns the target itself, so the last frame does not overshoot.
        fill = targetFill;
        isAnimating = false;
    } else {
        fill = startFill + Clamp01(f) * (targetFill - startFill);
    }
    Write(fill);
}

}  // namespace shine
