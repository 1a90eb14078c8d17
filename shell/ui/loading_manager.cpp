/*
 * Runs the loading overlay with two routines side by side: one fills the bar and hides the canvas
 * after animTime, the other copies the bar's value into the percent label. They share the slider
 * and the canvas's active flag, which doubles as the "still showing" state that ends the label
 * routine. A count of calls decides which timer may hide the screen when calls overlap. The
 * full-image fade is separate: a chain of tweens that touches neither the bar nor the count.
 */
#include "shell/ui/loading_manager.h"

#include "engine/tween/object_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/number_format.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "shell/service_link.h"

namespace shine {

namespace et = eng::tween;

void LoadingManager::Reflect(eng::TypeBuilder<LoadingManager>& t) {
    t.Field(ENG_FIELD(LoadingManager, animTime))
        .Field(ENG_FIELD(LoadingManager, Canvas_Loading))
        .Field(ENG_FIELD(LoadingManager, progressSlider))
        .Field(ENG_FIELD(LoadingManager, progressTxt))
        .Field(ENG_FIELD(LoadingManager, Fade_Img))
        .Method("ShowLoading", &LoadingManager::ShowLoading);
}

// The first live instance wins. A later copy hides its own canvas, destroys its object and returns
// before it can overwrite `instance` or be kept across scenes.
void LoadingManager::OnCreate() {
    if (eng::Object* c = Canvas_Loading.Get()) c->SetActive(false);
    if (LoadingManager* first = instance.Get(); first && first != this && !first->destroyed()) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    instance = this;
    eng::Engine::Get().KeepAcrossScenes(&object());
}

bool LoadingManager::isShowing() const {
    eng::Object* c = Canvas_Loading.Get();
    return c && c->activeSelf();
}

std::string LoadingManager::PercentText(float value) {
    return eng::ui::FormatPercentHalfEven(static_cast<double>(value) * 100.0);
}

// The canvas must be active before TextRoutine runs, since its loop tests isShowing first and
// would end at once. The bar goes back to 0 here so that the new tween starts from empty.
void LoadingManager::ShowLoading() {
    if (eng::Object* c = Canvas_Loading.Get()) c->SetActive(true);
    if (eng::ui::Slider* s = progressSlider.Get()) s->SetValue(0);
    eng::StartRoutine(this, ShowRoutine());
    eng::StartRoutine(this, TextRoutine());
}

eng::Routine LoadingManager::ShowRoutine() {
    // Each call keeps its own number. With animTime 5 and calls at 0 s and 2 s, the first wakes at
    // 5 s holding 1 while shows_ is 2 and leaves; the second hides the screen at 7 s.
    int show = ++shows_;
    if (eng::ui::Slider* s = progressSlider.Get()) {
        eng::Ref<eng::ui::Slider> ref(s);
        // An earlier call's tween may still be running and would write to the same slider.
        sliderTween_.Kill();
        sliderTween_ = et::To<float>(s, [ref] { return ref->value; }, [ref](float v) { ref->SetValue(v); }, 1.0f,
                                     animTime)
                           .SetEase(et::Ease::Linear)
                           .SetUnscaled(false);
    }
    if (svc::MrecLoadingControl()) svc::ShowMrec();
    else svc::HideMrec();
    co_await eng::WaitSeconds(animTime);
    // Only the latest call hides the screen: an earlier call's timer must not uncover a scene change
    // that a later call is still covering.
    if (show != shows_) co_return;
    svc::HideMrec();
    if (eng::Object* c = Canvas_Loading.Get()) c->SetActive(false);
}

eng::Routine LoadingManager::TextRoutine() {
    while (isShowing()) {
        if (eng::ui::Text* t = progressTxt.Get())
            if (eng::ui::Slider* s = progressSlider.Get()) t->SetText(PercentText(s->value));
        co_await eng::WaitSeconds(0.1f);
    }
}

// Takes alpha to 0 almost at once, up to 1 over `duration`, holds it for `innerDuration`, then
// back to 0 over `duration` and switches the object off. ShowFadeAnim(0.5, 1) lasts about 2
// seconds. Each step starts from the previous one's completion and checks the handle again,
// because the image may have been destroyed in between.
void LoadingManager::ShowFadeAnim(float duration, float innerDuration) {
    eng::ui::Image* img = Fade_Img.Get();
    if (!img) return;
    img->object().SetActive(true);
    et::KillTweens(img);
    eng::Ref<eng::ui::Image> ref(img);
    auto get = [ref] { return ref->color.a; };
    auto set = [ref](float a) { ref->SetAlpha(a); };
    et::To<float>(img, get, set, 0.0f, 0.001f).OnComplete([ref, get, set, duration, innerDuration] {
        if (!ref) return;
        et::To<float>(ref.Get(), get, set, 1.0f, duration).OnComplete([ref, get, set, duration, innerDuration] {
            if (!ref) return;
            et::To<float>(ref.Get(), get, set, 0.0f, duration).SetDelay(innerDuration).OnComplete([ref] {
                if (ref) ref->object().SetActive(false);
            });
        });
    });
}

}  // namespace shine
