/*
 * Draws the level buttons from the save data and the remote level order, and turns a press into
 * either a scene load or an unlock offer. SetupUi does the drawing and can be repeated: it runs on
 * the first frame, once the level pack opens, when the order version changes and after an unlock.
 * PlayLevel reads the slot's saved status; a locked slot is remembered in levelToUnlock, which the
 * ad reward later unlocks and plays. Slots and templates are both numbered from 1, while the
 * vectors that hold them start at 0.
 */
#include "shell/ui/menu_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "shell/audio_controller.h"
#include "shell/level_pack.h"
#include "shell/pad_loader.h"
#include "shell/save_system.h"
#include "shell/service_link.h"
#include "shell/statics.h"
#include "shell/ui/carousel_scroller.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/screen_services.h"
#include "shell/ui/toast_manager.h"
#include "shell/ui/popup.h"

namespace shine {

namespace tw = eng::tween;
using eng::Ref;

void MenuLevelItem::Reflect(eng::RecordBuilder<MenuLevelItem>& r) {
    r.Field(ENG_FIELD(MenuLevelItem, LevelBtn), eng::Required)
        .Field(ENG_FIELD(MenuLevelItem, Lock))
        .Field(ENG_FIELD(MenuLevelItem, UnLockMark));
}

void IconData::Reflect(eng::RecordBuilder<IconData>& r) {
    r.Field(ENG_FIELD(IconData, IconPrefab)).Field(ENG_FIELD(IconData, IconThumbnail));
}

void MenuManager::Reflect(eng::TypeBuilder<MenuManager>& t) {
    t.Field(ENG_FIELD(MenuManager, BG_Music))
        .Field(ENG_FIELD(MenuManager, AllItems))
        .Field(ENG_FIELD(MenuManager, AllIcons))
        .Field(ENG_FIELD(MenuManager, SettingsPanel))
        .Field(ENG_FIELD(MenuManager, SettingsPopUp))
        .Field(ENG_FIELD(MenuManager, UnlockPanel))
        .Field(ENG_FIELD(MenuManager, UnlockPopUp))
        .Field(ENG_FIELD(MenuManager, UnlockIcon))
        .Field(ENG_FIELD(MenuManager, levelScroll))
        .Field(ENG_FIELD(MenuManager, m_PressDelay))
        .Method("PlayLevel", &MenuManager::PlayLevel)
        .Method("UnlockLevel", &MenuManager::UnlockLevel)
        .Method("UnlockLevelReward", &MenuManager::UnlockLevelReward)
        .Method("SettingsState", &MenuManager::SettingsState)
        .Method("UnlockState", &MenuManager::UnlockState)
        .Method("SetupUi", &MenuManager::SetupUi);
}

void MenuManager::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine MenuManager::FirstFrame() {
    svc::HideMrec();
    SetupUi();
    if (!BG_Music.empty())
        if (MusicSource* music = MusicSource::instance.Get()) music->PlayMusic(BG_Music);
    if (auto* scroll = levelScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
    // Slots above 20 get their art once the level pack has opened (it may still be arriving).
    if (PAD_Loader* pad = PAD_Loader::Instance.Get(); pad && !pad->hasLoadedAllPacks)
        eng::StartRoutine(this, [](MenuManager* menu) -> eng::Routine {
            // The menu comes in as a parameter because a coroutine copies its parameters into its
            // own frame; a capture would stay in the lambda object, which is gone once this
            // statement ends. The wait also ends if the loader disappears, so it cannot hang on a
            // missing object.
            co_await eng::WaitUntil([] {
                PAD_Loader* p = PAD_Loader::Instance.Get();
                return !p || p->hasLoadedAllPacks;
            });
            menu->SetupUi();
        }(this));
    co_await eng::WaitSeconds(0.5f);
    svc::ShowBanner();
}

// drawnOrder_ stays -1 until SetupUi has found save data, so no redraw is triggered from here
// before the first real drawing.
void MenuManager::OnFrame() {
    if (drawnOrder_ >= 0 && svc::LevelOrderVersion() != drawnOrder_) SetupUi();
}

int MenuManager::GetLevelAccordingToFirebase(int number) const { return svc::LevelForSlot(number); }

// Works in three passes: padlocks, the mark on the next new slot, then the art. The first pass
// also proves that there is a button for each saved level, which lets the later passes index
// AllItems without checking. A failure logs the slot and stops the drawing there.
void MenuManager::SetupUi() {
    SaveDataFields* data = SaveSystem::Data();
    if (!data) return;
    // Recorded before anything can fail; otherwise OnFrame would see an old version and repeat a
    // failing setup, with its error, on each frame.
    drawnOrder_ = svc::LevelOrderVersion();
    const auto& levels = data->AllLevels;
    auto fail = [&](const std::string& what) { eng::log::Error(object().path() + " MenuManager." + what); };
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i >= AllItems.size()) return fail("AllItems: no button for level slot " + std::to_string(i + 1));
        ui::SetActive(AllItems[i].UnLockMark, false);
        ui::SetActive(AllItems[i].Lock, levels[i].levelStatus == LevelStatus::Locked);
    }
    // Only the first Unlocked slot gets the mark. With Played, Played, Unlocked, Unlocked, Locked
    // it lands on slot 3.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelStatus == LevelStatus::Unlocked) {
            ui::SetActive(AllItems[i].UnLockMark, true);
            break;
        }
    }
    for (size_t j = 0; j < levels.size(); ++j) {
        // Slot j + 1 shows the art of template t, which need not be the same number. If the order
        // puts template 7 in slot 3, AllItems[2] gets AllIcons[6].
        int t = GetLevelAccordingToFirebase(int(j) + 1);
        if (t < 1 || t > int(AllIcons.size()))
            return fail("AllIcons: no art for template " + std::to_string(t) + " (level slot " + std::to_string(j + 1) + ")");
        eng::ui::Button* btn = AllItems[j].LevelBtn.Get();
        if (!btn) return fail("AllItems[" + std::to_string(j) + "].LevelBtn is empty");
        // One art copy per button: a later SetupUi (after an unlock) replaces it rather than stacking another.
        for (eng::Object* child : btn->object().children())
            if (child->name() == kLevelArtName) eng::Destroy(child);
        // Such a button stays without art, and the remaining slots are still drawn; a later
        // SetupUi fills it in.
        if (t > kLastResourceLevel && !LevelTemplateAvailable(t)) continue;  // not in the level pack (yet)
        eng::Object* art = InstantiatePrefab(AllIcons[size_t(t - 1)].IconPrefab, &btn->object(),
                                             object().path() + " MenuManager.AllIcons[" + std::to_string(t - 1) + "]");
        if (!art) return;
        art->SetName(kLevelArtName);
        art->SetAsFirstSibling();
        art->transform().SetLocalPosition({0, 0, 0});
    }
}

