#include "shell/save_system.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/background_writer.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/tween/object_tweens.h"
#include "shell/ui/toast_manager.h"

namespace shine {

void SaveSystem::Reflect(eng::TypeBuilder<SaveSystem>& t) {
    t.Field(ENG_FIELD(SaveSystem, path))
        .Field(ENG_FIELD(SaveSystem, TotalLevels))
        .Field(ENG_FIELD(SaveSystem, DataFields))
        .Field(ENG_FIELD(SaveSystem, jsonInString))
        .Field(ENG_FIELD(SaveSystem, tools_Toggle))
        .Method("LoadJSON", &SaveSystem::LoadJSON)
        .Method("CreateJSON", &SaveSystem::CreateJSON)
        .Method("EnsureAllLevelsExist", &SaveSystem::EnsureAllLevelsExist)
        .Method("SaveJSON", &SaveSystem::SaveJSON)
        .Method("UnlockAllLevel", &SaveSystem::UnlockAllLevel);
}

SaveDataFields* SaveSystem::Data() {
    SaveSystem* s = Instance.Get();
    return s ? &s->DataFields : nullptr;
}

LevelSaveData* SaveSystem::Slot(int n) {
    if (n < 1 || n > SlotCount()) return nullptr;
    return &DataFields.AllLevels[static_cast<size_t>(n - 1)];
}

void SaveSystem::OnCreate() {
    Instance = this;
    if (object().parent() == nullptr) eng::Engine::Get().KeepAcrossScenes(&object());
}

void SaveSystem::OnFirstFrame() {
    LoadOrCreate();
    if (progressReset_ != ResetKind::None)
        TellPlayer(progressReset_ == ResetKind::All ? kProgressResetMessage : kPartResetMessage, 10);
    // Counted a moment after start, in unscaled time so a paused game still counts the session.
    eng::tween::DelayedCall(this, 0.2f, [this] { DataFields.sessionCount++; });
}

void SaveSystem::LoadOrCreate() {
    if (!haveDefaults_) {
        defaults_ = DataFields;
        haveDefaults_ = true;
    }
    path = eng::io::DataDir() + "/SaveData.json";
    eng::io::RemoveStaleTempFiles(eng::io::DataDir());
    if (eng::io::FileExists(path)) LoadJSON();
    else CreateJSON();
}

void SaveSystem::OnAppPause(bool) { SaveJSON(); }
void SaveSystem::OnAppQuit() { SaveJSON(); }

// Reads the file over the live record; false when nothing could be read.
bool SaveSystem::ReadFileOver() {
    progressReset_ = ResetKind::None;
    eng::io::JsonFileLoad load = eng::io::LoadJsonFile(path);
    std::vector<std::string> notes;
    switch (load.state) {
    case eng::io::JsonFileLoad::State::Loaded: break;
    case eng::io::JsonFileLoad::State::Missing: return false;
    case eng::io::JsonFileLoad::State::KeptAside: {
        // The original stays aside untouched; what of it still reads (all but a bad number, say) is kept.
        bool cutShort = false;
        auto recovered = RecoverFrom(load.asidePath, notes, cutShort);
        if (!recovered) {
            eng::log::Warning("Save file could not be read (" + load.error + "); kept as " + load.asidePath +
                              ", starting from the defaults");
            progressReset_ = ResetKind::All;
            return false;
        }
        load.value = std::move(recovered).value();
        // What followed the cut is gone: the player is told, as for a member that could not be used.
        if (cutShort) progressReset_ = load.value.empty() ? ResetKind::All : ResetKind::Part;
        eng::log::Warning("Save file could not be read whole (" + load.error + "); kept as " + load.asidePath +
                          "; reading what it holds");
        break;
    }
    case eng::io::JsonFileLoad::State::Unreadable:
        // It could not even be moved out of the way: never write over it.
        writeBlocked_ = true;
        eng::log::Error("Save file " + path + " is unreadable and could not be kept aside (" + load.error +
                        "); saving is off for this run");
        return false;
    }
    const bool keptAside = load.state == eng::io::JsonFileLoad::State::KeptAside;
    if (!load.value.is_object()) {
        if (!keptAside) {
            auto aside = eng::io::KeepAside(path, "save file is not a JSON object");
            if (!aside.ok()) writeBlocked_ = true;
        }
        eng::log::Warning("Save file holds no record; starting from the defaults");
        progressReset_ = ResetKind::All;
        return false;
    }
    eng::LoadContext ctx;
    ctx.file = path;
    ctx.strict = false;
    eng::FromJson(eng::json::parse(load.value.dump()), DataFields, ctx);
    // Members that could not be used lose their values; a comment or trailing text dropped loses nothing.
    const bool lostMembers = !ctx.errors.empty();
    ctx.errors.insert(ctx.errors.begin(), notes.begin(), notes.end());
    if (!ctx.errors.empty()) {
        // Keep the original for recovery before the merged record is written over it.
        std::string why;
        for (auto& e : ctx.errors) why += (why.empty() ? "" : "; ") + e;
        if (!keptAside) {
            auto aside = eng::io::KeepAside(path, "save file members of the wrong type: " + why);
            if (!aside.ok()) writeBlocked_ = true;
        }
        eng::log::Warning("Save file had members it could not use (" + why + "); they keep their defaults");
        if (lostMembers) progressReset_ = ResetKind::Part;
    }
    return true;
}

eng::io::Result<nlohmann::json> SaveSystem::RecoverFrom(const std::string& asidePath, std::vector<std::string>& notes,
                                                        bool& cutShort) {
    auto text = eng::io::ReadFile(asidePath, eng::io::kMaxPlayerFileBytes);
    if (!text) return eng::io::Result<nlohmann::json>::Fail(text.error());
    return eng::io::RecoverJson(text.value(), notes, &cutShort);
}

void SaveSystem::LoadJSON() {
    if (path.empty()) path = eng::io::DataDir() + "/SaveData.json";
    // A file that could not be read has been moved aside by now (or writing is off), so growing and writing
    // the defaults loses nothing.
    ReadFileOver();
    EnsureAllLevelsExist();
}

void SaveSystem::CreateJSON() {
    if (path.empty()) path = eng::io::DataDir() + "/SaveData.json";
    SaveJSON();
    if (eng::io::FileExists(path)) LoadJSON();
}

void SaveSystem::GrowFromDefaults() {
    auto& tools = DataFields.toolsData;
    const auto& defTools = defaults_.toolsData;
    for (size_t i = tools.size(); i < defTools.size(); ++i) tools.push_back(defTools[i]);
    for (size_t i = 0; i < tools.size() && i < defTools.size(); ++i) {
        auto& variants = tools[i].allTools;
        const auto& defVariants = defTools[i].allTools;
        for (size_t v = variants.size(); v < defVariants.size(); ++v) variants.push_back(defVariants[v]);
    }
    for (auto& slot : DataFields.AllLevels) {
        int s = static_cast<int>(slot.levelStatus);
        if (s < 0 || s > 2) slot.levelStatus = LevelStatus::Locked;
    }
}

// Values a damaged or edited file can hold that the game cannot use: set to the nearest sound one, with a warning,
// so they are not written back.
void SaveSystem::ClampValues() {
    auto clamp = [](int& v, int lo, int hi, int to, const char* name) {
        if (v >= lo && v <= hi) return;
        eng::log::Warning("Save file: " + std::string(name) + " " + std::to_string(v) + " is out of range; using " +
                          std::to_string(to));
        v = to;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    clamp(DataFields.totalCoins, 0, kMax, 0, "totalCoins");
    clamp(DataFields.levelToPlay, 1, std::max(1, SlotCount()), FirstUnplayedSlot(), "levelToPlay");
    clamp(DataFields.sessionCount, 0, kMax, 0, "sessionCount");
    for (auto& kind : DataFields.toolsData)
        for (auto& variant : kind.allTools) clamp(variant.price, 0, kMax, 0, "tool price");
}

int SaveSystem::FirstUnplayedSlot() const {
    const auto& levels = DataFields.AllLevels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].levelStatus != LevelStatus::Played) return static_cast<int>(i) + 1;
    return std::max(1, SlotCount());
}

