#pragma once
// Puts the screens into a state worth looking at, for the screenshot scenes under tests/shell/ui/screens/
// (build/screenshot renders them): a HUD part-way through a level, the variant popup, the completion panel.
// Nothing in the game's own scenes uses it.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace shine {

class UI_Manager;
class MenuManager;

class ScreenPreview : public eng::Component {
    ENG_COMPONENT(ScreenPreview, eng::Component)
public:
    eng::Ref<UI_Manager> hud;
    std::vector<eng::AssetRef> toolIcons;
    float progress = 0.6f;      // of the current tool, after the advances
    int advances = 1;           // finished tools before the current one
    bool dragHand = false;
    int variantKind = -1;       // a Tools value: fill and show the variant popup
    std::vector<eng::AssetRef> variantIcons;
    bool complete = false;      // run the completion and open its panel
    eng::AssetRef completeIcon;
    eng::Ref<MenuManager> menu;
    std::string popup;          // "pause", "rate", "settings", "unlock": open that popup
    bool adsUp = false;         // a test medium rectangle at the top centre and a banner at the bottom

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<ScreenPreview>& t);

private:
    eng::Routine Play();
};

}  // namespace shine
