#pragma once
// Keeps a screen element (a popup, the tool-variant cards) in the part of the screen the ads leave free: while
// a banner or medium rectangle is up it moves the element clear of them and, when it cannot fit, scales it down.
// Popups open and close on their scale (popup.h), so the scale is only changed while the element rests at the
// scale this component gave it; OpenPopup opens to RestScale.
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace shine::ui {

class AdSafeArea : public eng::Component {
    ENG_COMPONENT(AdSafeArea, eng::Component)
public:
    float margin = 16;        // canvas units kept between the element and an ad (not the screen's edges)
    bool scaleToFit = true;   // false: only moved (an element that must keep its size)

    static void Reflect(eng::TypeBuilder<AdSafeArea>& t);
    void OnCreate() override;
    void OnLateFrame() override;

    // The scale the element should rest at with the ads on screen now.
    float FitScale() const;
    // Moves the element into the free area now (and rescales it when it rests).
    void Apply();
    // The scale an opening popup tweens to; the element then rests at it.
    float OpenScale();

private:
    eng::Vec2 authored_{};
    float applied_ = 1;
};

// The scale a popup opens to: its AdSafeArea's fit, else 1.
float RestScale(eng::Object* popup);

}  // namespace shine::ui
