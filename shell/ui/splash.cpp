#include "shell/ui/splash.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/number_format.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace shine {

namespace et = eng::tween;

void Splash::Reflect(eng::TypeBuilder<Splash>& t) {
    t.Field(ENG_FIELD(Splash, duration))
        .Field(ENG_FIELD(Splash, loadingBar))
        .Field(ENG_FIELD(Splash, percTxt))
        .Field(ENG_FIELD(Splash, waitTemp))
        .Method("SplashLoad", &Splash::SplashLoad);
}

void Splash::OnFirstFrame() {
    // One pointer only: the engine's input never reports a second finger.
    if (eng::io::Prefs().GetInt("isAgeConsentGiven", 0) != 0) SplashLoad();
}

std::string Splash::PercentText(float value) {
    return eng::ui::FormatPercentTruncated(static_cast<double>(value) * 100.0);
}

int Splash::NextScene() {
    auto& prefs = eng::io::Prefs();
    if (prefs.GetInt("firstTime", 0) != 0) return 1;
    prefs.SetInt("firstTime", 1);
    // Written at once: a crash or a kill before the next save must not replay the first-run road.
    auto saved = prefs.Save();
    if (!saved.ok()) eng::log::Error("Preferences could not be saved: " + saved.error());
    return 2;
}

void Splash::SplashLoad() {
    // The first frame and the age gate may both ask; the bar runs once.
    if (started_) return;
    started_ = true;
    eng::StartRoutine(this, TextRoutine());
    auto finish = [] { eng::Engine::Get().LoadScene(NextScene()); };
    eng::ui::Slider* bar = loadingBar.Get();
    if (!bar) {
        et::DelayedCall(this, duration, finish, et::TimeMode::Scaled);
        return;
    }
    bar->SetValue(bar->minValue);
    eng::Ref<eng::ui::Slider> ref(bar);
    et::To<float>(bar, [ref] { return ref->value; }, [ref](float v) { ref->SetValue(v); }, 1.0f, duration)
        .OnComplete(finish);
}

eng::Routine Splash::TextRoutine() {
    for (;;) {
        if (eng::ui::Text* t = percTxt.Get())
            if (eng::ui::Slider* s = loadingBar.Get()) t->SetText(PercentText(s->value));
        co_await eng::WaitSeconds(waitTemp);
    }
}

}  // namespace shine
