/*
 * Runs one level from loading to leaving the scene. LevelRoad starts on the first frame and calls
 * LoadLevel, which turns the save record's slot into a template, builds it and keeps the result in
 * Temp and currentLevel. The level ends through Complete or SkipReward, which share isComplete so
 * that only the first of them counts, and both update the slots before saving. Next, Home and
 * Restart share leaving_ in the same way, then put up the loading cover, wait and load a scene.
 */
#include "shell/game_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "shell/camera_controller.h"
#include "shell/kit_link.h"
#include "shell/level_data.h"
#include "shell/level_pack.h"
#include "shell/pad_loader.h"
#include "shell/save_system.h"
#include "shell/service_link.h"
#include "shell/statics.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

namespace {
// Replaces the first {0} only; a pattern without it comes back unchanged. "Level {0}" with 21
// gives "Level 21".
std::string Fill(const std::string& pattern, int n) {
    std::string out = pattern;
    auto pos = out.find("{0}");
    if (pos != std::string::npos) out.replace(pos, 3, std::to_string(n));
    return out;
}

eng::io::PrefStore& Prefs() { return eng::io::Prefs(); }
}  // namespace

void GameManager::Reflect(eng::TypeBuilder<GameManager>& t) {
    t.Field(ENG_FIELD(GameManager, DefaultMat))
        .Field(ENG_FIELD(GameManager, restoreEffectShader))
        .Field(ENG_FIELD(GameManager, isComplete))
        .Field(ENG_FIELD(GameManager, isPaused))
        .Field(ENG_FIELD(GameManager, currentLevelNo))
        .Field(ENG_FIELD(GameManager, levelErrorPanel))
        .Field(ENG_FIELD(GameManager, levelErrorText))
        .Method("Complete", &GameManager::Complete)
        .Method("StopAllDrags", &GameManager::StopAllDrags)
        .Method("MuteLevelAudio", &GameManager::MuteLevelAudio)
        .Method("UnMuteLevelAudio", &GameManager::UnMuteLevelAudio)
        .Method("Next", &GameManager::Next)
        .Method("Restart", &GameManager::Restart)
        .Method("Skip", &GameManager::Skip)
        .Method("SkipReward", &GameManager::SkipReward);
    // "Home" is added by RegisterShellTypes: one name for the plain button and the panels' numbered ones.
}

// The newest manager takes over the reference, so after a scene reload it points at the new one.
void GameManager::OnCreate() { instance = this; }

void GameManager::OnFirstFrame() { eng::StartRoutine(this, LevelRoad()); }

// One second less than the cover's animation time; without a LoadingManager it is 5 - 1 = 4 s.
float GameManager::LoadingWait() const {
    LoadingManager* lm = LoadingManager::instance.Get();
    float anim = lm ? lm->animTime : 5.0f;
    return anim - 1.0f;
}

// ---- The level road ----

eng::Routine GameManager::LevelRoad() {
    if (Prefs().GetInt("Level0STATUS", 0) == 0) {
        Safely([] {
            Statics::GA_LevelStartEvent("Level0");
            Statics::GA_LevelCompleteEvent("Level0");
            // The flag is set last: if one of the events throws, it stays 0 and both are sent
            // again at the next start.
            eng::io::Prefs().SetInt("Level0STATUS", 1);
        });
    }
    svc::HideMrec();
    co_await LoadLevel();
    co_await eng::WaitSeconds(0.5f);
    svc::ShowBanner();
    co_await eng::WaitSeconds(1.2f);
    SaveDataFields* d = SaveSystem::Data();
    if (d && d->levelToPlay == svc::RateUsSlot() && Prefs().GetInt("RateUsStatus", 0) == 0) {
        // Marked as asked before the panel opens, so the question is tried once, even if showing
        // it fails.
        Prefs().SetInt("RateUsStatus", 1);
        if (UI_Manager* ui = UI_Manager::instance.Get()) Safely([ui] { ui->RateUsState(true); });
    }
    if (svc::HalfStepsInter()) svc::ResetTimerHalfSteps();
}

int GameManager::TemplateForSlot(int slot) { return svc::LevelForSlot(slot); }

