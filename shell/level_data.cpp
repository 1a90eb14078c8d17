/*
 * Runs the start and the end of a level. LevelStart launches Setup, which prepares the scratch
 * surfaces through kitlink in timed steps, starts the music and routes the sound sources.
 * LevelComplete passes the end on to GameManager::Complete, directly or through a routine that
 * waits while time stands still.
 */
#include "shell/level_data.h"

#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "shell/audio_controller.h"
#include "shell/game_manager.h"
#include "shell/kit_link.h"
#include "shell/save_system.h"
#include "shell/vibration_manager.h"

namespace shine {

void LevelData::Reflect(eng::TypeBuilder<LevelData>& t) {
    t.Field(ENG_FIELD(LevelData, levelName))
        .Field(ENG_FIELD(LevelData, levelReward))
        .Field(ENG_FIELD(LevelData, Level_Icon))
        .Field(ENG_FIELD(LevelData, Level_BG))
        .Field(ENG_FIELD(LevelData, ToolIcons));
    kitlink::ReflectLevelLists(t);
    t.Field(ENG_FIELD(LevelData, AllSources))
        .Field(ENG_FIELD(LevelData, tools_Toggle_Lvl))
        .Method("LevelStart", &LevelData::LevelStart)
        .Method("LevelComplete", &LevelData::LevelComplete);
}

bool LevelData::ToolChoiceEnabled() const {
    SaveSystem* s = SaveSystem::Instance.Get();
    // Without a save system the global switch counts as on, so the level's own switch decides
    // alone.
    return tools_Toggle_Lvl && (!s || s->tools_Toggle);
}

void LevelData::LevelStart() { eng::StartRoutine(this, Setup()); }

eng::Routine LevelData::Setup() {
    kitlink::HideRestoreSurfaces(*this);
    co_await eng::WaitSeconds(0.05f);
    if (!Level_BG.empty())
        if (MusicSource* m = MusicSource::instance.Get()) m->PlayMusic(Level_BG);
    kitlink::PrepareSurfaces(*this);
    co_await eng::WaitSeconds(1.0f);
    kitlink::ShowRestoreSurfaces(*this);
    // Sources take the group only here, after both waits of Setup.
    for (auto& src : AllSources)
        if (eng::AudioSource* s = src.Get()) s->outputGroup = "Sfx";
}

void LevelData::ToolInputToggle(eng::Object* tool, bool toggle) {
    if (!tool) return;
    // A tool without a BasicDrag ends here, so vibration is left running for it.
    if (!kitlink::SetDragInput(*tool, toggle)) return;
    if (!toggle)
        if (VibrationManager* v = VibrationManager::instance.Get()) v->StopVibration();
}

void LevelData::LevelComplete() {
    if (completeWaiting_) return;
    if (eng::Time::timeScale() <= 0) {
        // Set before the routine starts, so repeated calls during the freeze cannot queue a second
        // completion.
        completeWaiting_ = true;
        eng::StartRoutine(this, CompleteWhenRunning());
        return;
    }
    if (GameManager* gm = GameManager::instance.Get()) gm->Complete();
}

eng::Routine LevelData::CompleteWhenRunning() {
    co_await eng::WaitUntil([] { return eng::Time::timeScale() > 0; });
    // Cleared before handing over, so a later LevelComplete is accepted again.
    completeWaiting_ = false;
    if (GameManager* gm = GameManager::instance.Get()) gm->Complete();
}

}  // namespace shine
