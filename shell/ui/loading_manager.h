#pragma once
// LoadingManager: the one persistent loading overlay. Whoever changes scenes (or shows a full-screen ad from
// a level) calls ShowLoading first: the overlay covers the screen with a bar that fills in animTime seconds,
// then hides itself. Callers time their own waits against animTime. The overlay's full-screen image takes
// every press while it is up.
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Slider;
class Text;
class Image;
}  // namespace eng::ui

namespace shine {

class LoadingManager : public eng::Component {
    ENG_COMPONENT(LoadingManager, eng::Component)
public:
    static inline eng::Ref<LoadingManager> instance;

    float animTime = 5;
    eng::Ref<eng::Object> Canvas_Loading;
    eng::Ref<eng::ui::Slider> progressSlider;
    eng::Ref<eng::ui::Text> progressTxt;
    eng::Ref<eng::ui::Image> Fade_Img;

    void OnCreate() override;

    void ShowLoading();
    void ShowFadeAnim(float duration, float innerDuration);
    bool isShowing() const;
    // The text for a bar value: "{0}%" with value x 100 rounded half to even.
    static std::string PercentText(float value);

    static void Reflect(eng::TypeBuilder<LoadingManager>& t);

private:
    eng::Routine ShowRoutine();
    eng::Routine TextRoutine();
    eng::tween::Tween sliderTween_;
    int shows_ = 0;
};

}  // namespace shine