std::optional<nlohmann::ordered_json> GameManager::ResourceTemplate(int n, std::string& fileOut) {
    return LoadResourceDocument("Levels/Level" + std::to_string(n), "Level template", &fileOut);
}

// Finds the document for the current slot, from the resources or from the level pack, and builds
// it. A missing document, a refused template and an exception while building all lead to the same
// error panel.
eng::Routine GameManager::LoadLevel() {
    SaveSystem* save = SaveSystem::Instance.Get();
    SaveDataFields* d = save ? &save->DataFields : nullptr;
    if (d) {
        // A slot outside the list (above it, or below 1) plays the first one not played yet.
        if (d->levelToPlay > save->SlotCount() || d->levelToPlay < 1) d->levelToPlay = save->FirstUnplayedSlot();
    }
    levelStartTime = eng::Time::time();
    // The slot is the level's place in the player's list and is what events and saves count by; n
    // is the template that fills it, and the two may differ. Without a save system slot 1 is
    // played.
    currentLevelNo = d ? d->levelToPlay : 1;
    int n = TemplateForSlot(currentLevelNo);

    std::optional<nlohmann::ordered_json> doc;
    std::string file;
    bool packMissing = false;
    // Templates up to kLastResourceLevel load at once; higher ones come from the pack and may have
    // to wait for it.
    if (n <= kLastResourceLevel) {
        doc = ResourceTemplate(n, file);
    } else {
        co_await WaitForLevelPack();
        PAD_Loader* pad = PAD_Loader::Instance.Get();
        const std::string entry = LevelPackEntry(n);
        // Noted only to pick the message below: a pack that did not open reads differently from an
        // entry that is missing or damaged.
        packMissing = !pad || !pad->IsPackOpen(kLevelPack);
        if (pad) doc = pad->GetPrefabFromPack(kLevelPack, entry);
        else eng::log::Warning(std::string("[PAD] Pack ") + kLevelPack + " not found!");
        if (!doc) eng::log::Error(Fill("[PAD] Level {0} bundle mein nahi mila!", n));
        file = std::string(kLevelPack) + "/" + entry;
    }
    bool created = false;
    try {
        // An empty doc stops at the &&, so CreateLevel always gets a real document.
        created = doc && CreateLevel(*doc, file, n);
    } catch (const std::exception& e) {
        // Whatever a damaged template throws ends in the panel, never in an empty screen.
        eng::log::Error("Level template " + file + ": " + e.what());
    }
    if (!created) {
        eng::log::Error(Fill("Level {0} load karne mein nakami!", n));
        ShowLevelError(packMissing ? "This level could not be loaded: the levels download did not arrive. "
                                     "Please go back to the menu."
                                   : "This level could not be loaded. Please go back to the menu.");
    }
}

// The pack may still be on its way when a level above 20 is asked for: wait for it (with its progress on
// screen) rather than failing the level, but never longer than kPackWaitLimit.
eng::Routine GameManager::WaitForLevelPack() {
    // Settled means that waiting longer is pointless, not that the pack is open: it also holds
    // when there is no loader or when loading has finished without this pack. LoadLevel therefore
    // checks the pack itself.
    auto settled = [] {
        PAD_Loader* p = PAD_Loader::Instance.Get();
        return !p || p->hasLoadedAllPacks || p->IsPackOpen(kLevelPack);
    };
    if (settled()) co_return;
    float waited = 0;
    while (!settled() && waited < kPackWaitLimit) {
        // The loader is looked up again each frame because it may go away between frames. The
        // error panel doubles as the progress display.
        PAD_Loader* p = PAD_Loader::Instance.Get();
        ShowLevelError(eng::ui::FormatPercentHalfEven(p ? p->progressPercent() : 0, "Downloading levels... {0}%"));
        co_await eng::NextFrame();
        // Unscaled time keeps the limit working while the game's time scale is 0.
        waited += eng::Time::unscaledDeltaTime();
    }
    if (!settled()) eng::log::Error("[PAD] Pack " + std::string(kLevelPack) + " did not open in " +
                                    std::to_string(static_cast<int>(kPackWaitLimit)) + " s");
    // Takes the progress text away; if the level then fails, LoadLevel opens the panel again with
    // the error.
    if (eng::Object* p = levelErrorPanel.Get()) p->SetActive(false);
}