void MenuManager::PressFeedback(int levelNo) {
    Safely([&] {
        eng::Object& btn = AllItems.at(size_t(levelNo - 1)).LevelBtn->object();
        tw::KillTweens(&btn);
        // From the rest scale each time: a press during the last bounce must not leave the button smaller.
        btn.transform().SetLocalScale({1, 1, 1});
        // Two yoyo loops are one shrink to 0.9 and one return to full size, 0.2 seconds together.
        tw::Scale(&btn, 0.9f, 0.1f).SetLoops(2, tw::LoopType::Yoyo);
    });
}

// levelNo counts from 1. Presses are dropped while a level is already loading, without save data,
// or outside the saved levels. An Unlocked or Played slot starts; any other status opens the
// unlock popup.
void MenuManager::PlayLevel(int levelNo) {
    SaveDataFields* data = SaveSystem::Data();
    if (levelLoading || !data || levelNo < 1 || levelNo > int(data->AllLevels.size())) return;
    PressFeedback(levelNo);
    LevelStatus status = data->AllLevels[size_t(levelNo - 1)].levelStatus;
    if (status == LevelStatus::Unlocked || status == LevelStatus::Played) {
        eng::StartRoutine(this, StartLevel(levelNo));
        return;
    }
    // Kept for the ad reward, which arrives later and carries no slot number of its own.
    levelToUnlock = levelNo;
    int t = GetLevelAccordingToFirebase(levelNo);
    if (auto* icon = UnlockIcon.Get(); icon && t >= 1 && t <= int(AllIcons.size()))
        icon->sprite = AllIcons[size_t(t - 1)].IconThumbnail;
    UnlockState(true);
}

