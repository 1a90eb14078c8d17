#pragma once
// The home menu (scene 1): one button per level slot with the art of the template the remote level order
// puts there, a padlock on locked slots and a mark on the next new slot; a playable slot starts the game
// scene behind the loading screen, a locked one offers an unlock by rewarded ad. Also opens the settings.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace shine {

struct MenuLevelItem {
    eng::Ref<eng::ui::Button> LevelBtn;
    eng::Ref<eng::Object> Lock;
    eng::Ref<eng::Object> UnLockMark;
    static void Reflect(eng::RecordBuilder<MenuLevelItem>& r);
};

struct IconData {
    eng::AssetRef IconPrefab;     // "prefab:ui/level_art/level7": the art on a level button
    eng::AssetRef IconThumbnail;  // the art in the unlock popup
    static void Reflect(eng::RecordBuilder<IconData>& r);
};

class MenuManager : public eng::Component {
    ENG_COMPONENT(MenuManager, eng::Component)
public:
    eng::AssetRef BG_Music;
    std::vector<MenuLevelItem> AllItems;
    std::vector<IconData> AllIcons;
    eng::Ref<eng::Object> SettingsPanel;
    eng::Ref<eng::Object> SettingsPopUp;
    eng::Ref<eng::Object> UnlockPanel;
    eng::Ref<eng::Object> UnlockPopUp;
    eng::Ref<eng::ui::Image> UnlockIcon;
    eng::Ref<eng::ui::ScrollRect> levelScroll;
    float m_LastPressTime = -1e9f;
    float m_PressDelay = 1.5f;
    int levelToUnlock = 0;
    bool levelLoading = false;

    // Name of the art copy SetupUi puts on each button (so a second SetupUi replaces it).
    static constexpr const char* kLevelArtName = "LevelArt";

    void OnFirstFrame() override;
    // Redraws the buttons' art when a remote level order arrives after the menu is up.
    void OnFrame() override;
    eng::Routine FirstFrame();

    void PlayLevel(int levelNo);
    void UnlockLevel();
    void UnlockLevelReward();
    void SettingsState(bool state);
    void UnlockState(bool state);
    void SetupUi();
    int GetLevelAccordingToFirebase(int number) const;

    static void Reflect(eng::TypeBuilder<MenuManager>& t);

private:
    eng::Routine StartLevel(int levelNo);
    eng::Routine AfterUnlock();
    void PressFeedback(int levelNo);
    void ShowPopup(const eng::Ref<eng::Object>& panel, const eng::Ref<eng::Object>& popup, bool state);
    int drawnOrder_ = -1;  // the level order version the art was drawn for
};

}  // namespace shine