// Builds the template's root objects and moves them into the scene. The first root must carry
// LevelData, and this is checked before anything is placed, so a refused template adds nothing to
// the scene.
bool GameManager::CreateLevel(const nlohmann::ordered_json& doc, const std::string& file, int n) {
    eng::TemplateLoader loader;
    auto roots = loader.Build(doc, file);
    if (roots.empty()) return false;
    LevelData* level = roots.front()->GetComponent<LevelData>();
    if (!level) {
        eng::log::Error("Level template " + file + " has no LevelData on its root object");
        return false;
    }
    // Set before Place, so that level code which runs during placing can already reach the level
    // through Temp.
    Temp = level;
    eng::Engine::Get().Place(std::move(roots.front()));
    for (size_t i = 1; i < roots.size(); ++i) eng::Engine::Get().Place(std::move(roots[i]));
    // Must come before RecordLevelStartEvent, which reads levelName through currentLevel.
    currentLevel = Temp;
    (void)n;
    RecordLevelStartEvent();
    return true;
}

void GameManager::ShowLevelError(const std::string& message) {
    if (eng::ui::Text* t = levelErrorText.Get()) t->SetText(message);
    if (eng::Object* p = levelErrorPanel.Get()) p->SetActive(true);
}

void GameManager::RecordLevelStartEvent() {
    int s = currentLevelNo;
    std::string key = "LevelStatusStart" + std::to_string(s);
    // The start events go out once per slot, so a replay or a restart sends nothing. As with
    // Level0, the flag is written after them, and a throw leaves it open for another try.
    if (Prefs().GetInt(key, 0) != 0) return;
    Safely([&] {
        Statics::GA_LevelStartEvent("Level" + std::to_string(s));
        Statics::GA_CustomStringEvent("LevelStart_" + std::to_string(s));
        Statics::GA_CustomStringEvent(currentLevel->levelName + "Start");
        Prefs().SetInt(key, 1);
    });
}

// The completion events are sent once per slot, but the play time is sent at each completion. It
// is cut to whole seconds: 83.7 becomes 83.
void GameManager::RecordLevelCompleteEvent() {
    int s = currentLevelNo;
    std::string key = "LevelStatusComplete" + std::to_string(s);
    if (Prefs().GetInt(key, 0) == 0) {
        Safely([&] {
            Statics::GA_LevelCompleteEvent("Level" + std::to_string(s));
            Statics::GA_CustomStringEvent("LevelComplete_" + std::to_string(s));
            Statics::GA_CustomStringEvent(Temp->levelName + "Complete");
            Prefs().SetInt(key, 1);
        });
    }
    levelEndTime = eng::Time::time();
    float played = std::trunc(levelEndTime - levelStartTime);
    Safely([&] { SendDesignValue("Playtime_Lvl" + std::to_string(s), played); });
}

// ---- Level-wide services ----

bool GameManager::isOverUI() const {
    if (eng::ui::IsPointerOverUI()) return true;
    // With a finger down, the pointer position is tested as well, so a touch counts as over the
    // interface even when the general check says no.
    if (eng::Input::touchCount() > 0) return eng::ui::IsPointOverUI(eng::Input::pointerPosition());
    return false;
}

void GameManager::StopAllDrags() {
    if (LevelData* l = Temp.Get()) kitlink::StopAllDrags(*l);
    // Temp is read again after the kit call, in case the level went away during it.
    if (LevelData* l = Temp.Get())
        for (auto& src : l->AllSources)
            if (eng::AudioSource* s = src.Get()) s->Stop();
    if (VibrationManager* v = VibrationManager::instance.Get()) v->playVibration = false;
}

void GameManager::MuteLevelAudio() {
    if (LevelData* l = Temp.Get())
        for (auto& src : l->AllSources)
            if (eng::AudioSource* s = src.Get()) s->SetMute(true);
}

void GameManager::UnMuteLevelAudio() {
    if (LevelData* l = Temp.Get())
        for (auto& src : l->AllSources)
            if (eng::AudioSource* s = src.Get()) s->SetMute(false);
}

bool GameManager::checkForDrag() const {
    LevelData* l = Temp.Get();
    return l && kitlink::AnyDragging(*l);
}

// ---- The level's end ----

