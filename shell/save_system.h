#pragma once
// SaveSystem: owns the player's progress record for the life of the app and mirrors it to
// DataDir() + "/SaveData.json". The file is written after loading, when the app pauses or resumes, and at
// quit; every other change stays in memory until then.
//
// A file that does not parse, or whose members have the wrong type, is kept aside (renamed, logged) before
// anything is written over it; what could be read is kept. Lists shorter than the defaults are grown.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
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
    void UnlockAllLevel();

    // Start-up steps 1 and 2 (path, then load or create); OnFirstFrame runs them.
    void LoadOrCreate();
    // The live record, or null when no save system exists (tests, a scene run on its own).
    static SaveDataFields* Data();
    // Slot n (1-based) or null.
    LevelSaveData* Slot(int n);
    int SlotCount() const { return static_cast<int>(DataFields.AllLevels.size()); }
    // True when the last write reached the disk.
    bool lastSaveOk() const { return lastSaveOk_; }

    static void Reflect(eng::TypeBuilder<SaveSystem>& t);

private:
    bool ReadFileOver();
    void GrowFromDefaults();
    void ClampValues();
    void TellPlayerSaveFailed(int triesLeft);
    SaveDataFields defaults_;
    bool haveDefaults_ = false;
    bool writeBlocked_ = false;
    bool lastSaveOk_ = false;
    bool toldPlayer_ = false;
};

}  // namespace shine
