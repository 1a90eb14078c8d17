#pragma once
// A loose item of level 21's first two steps. Pressing it stops its hint outline; letting go of it anywhere
// throws it off to the right (world x 10, 0.5 s), and once it is out of sight it is reported (OnComplete) and
// hidden. An item is thrown once: later presses and releases do nothing.
#include "engine/core/engine.h"
#include "engine/core/events.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class Lvl21RemoveItem : public eng::Component {
    ENG_COMPONENT(Lvl21RemoveItem, eng::Component)
public:
    static constexpr float kThrowX = 10;
    static constexpr float kThrowTime = 0.5f;
    static constexpr float kSoundDelay = 0.1f;
    static constexpr float kReportDelay = 0.5f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<OutlinePulse> Outline;
    eng::EditorEvent OnTap;
    eng::EditorEvent OnComplete;
    eng::AssetRef Clip;
    bool isDone = false;

    void OnFirstFrame() override;
    void DisableOutline();
    void RemoveTool();

    static void Reflect(eng::TypeBuilder<Lvl21RemoveItem>& t);
};

}  // namespace shine
