#pragma once
// LevelData: the base of every level class. A level template carries exactly one on its root object; the
// game flow creates the template and keeps this component as the current level. It holds what the shell
// must know of any level (name, icon, music, tool icons, drags, sources, scratch surfaces), prepares the
// surfaces and sounds at the start, switches a tool's input for the steps and ends the level.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace shine {

class BasicDrag;
class ScratchCardManager;

class LevelData : public eng::Component {
    ENG_COMPONENT(LevelData, eng::Component)
public:
    std::string levelName;
    int levelReward = 5;
    eng::AssetRef Level_Icon;
    eng::AssetRef Level_BG;
    std::vector<eng::AssetRef> ToolIcons;
    std::vector<eng::Ref<BasicDrag>> AllDrags;
    std::vector<eng::Ref<eng::AudioSource>> AllSources;
    std::vector<eng::Ref<ScratchCardManager>> AllScratches;
    bool tools_Toggle_Lvl = true;

    void LevelStart();
    eng::Routine Setup();
    void ToolInputToggle(eng::Object* tool, bool toggle);
    // Hands over to the shell's completion; while the game is frozen (time scale 0: an ad, the no-internet
    // popup) it waits for time to run again, so a delayed call on unscaled time never completes behind it.
    void LevelComplete();
    bool completeWaiting() const { return completeWaiting_; }

    // The tool-variant choice is offered only while both switches are on.
    bool ToolChoiceEnabled() const;

    static void Reflect(eng::TypeBuilder<LevelData>& t);

private:
    eng::Routine CompleteWhenRunning();
    bool completeWaiting_ = false;
};

}  // namespace shine
