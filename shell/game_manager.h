#pragma once
// GameManager: the controller of the game scene. On the scene's first frame it loads the level template of
// the saved slot (through the remote level order), creates it and sends the level-start events; when the
// level ends it records the progress, stops input and sounds, sends the completion events and opens the
// completion panel (behind an interstitial when the ad timer allows). The panels' buttons call Next, Home,
// Restart and Skip; each leaves the scene behind the loading screen, once.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace eng::ui {
class Text;
}

namespace shine {

class LevelData;

class GameManager : public eng::Component {
    ENG_COMPONENT(GameManager, eng::Component)
public:
    static inline eng::Ref<GameManager> instance;

    eng::AssetRef DefaultMat;
    eng::AssetRef restoreEffectShader;
    bool isComplete = false;
    bool isPaused = false;
    eng::Ref<LevelData> currentLevel;
    eng::RoutineHandle timerCo;
    eng::Ref<LevelData> Temp;
    int currentLevelNo = 0;
    float levelEndTime = 0;
    float levelStartTime = 0;
    // Shown when a level cannot be loaded: a message and the way home.
    eng::Ref<eng::Object> levelErrorPanel;
    eng::Ref<eng::ui::Text> levelErrorText;

    void OnCreate() override;
    void OnFirstFrame() override;

    eng::Routine LevelRoad();
    eng::Routine LoadLevel();
    void RecordLevelStartEvent();
    void RecordLevelCompleteEvent();

    void Complete();
    void LevelUpdate();
    void SaveProgress();
    bool isOverUI() const;
    void StopAllDrags();
    void MuteLevelAudio();
    void UnMuteLevelAudio();
    bool checkForDrag() const;

    void Next();
    void Home();
    void Home(int number);
    void Restart(int number);
    void Skip();
    void SkipReward();

    // A scene change is under way (Next, Home or Restart was pressed).
    bool leaving() const { return leaving_; }
    // Template number for a level slot: the remote order, else the slot itself.
    static int TemplateForSlot(int slot);
    // The template document of a number up to 20: the resource "Levels/LevelN".
    static std::optional<nlohmann::ordered_json> ResourceTemplate(int n, std::string& fileOut);
    // How long a level above 20 waits for the level pack to open before it gives up (unscaled seconds).
    static constexpr float kPackWaitLimit = 30.0f;

    static void Reflect(eng::TypeBuilder<GameManager>& t);

private:
    eng::Routine CompleteRoutine();
    eng::Routine NextRoutine();
    eng::Routine HomeRoutine(int number, bool fromPanel);
    eng::Routine RestartRoutine();
    eng::Routine WaitForLevelPack();
    bool CreateLevel(const nlohmann::ordered_json& doc, const std::string& file, int n);
    void ShowLevelError(const std::string& message);
    void HideLevelObject();
    float LoadingWait() const;
    bool BeginLeaving();
    bool leaving_ = false;
};

}  // namespace shine
