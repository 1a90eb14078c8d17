#pragma once
// Draws the stand-ins' overlay (overlay.h) through the UI module: the full-screen test ad with its countdown and
// close button, banner strips and medium rectangles, and the consent dialog. The model works without it
// (headless tests press the overlay directly); the app installs the view once at start-up.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace eng::ui {
class Text;
}

namespace platform {

class AdOverlayView : public eng::Component {
    ENG_COMPONENT(AdOverlayView, eng::Component)
public:
    void OnLateFrame() override;

private:
    void Rebuild();
    uint64_t built_ = 0;
    eng::Ref<eng::ui::Text> countdown_;
};

// A persistent top-most canvas carrying the view. Returns its object; a second call returns the same one.
eng::Object* InstallOverlayView();

}  // namespace platform
