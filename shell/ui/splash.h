#pragma once
// Splash: scene 0. Once the age question has an answer it fills a bar for `duration` seconds, then opens
// the game scene on the very first run ("firstTime" 0) and the home menu on every later run.
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace shine {

class Splash : public eng::Component {
    ENG_COMPONENT(Splash, eng::Component)
public:
    float duration = 3;
    eng::Ref<eng::ui::Slider> loadingBar;
    eng::Ref<eng::ui::Text> percTxt;
    float waitTemp = 0.01f;

    void OnFirstFrame() override;
    void SplashLoad();
    // The bar's text: the truncated percentage and "%" ("37%").
    static std::string PercentText(float value);
    // The scene the bar opens: 2 on the first run (and marks it), else 1.
    static int NextScene();

    static void Reflect(eng::TypeBuilder<Splash>& t);

private:
    eng::Routine TextRoutine();
    bool started_ = false;
};

}  // namespace shine