// levelLoading is set before the first wait, so a second press during the delays cannot start
// another load. levelToPlay has to be stored before the scene changes, and the overlay gets half a
// second on screen before the load begins.
eng::Routine MenuManager::StartLevel(int levelNo) {
    levelLoading = true;
    co_await eng::WaitSeconds(0.1f);
    if (SaveDataFields* data = SaveSystem::Data()) data->levelToPlay = levelNo;
    if (auto* loading = LoadingManager::instance.Get()) loading->ShowLoading();
    co_await eng::WaitSeconds(0.5f);
    eng::Engine::Get().LoadScene(2);
}

// Presses closer together than m_PressDelay are ignored. The time is unscaled, so the limit holds
// even if game time is slowed or stopped. The press is recorded before the ad is asked for, so a
// refused request also starts the delay.
void MenuManager::UnlockLevel() {
    float now = eng::Time::unscaledTime();
    if (now - m_LastPressTime < m_PressDelay) return;
    m_LastPressTime = now;
    // The reward may arrive after the menu has gone, so the callback holds a handle and checks it
    // instead of capturing `this`.
    Ref<MenuManager> self(this);
    auto asked = screens::AskRewarded([self] {
        if (MenuManager* m = self.Get()) m->UnlockLevelReward();
    });
    if (asked == screens::RewardedAsk::NotAvailable) ToastManager::Send("Ad not available!", 1);
}

void MenuManager::UnlockLevelReward() {
    eng::StartRoutine(this, AfterUnlock());
    int slot = levelToUnlock;
    Safely([slot] {
        Statics::GA_CustomStringEvent("Unlock_Lvl" + std::to_string(slot) + "_Rew");
        Statics::GA_CustomStringEvent("Rewards");
    });
}

// The new status must be saved before SetupUi and PlayLevel, because both read it: the first to
// remove the padlock, the second to start the level instead of offering the unlock again. The half
// second matches the popup's closing time.
eng::Routine MenuManager::AfterUnlock() {
    if (SaveSystem* save = SaveSystem::Instance.Get())
        if (LevelSaveData* slot = save->Slot(levelToUnlock)) {
            slot->levelStatus = LevelStatus::Unlocked;
            slot->unlockedDirectly = true;
        }
    SetupUi();
    UnlockState(false);
    co_await eng::WaitSeconds(0.5f);
    PlayLevel(levelToUnlock);
}

// Shares m_LastPressTime with UnlockLevel but waits half a second less: 1 second with the default
// delay of 1.5. The limit covers opening and closing alike.
void MenuManager::SettingsState(bool state) {
    float now = eng::Time::unscaledTime();
    if (now - m_LastPressTime < m_PressDelay - 0.5f) return;
    m_LastPressTime = now;
    ShowPopup(SettingsPanel, SettingsPopUp, state);
}

void MenuManager::UnlockState(bool state) { ShowPopup(UnlockPanel, UnlockPopUp, state); }

// Ties the MREC ad to the popup. On closing, the ad is hidden as the shrink starts, not when it
// ends.
void MenuManager::ShowPopup(const Ref<eng::Object>& panel, const Ref<eng::Object>& popup, bool state) {
    if (state) {
        ui::OpenPopup(panel.Get(), popup.Get());
        svc::ShowMrec();
    } else {
        ui::ClosePopup(panel.Get(), popup.Get());
        svc::HideMrec();
    }
}

}  // namespace shine