void GameManager::LevelUpdate() {
    // Marks the slot as played and opens the next one. It goes by levelToPlay, which Next raises,
    // so it has to run before the player moves on.
    SaveSystem* save = SaveSystem::Instance.Get();
    if (!save) return;
    int s = save->DataFields.levelToPlay;
    LevelSaveData* slot = save->Slot(s);
    if (!slot) return;
    slot->levelStatus = LevelStatus::Played;
    if (s < save->SlotCount()) {
        LevelSaveData* next = save->Slot(s + 1);
        // A replay must not lower a finished level: if slot 4 is already Played, finishing slot 3
        // again leaves it so.
        if (next->levelStatus != LevelStatus::Played) next->levelStatus = LevelStatus::Unlocked;
        // The mark is handed on from slot to slot, overwriting what the next one had.
        next->unlockedDirectly = slot->unlockedDirectly;
    }
}

// A finished level goes to the disk at once, not only at the next pause or quit: a crash or a kill later
// loses nothing that was played. The background writer does the synced writes, so the frame that ends the
// level does not wait for the disk; pause and quit wait for it.
void GameManager::SaveProgress() {
    if (SaveSystem* save = SaveSystem::Instance.Get()) save->SaveJSONSoon();
    Prefs().SaveSoon();
}

void GameManager::Complete() {
    // One completion per level: a second call (or one after a skip) changes nothing.
    if (isComplete) return;
    if (timerCo) eng::StopRoutine(timerCo);
    // Set before the steps below, so that a call to Complete or SkipReward made from within them
    // returns at once.
    isComplete = true;
    isPaused = true;
    LevelUpdate();
    StopAllDrags();
    MuteLevelAudio();
    RecordLevelCompleteEvent();
    // Saving comes after LevelUpdate and the events, because the first changes the save record and
    // the second the prefs flags.
    SaveProgress();
    eng::StartRoutine(this, CompleteRoutine());
}

// Shows the particles, then the end panel. On the ad path the panel is asked for after 1.5 + 1.0 +
// LoadingWait seconds, which is 6.5 s with a 5 s cover; otherwise at once, with a larger argument.
eng::Routine GameManager::CompleteRoutine() {
    UI_Manager* ui = UI_Manager::instance.Get();
    if (ui) Safely([ui] { ui->ShowCompleteParticles(); });
    // The loading cover only where an ad can come: no 7 s wait for nothing on a device without ads or offline.
    if (svc::CanShowAd() && svc::AdPossible()) {
        co_await eng::WaitSeconds(1.5f);
        if (LoadingManager* lm = LoadingManager::instance.Get()) lm->ShowLoading();
        co_await eng::WaitSeconds(1.0f);
        svc::ShowIntersitial();
        co_await eng::WaitSeconds(LoadingWait());
        // The UI manager is looked up again, because the pointer taken before the waits may be out
        // of date.
        if (UI_Manager* u = UI_Manager::instance.Get()) Safely([u] { u->Complete(0.5f); });
    } else {
        if (UI_Manager* u = UI_Manager::instance.Get()) Safely([u] { u->Complete(2.0f); });
    }
}

void GameManager::Skip() {
    Safely([this] {
        // The reward may arrive after this manager is gone; the Ref is then empty and the reward
        // does nothing.
        eng::Ref<GameManager> self(this);
        svc::ShowRewardedFor([self] {
            if (GameManager* gm = self.Get()) gm->SkipReward();
        });
    });
}

// Ends the level as a win without playing it to the end. It does the same bookkeeping as Complete,
// but also brings the camera back and leaves drags and the vibration flag alone.
void GameManager::SkipReward() {
    // A reward that arrives after the level ended (or while its end is scheduled) is not a second end.
    if (isComplete) return;
    if (LevelData* l = currentLevel.Get())
        if (eng::Engine::Get().IsScheduled(l, "LevelComplete")) return;
    int s = currentLevelNo;
    Safely([s] {
        Statics::GA_CustomStringEvent("Skip_Lvl" + std::to_string(s) + "_Rew");
        Statics::GA_CustomStringEvent("Total_Reward_Lvl" + std::to_string(s));
        Statics::GA_CustomStringEvent("Rewards");
    });
    isComplete = true;
    isPaused = true;
    Safely([] {
        // Brings the camera back to the values a default ZoomPos has, in 0.3 s, in case the level
        // had moved or zoomed it.
        if (CameraController* c = CameraController::Instance.Get()) c->MoveCamera({0, 0, -10}, 4.2f, 0.3f);
    });
    MuteLevelAudio();
    LevelUpdate();
    RecordLevelCompleteEvent();
    SaveProgress();
    // The panel is called directly rather than through CompleteRoutine, so no interstitial follows
    // the rewarded ad.
    if (UI_Manager* ui = UI_Manager::instance.Get())
        Safely([ui] {
            ui->ShowCompleteParticles();
            ui->Complete(2.0f);
        });
}

