/*
 * Shows one message at a time in a shared panel and hides it again through a scheduled call.
 * Creation claims the static instance, keeps its object tree across scenes and hides the panel;
 * Send forwards to that instance. Showing and hiding fade the same canvas group, and each stops
 * the running fade before starting its own, so the latest request wins.
 */
#include "shell/ui/toast_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"
#include "shell/ui/popup.h"

namespace shine {

namespace tw = eng::tween;

void ToastManager::Reflect(eng::TypeBuilder<ToastManager>& t) {
    t.Field(ENG_FIELD(ToastManager, toastPanel))
        .Field(ENG_FIELD(ToastManager, canvasGroup))
        .Field(ENG_FIELD(ToastManager, toastText))
        .Method("HideIOSToast", &ToastManager::HideIOSToast)
        .Method("SendTtt", &ToastManager::SendTtt);
}

void ToastManager::OnCreate() {
    if (instance && instance.Get() != this) {
        eng::Destroy(&object());
        return;
    }
    instance = this;
    eng::Object* root = &object();
    while (root->parent()) root = root->parent();
    // The topmost parent is kept, not just this object, so everything the panel hangs under
    // survives a scene change with it.
    eng::Engine::Get().KeepAcrossScenes(root);
    if (!toastPanel || !toastText) {
        eng::log::Warning("Toast Panel or Text not assigned in Inspector for iOS.");
        return;
    }
    tw::KillTweens(canvasGroup.Get());
    eng::Ref<eng::Object> panel = toastPanel;
    if (canvasGroup) eng::ui::Fade(canvasGroup.Get(), 0, 0.25f).OnComplete([panel] { ui::SetActive(panel, false); });
    else ui::SetActive(panel, false);
}

void ToastManager::SendToast(const std::string& message, float duration) {
    if (!toastPanel || !toastText) {
        eng::log::Warning("Cannot show toast: UI elements not assigned.");
        return;
    }
    toastText->SetText(message);
    toastPanel->SetActive(true);
    if (auto* g = canvasGroup.Get()) {
        // Stops a fade-out still in progress, whose completion would switch the panel off under
        // the new message.
        tw::KillTweens(g);
        eng::ui::Fade(g, 1, 0.25f);
    }
    auto& engine = eng::Engine::Get();
    // A hide left over from an earlier toast would cut this one short: after a 2 s toast, a 3 s
    // one sent 1 s later would vanish after 1 s. The string must match the name registered in
    // Reflect.
    engine.CancelScheduled(this, "HideIOSToast");
    engine.Schedule(this, "HideIOSToast", duration);
}

void ToastManager::HideIOSToast() {
    if (!toastPanel) return;
    eng::Ref<eng::Object> panel = toastPanel;
    if (auto* g = canvasGroup.Get()) {
        tw::KillTweens(g);
        eng::ui::Fade(g, 0, 0.25f).OnComplete([panel] { ui::SetActive(panel, false); });
    } else {
        ui::SetActive(panel, false);
    }
}

bool ToastManager::Send(const std::string& message, float duration) {
    ToastManager* t = instance.Get();
    if (!t) return false;
    t->SendToast(message, duration);
    return true;
}

}  // namespace shine
