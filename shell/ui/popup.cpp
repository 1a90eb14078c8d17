/*
 * Animates a popup's scale and switches its panel on or off around it, killing any running tween
 * first so that opening and closing never compete.
 */
#include "shell/ui/popup.h"

#include "engine/tween/object_tweens.h"
#include "shell/ui/ad_safe_area.h"

namespace shine::ui {

using eng::Ref;
namespace tw = eng::tween;

void OpenPopup(eng::Object* panel, eng::Object* popup) {
    if (panel) panel->SetActive(true);
    if (!popup) return;
    tw::KillTweens(popup);
    popup->transform().SetLocalScale({0, 0, 0});
    tw::Scale(popup, RestScale(popup), 0.5f).SetEase(tw::Ease::OutBack);
}

void ClosePopup(eng::Object* panel, eng::Object* popup, std::function<void()> closed) {
    Ref<eng::Object> p(panel);
    // Holds a handle because the panel may be destroyed during the half-second shrink.
    auto done = [p, closed = std::move(closed)] {
        if (closed) closed();
        if (eng::Object* o = p.Get()) o->SetActive(false);
    };
    // With nothing to shrink, the callback and the hiding happen at once.
    if (!popup) {
        done();
        return;
    }
    tw::KillTweens(popup);
    float rest = RestScale(popup);
    popup->transform().SetLocalScale({rest, rest, rest});
    tw::Scale(popup, 0.0f, 0.5f).SetEase(tw::Ease::InBack).OnComplete(done);
}

void SetActive(const Ref<eng::Object>& obj, bool on) {
    if (eng::Object* o = obj.Get()) o->SetActive(on);
}

}  // namespace shine::ui