// ---- Leaving the scene ----

bool GameManager::BeginLeaving() {
    // The first way out wins. Without this, a double tap on Next would raise levelToPlay twice and
    // skip a level.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GameManager::HideLevelObject() {
    if (LevelData* l = Temp.Get()) l->object().SetActive(false);
}

void GameManager::Next() {
    SaveSystem* save = SaveSystem::Instance.Get();
    // On the last slot there is no next level, so this goes home. The test stands before
    // BeginLeaving because Home calls that itself and would return at once if the flag were
    // already taken.
    if (save && save->DataFields.levelToPlay >= save->SlotCount()) {
        Home();
        return;
    }
    if (!BeginLeaving()) return;
    // Raised before the reload, because LoadLevel in the reloaded scene reads it: after slot 7 it
    // finds 8.
    if (save) save->DataFields.levelToPlay++;
    eng::StartRoutine(this, NextRoutine());
}

eng::Routine GameManager::NextRoutine() {
    // The cover goes up before the level is hidden, so the player does not see the scene emptied.
    if (LoadingManager* lm = LoadingManager::instance.Get()) lm->ShowLoading();
    HideLevelObject();
    eng::io::Resources().ReleaseUnused();
    co_await eng::WaitSeconds(LoadingWait());
    eng::Engine::Get().ReloadActiveScene();
}

void GameManager::Home() {
    if (!BeginLeaving()) return;
    // The plain button sends no event, leaves the level visible under the cover and brings no ad.
    eng::StartRoutine(this, HomeRoutine(-1, false));
}

void GameManager::Home(int number) {
    if (!BeginLeaving()) return;
    Safely([number] {
        // The number picks the event: 2 after a fail, 1 after a win, 0 from pause. Other values
        // send none but still go home.
        if (number == 2) Statics::GA_CustomStringEvent("Home_Fail");
        else if (number == 1) Statics::GA_CustomStringEvent("Home_Complete");
        else if (number == 0) Statics::GA_CustomStringEvent("Home_Pause");
    });
    eng::StartRoutine(this, HomeRoutine(number, true));
}

eng::Routine GameManager::HomeRoutine(int number, bool fromPanel) {
    if (LoadingManager* lm = LoadingManager::instance.Get()) lm->ShowLoading();
    if (fromPanel) {
        HideLevelObject();
        eng::io::Resources().ReleaseUnused();
        // Only leaving from pause can bring an ad here. Its 1 s wait comes on top of LoadingWait,
        // so with a 5 s cover the scene changes after 5 s instead of 4.
        if (number == 0 && svc::CanShowAd() && svc::InterHomePause()) {
            co_await eng::WaitSeconds(1.0f);
            svc::ShowIntersitial();
            eng::log::Info("HOMEINTER");
        }
    }
    co_await eng::WaitSeconds(LoadingWait());
    eng::Engine::Get().LoadScene(1);
}

// The number matters only for the event. levelToPlay stays as it is, so the reload brings the same
// slot back.
void GameManager::Restart(int number) {
    if (!BeginLeaving()) return;
    if (number == 2) Safely([] { Statics::GA_CustomStringEvent("Retry_Fail"); });
    eng::StartRoutine(this, RestartRoutine());
}

eng::Routine GameManager::RestartRoutine() {
    if (LoadingManager* lm = LoadingManager::instance.Get()) lm->ShowLoading();
    HideLevelObject();
    co_await eng::WaitSeconds(LoadingWait());
    eng::Engine::Get().ReloadActiveScene();
}

}  // namespace shine
