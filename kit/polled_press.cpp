/*
 * Turns polled pointer state into began, held and ended flags for one press at a time; presses
 * starting over UI are ignored, and pausing ends a running one.
 */
#include "kit/polled_press.h"

#include "engine/input/input.h"
#include "kit/kit_services.h"

namespace shine::kit {

PolledPress::Frame PolledPress::Update() {
    Frame f;
    if (press_ != 0 && (!eng::Input::PressStillDown(press_) || IsPaused())) {
        press_ = 0;
        f.ended = true;
    }
    // One call can end the old press and begin another.
    if (press_ == 0 && eng::Input::pointerDown() && !IsOverUI() && !IsPaused()) {
        f.began = true;
        if (eng::Input::pointerHeld()) press_ = eng::Input::pressId();
        else f.ended = true;  // down and up in one frame
    }
    f.held = press_ != 0;
    return f;
}

}  // namespace shine::kit
