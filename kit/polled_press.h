#pragma once
// The finger as a component that polls the pointer every frame sees it, by the same rule as presses routed
// to colliders: a press that starts over the interface or while the game is paused never counts, and a
// pause or the finger lifted anywhere (over the HUD too) ends it. A swipe on the pause popup thus never
// moves anything behind it, and nothing stays "dragging" with no finger down.
//
// Every kit component that reads the pointer itself (swipes, holds, cranks, pumps) keeps one of these and
// calls Update() once per frame, before it looks at the pointer.
#include <cstdint>

namespace shine::kit {

class PolledPress {
public:
    struct Frame {
        bool began = false;  // a press that counts started this frame
        bool held = false;   // that press is still on after this frame
        bool ended = false;  // it ended this frame: lifted, paused, or cancelled (may come with began: a tap)
    };
    Frame Update();
    bool held() const { return press_ != 0; }
    // Lets go at once (the component finished); the finger must press anew to count again.
    void Cancel() { press_ = 0; }

private:
    uint64_t press_ = 0;
};

}  // namespace shine::kit
