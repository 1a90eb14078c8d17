#pragma once
// Sprite-shader drivers.
//   OutlinePulse      the pulsing hint outline ("_Distance", "_EnableOutline", "_HideSprite"); every outline
//                     starts off and levels switch it with EnableAnim / DisableAnim. Its thickness counts
//                     kPixelsPerThickness pixels of the 1080 x 1920 screen, whatever the sprite's resolution.
//   RadialCircleFill  fills or empties a ring sprite ("_Arc1", "_Arc2", "_Angle") once when it comes into
//                     play, and on request.
#include <memory>

#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"

namespace shine {

class OutlinePulse : public eng::Component {
    ENG_COMPONENT(OutlinePulse, eng::Component)
public:
    float smallThickness = 1;
    float largeThickness = 3;
    float transitionSpeed = 5;
    float animationSpeed = 1;
    bool isThickOutline = false;
    bool animate = false;
    bool hideSpriteOnly = false;
    std::shared_ptr<eng::Material> spriteMaterial;
    float targetThickness = 0;
    static constexpr const char* DistanceID = "_Distance";
    static constexpr float kPixelsPerThickness = 6;
    bool isEnabled = false;

    void EnableAnim();
    void DisableAnim();
    void EnableHideSprite();
    void DisableHideSprite();
    void ToggleThickness(bool setThick) { isThickOutline = setThick; }
    void ToggleAnimation(bool setAnimate) { animate = setAnimate; }

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<OutlinePulse>& t);

private:
    // The sprite's own material, taken now if the first frame has not come yet (a level may switch the
    // outline on before it).
    eng::Material* Mat();
    // "_OutlineScale": sprite texels per kPixelsPerThickness screen pixels at the current camera.
    void FitToScreen(eng::Material& m);
    // A switch before the first frame wins over the first frame's "every outline starts off".
    bool started_ = false;
    int earlySwitch_ = -1;  // -1 none, 0 off, 1 on
};

class RadialCircleFill : public eng::Component {
    ENG_COMPONENT(RadialCircleFill, eng::Component)
public:
    float currentFill = 1;
    bool fillInsteadOfUnfill = true;
    float duration = 1.5f;
    float startAngle = 270;
    eng::Ref<eng::SpriteRenderer> sr;
    std::shared_ptr<eng::Material> matInstance;
    float targetFill = 0;
    float startFill = 0;
    float timer = 0;
    bool isAnimating = false;

    void StartAnimation(float from, float to);
    void SetFillInstant(float value);
    void TestFill() { StartAnimation(0, 1); }
    void TestUnfill() { StartAnimation(1, 0); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<RadialCircleFill>& t);

private:
    void Write(float fill);
};

}  // namespace shine
