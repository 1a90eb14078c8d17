#pragma once
// The level HUD of the game scene: the tool carousel with the current tool's progress bar, full-screen
// fades, tutorial hands, the clock, the pause, rate-us and completion panels, the tool-variant popup, and the
// once-per-level decision on the mid-level interstitial. Levels reach it through UI_Manager::instance.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/save_data.h"
#include "shell/ui/carousel_scroller.h"

namespace eng {
class AudioSource;
}

namespace shine {

// One slot of the tool-variant popup.
struct ToolsUIRewarded {
    eng::Ref<eng::Object> Parent;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::Object> tick;
    eng::Ref<eng::Object> glow;
    eng::Ref<eng::Object> ad;
    eng::Ref<eng::Object> priceObj;
    eng::Ref<eng::Object> topBanner;
    eng::Ref<eng::ui::Text> priceText;
    std::vector<eng::Ref<eng::ui::Image>> powerSprites;
    static void Reflect(eng::RecordBuilder<ToolsUIRewarded>& r);
};

// One box of the alternative tool row.
struct ToolsUIData {
    eng::Ref<eng::Object> Holder;
    eng::Ref<eng::ui::Image> ToolBox;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::Object> Tick;
    static void Reflect(eng::RecordBuilder<ToolsUIData>& r);
};

// The mid-level interstitial gate, tested in this order; the first failing condition names the outcome.
// NoAdPossible: the device shows no interstitial ("NoAds") or has no network; no cover then, asked again later.
enum class MidAdGate { SwitchedOff, AlreadyDecided, EarlySlot, TooEarly, NotAllowed, TimerRunning, NoAdPossible, Show };
struct MidAdGateInput {
    bool halfStepsInter = true;        // remote switch
    bool interShowed = false;
    int levelToPlay = 1;               // the slot, not the template
    int currentIndex = 0;
    int toolCount = 0;
    bool levelAllowed = true;          // per-slot permission (one that cannot be read counts as allowed)
    bool canShowAdHalfStep = false;
    bool adPossible = true;            // an interstitial can be shown on this device now
};
MidAdGate EvaluateMidAdGate(const MidAdGateInput& in);

class UI_Manager : public eng::Component {
    ENG_COMPONENT(UI_Manager, eng::Component)
public:
    static inline eng::Ref<UI_Manager> instance;

    eng::Ref<eng::ui::RectTransform> progressBarParent;
    eng::Ref<eng::ui::Image> progressBar;
    eng::Ref<eng::ui::CanvasGroup> progressGlow;
    eng::Ref<eng::ui::Image> progressGlowp1;
    eng::Ref<eng::ui::Image> progressGlowp2;
    eng::Ref<eng::ui::Text> progressText;
    std::vector<ToolsUIData> toolUIList;
    // Tool-variant popup.
    std::vector<ToolsUIRewarded> toolsRewardedUI;
    static inline eng::Event<int> OnToolUnlocked;
    std::vector<eng::Ref<eng::ui::RectTransform>> toolsRect;
    int selectedItem = 0;
    int selectedTool = 0;
    bool canShowSelection = false;
    float waitp5 = 0.075f;

    eng::Ref<eng::ui::RectTransform> pauseButton;
    eng::Vec2 pauseButtonStartPos{};
    float moveDistance = 200;
    float animationDuration = 0.3f;
    bool isTouching = false;
    eng::Ref<eng::Object> dragHand;
    eng::Ref<eng::Object> dragHand2;
    eng::Ref<eng::Object> SkipBtnAd;
    eng::Ref<eng::Object> MainPanel;
    eng::Ref<eng::Object> CompletePanel;
    eng::Ref<eng::ui::Image> CompleteIcon;
    eng::Ref<eng::Object> CompleteParticles;
    eng::Ref<eng::Object> CompletePopUp;  // scaled in when the panel opens (optional)
    eng::Ref<eng::Object> RateUsPanel;
    eng::Ref<eng::Object> RateUsPopUp;
    eng::Ref<eng::Object> PausePanel;
    eng::Ref<eng::Object> PausePopUp;
    eng::Ref<eng::ui::Image> Fade_Img;
    eng::Ref<eng::Object> clockProgress;
    eng::Ref<eng::ui::Image> clockProgressFill;
    eng::Ref<eng::AudioSource> clockAudio;
    int currentIndex = 0;
    std::vector<eng::AssetRef> allTools;
    eng::Ref<CarouselScroller> carousel;
    float m_LastPressTime = -1e9f;
    float m_PressDelay = 1;
    float holdTimer = 0;
    static constexpr float HOLD_DURATION = 0.55f;
    bool isFirst = true;
    bool showTick = false;
    bool interShowed = false;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Levels and kit components.
    void InitializeTools(const std::vector<eng::AssetRef>& toolIcons);
    void SetProgressBar(float progress, float duration);
    void SetProgressBarInstant(float progress);
    void SetProgressBarPos();
    void FadeAnim(float duration, float innerDelay);
    void EnableDragHandUI(bool toggle);
    void EnableDragHandUI2(bool toggle);
    void ShowClockProgress(float duration);
    bool HaltMidAd() const;
    bool isOverUI() const;

    // Game flow and popups.
    void ShowCompleteParticles();
    void Complete(float duration);
    void RateUsState(bool state);
    void PauseState(bool state);
    void ShowInter();
    void UpdateToolIcons();
    void MoveButtonsUp();
    void MoveButtonsBack();
    // The panels' buttons, passed on to GameManager::instance (the HUD prefab cannot name the scene's object).
    void CallNext();
    void CallHome(int number);
    void CallRestart(int number);
    void CallSkip();

    // Tool-variant popup.
    void LoadToolSel(const std::vector<eng::AssetRef>& toolIcons, int tool, const std::vector<bool>& btnStatus = {});
    void ShowToolSelection(bool toggle);
    void SelectTool(int i);
    void WatchAdToUnlock();
    void CoinsToUnlock();
    void ToolBtnUpdate();
    void ToolBtnUpdateStart();
    void AnimatePowerImages();
    void ResetPowerAnim();
    eng::Routine PowerAnimRoutine(int index);

    // The gate's inputs as the services say now.
    MidAdGateInput MidAdGateNow() const;

    static void Reflect(eng::TypeBuilder<UI_Manager>& t);

private:
    void SetPercentText(int percent);
    void ShowBarParent(bool on);
    void ClosePause();
    void ClosePopupAndResume(const eng::Ref<eng::Object>& panel, const eng::Ref<eng::Object>& popup);
    void OpenPopupAndPause(const eng::Ref<eng::Object>& panel, const eng::Ref<eng::Object>& popup);
    void ApplySlotRule(int slot);
    void MarkSelected();
    ToolsData* Variant(int slot) const;
    eng::Routine MidLevelInterstitial();
    eng::Routine ShowInterRoutine();
    void FillToolRow();
};

}  // namespace shine
