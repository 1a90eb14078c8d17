#pragma once
// Short messages ("Not enough coins!", "Ad not available!") in a panel that fades in and out. One
// persistent service for the whole app: the first instance is kept across scenes, a later copy removes
// itself.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace shine {

class ToastManager : public eng::Component {
    ENG_COMPONENT(ToastManager, eng::Component)
public:
    static inline eng::Ref<ToastManager> instance;

    eng::Ref<eng::Object> toastPanel;
    eng::Ref<eng::ui::CanvasGroup> canvasGroup;
    eng::Ref<eng::ui::Text> toastText;

    void OnCreate() override;
    void SendToast(const std::string& message, float duration);
    void HideIOSToast();
    void SendTtt() { SendToast("Workingggggg", 1); }

    // SendToast on the live instance; false when there is none.
    static bool Send(const std::string& message, float duration);

    static void Reflect(eng::TypeBuilder<ToastManager>& t);
};

}  // namespace shine
