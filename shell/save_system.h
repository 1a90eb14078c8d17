#pragma once
// SaveSystem: owns the player's progress record for the life of the app and mirrors it to
// DataDir() + "/SaveData.json". The file is written after loading, when the app pauses or resumes, and at
// quit; every other change stays in memory until then.
//
// A file that does not parse, or whose members have the wrong type, is kept aside (renamed, logged) before
// anything is written over it; what could be read is kept (of a file that does not parse, every member that
// still reads once bad numbers, comments and trailing text are set aside), and the player is told on screen that
// progress was reset. Lists shorter than the defaults are grown.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/io/result.h"
#include "shell/save_data.h"

namespace shine {

class SaveSystem : public eng::Component {
    ENG_COMPONENT(SaveSystem, eng::Component)
public:
    static inline eng::Ref<SaveSystem> Instance;

    std::string path;
    int TotalLevels = 11;
    SaveDataFields DataFields;
    std::string jsonInString;
    bool tools_Toggle = true;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void LoadJSON();
    void CreateJSON();
    void EnsureAllLevelsExist();
    void SaveJSON();
    // The same on the background writer: returns at once, and the outcome is taken on a later frame (a
    // failure is told as SaveJSON tells it).
    void SaveJSONSoon();
    void OnFrame() override;
    void UnlockAllLevel();

    // Start-up steps 1 and 2 (path, then load or create); OnFirstFrame runs them.
    void LoadOrCreate();
    // The live record, or null when no save system exists (tests, a scene run on its own).
    static SaveDataFields* Data();
    // Slot n (1-based) or null.
    LevelSaveData* Slot(int n);
    int SlotCount() const { return static_cast<int>(DataFields.AllLevels.size()); }
    // Where a player whose level pointer was lost picks up: the first slot not played (the last when all are).
    int FirstUnplayedSlot() const;
    // True when the last write reached the disk.
    bool lastSaveOk() const { return lastSaveOk_; }

    static constexpr const char* kSaveFailedMessage = "Your progress cannot be saved on this device.";
    static constexpr const char* kProgressResetMessage = "Your saved progress was damaged and has been reset.";
    static constexpr const char* kPartResetMessage = "Part of your saved progress was damaged and has been reset.";
    enum class ResetKind { None, Part, All };
    // What the last load had to give up of the file on disk.
    ResetKind progressReset() const { return progressReset_; }

    static void Reflect(eng::TypeBuilder<SaveSystem>& t);

private:
    bool ReadFileOver();
    void GrowFromDefaults();
    void ClampValues();
    void TellPlayer(const char* message, int triesLeft);
    bool ReadyToSave();  // the record as text; false: no file is written
    void Outcome(const eng::io::Status& st);
    static eng::io::Result<nlohmann::json> RecoverFrom(const std::string& asidePath, std::vector<std::string>& notes,
                                                       bool& cutShort);
    SaveDataFields defaults_;
    bool haveDefaults_ = false;
    bool writeBlocked_ = false;
    bool lastSaveOk_ = false;
    bool toldPlayer_ = false;
    ResetKind progressReset_ = ResetKind::None;
};

}  // namespace shine