void SaveSystem::EnsureAllLevelsExist() {
    if (haveDefaults_) GrowFromDefaults();
    auto& levels = DataFields.AllLevels;
    if (static_cast<int>(levels.size()) < TotalLevels) levels.resize(static_cast<size_t>(TotalLevels));
    ClampValues();
    SaveJSON();
}

void SaveSystem::SaveJSON() {
    if (!ReadyToSave()) return;
    Outcome(eng::io::Writer().WriteNow(path, jsonInString));
}

void SaveSystem::SaveJSONSoon() {
    if (ReadyToSave()) eng::io::Writer().Write(path, jsonInString);
}

void SaveSystem::OnFrame() {
    if (path.empty()) return;
    if (std::optional<eng::io::Status> st = eng::io::Writer().TakeResult(path)) Outcome(*st);
}

bool SaveSystem::ReadyToSave() {
    jsonInString = eng::io::DumpPretty(eng::ToJson(DataFields));
    if (path.empty()) return false;
    if (writeBlocked_) {
        lastSaveOk_ = false;
        return false;
    }
    return true;
}

void SaveSystem::Outcome(const eng::io::Status& st) {
    lastSaveOk_ = st.ok();
    if (!st.ok()) {
        eng::log::Error("Save failed: " + st.error() +
                        (toldPlayer_ ? "" : " (the player is told: progress is not kept while this lasts)"));
        if (!toldPlayer_) {
            toldPlayer_ = true;
            TellPlayer(kSaveFailedMessage, 10);
        }
    }
}

// The toast service may not be up yet at the first save, so it is asked again for a while.
void SaveSystem::TellPlayer(const char* message, int triesLeft) {
    if (ToastManager::Send(message, 4) || triesLeft <= 1) return;
    eng::tween::DelayedCall(this, 1.0f, [this, message, triesLeft] { TellPlayer(message, triesLeft - 1); });
}

void SaveSystem::UnlockAllLevel() {
    for (auto& slot : DataFields.AllLevels) slot.levelStatus = LevelStatus::Unlocked;
}

}  // namespace shine
