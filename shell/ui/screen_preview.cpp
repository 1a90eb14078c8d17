/*
 * Plays a chosen screen state from reflected fields, using the real menu and HUD methods instead
 * of copies of them. Test ads go up first, then the menu part runs if a menu is set, then the HUD
 * part if a HUD is set. The HUD steps keep a fixed order with waits between them, so that each
 * animation has time to run before the next step builds on it.
 */
#include "shell/ui/screen_preview.h"

#include "platform/overlay.h"
#include "platform/overlay_view.h"
#include "shell/save_system.h"
#include "shell/ui/menu_manager.h"
#include "shell/ui/popup.h"
#include "shell/ui/ui_manager.h"

namespace shine {

void ScreenPreview::Reflect(eng::TypeBuilder<ScreenPreview>& t) {
    t.Field(ENG_FIELD(ScreenPreview, hud))
        .Field(ENG_FIELD(ScreenPreview, toolIcons))
        .Field(ENG_FIELD(ScreenPreview, progress))
        .Field(ENG_FIELD(ScreenPreview, advances))
        .Field(ENG_FIELD(ScreenPreview, dragHand))
        .Field(ENG_FIELD(ScreenPreview, variantKind))
        .Field(ENG_FIELD(ScreenPreview, variantIcons))
        .Field(ENG_FIELD(ScreenPreview, complete))
        .Field(ENG_FIELD(ScreenPreview, completeIcon))
        .Field(ENG_FIELD(ScreenPreview, menu))
        .Field(ENG_FIELD(ScreenPreview, popup))
        .Field(ENG_FIELD(ScreenPreview, adsUp));
}

void ScreenPreview::OnFirstFrame() { eng::StartRoutine(this, Play()); }

namespace {

void ShowTestAds() {
    platform::InstallOverlayView();
    platform::StripView mrec;
    mrec.visible = true;
    mrec.kind = platform::AdKind::MRec;
    mrec.position = platform::AdPosition::TopCenter;
    mrec.network = "preview";
    platform::TheOverlay().SetStrip("preview.mrec", mrec);
    // A copy of the first strip with only its kind and position changed. It needs its own key so
    // that both strips are up together.
    platform::StripView banner = mrec;
    banner.kind = platform::AdKind::Banner;
    banner.position = platform::AdPosition::BottomCenter;
    platform::TheOverlay().SetStrip("preview.banner", banner);
}

}  // namespace

eng::Routine ScreenPreview::Play() {
    // Comes before any popup opens, because a popup picks its resting scale from the ads on screen
    // at that moment.
    if (adsUp) ShowTestAds();
    if (MenuManager* m = menu.Get()) {
        co_await eng::WaitSeconds(0.1f);
        if (popup == "settings") ui::OpenPopup(m->SettingsPanel.Get(), m->SettingsPopUp.Get());
        // The unlock popup as a press on the first locked slot opens it, with that slot's art.
        if (popup == "unlock")
            if (SaveDataFields* data = SaveSystem::Data())
                for (size_t i = 0; i < data->AllLevels.size(); ++i)
                    if (data->AllLevels[i].levelStatus == LevelStatus::Locked) {
                        // Going through PlayLevel also sets the popup's icon and levelToUnlock,
                        // which opening the popup directly would leave unset. If no slot is
                        // locked, nothing opens.
                        m->PlayLevel(int(i) + 1);
                        break;
                    }
    }
    UI_Manager* h = hud.Get();
    if (!h) co_return;
    h->InitializeTools(toolIcons);
    // Each round fills the bar, waits slightly longer than the 0.1 given to the fill, then moves
    // on and waits again: 0.75 seconds a round, so three advances take 2.25 seconds.
    for (int i = 0; i < advances; ++i) {
        h->SetProgressBar(1, 0.1f);
        co_await eng::WaitSeconds(0.15f);
        h->SetProgressBarPos();
        co_await eng::WaitSeconds(0.6f);
    }
    h->SetProgressBar(progress, 0.1f);
    h->EnableDragHandUI(dragHand);
    // A negative kind means no tool selection is shown.
    if (variantKind >= 0) {
        h->canShowSelection = true;
        h->LoadToolSel(variantIcons, variantKind);
        h->ShowToolSelection(true);
    }
    if (complete) {
        h->ShowCompleteParticles();
        h->Complete(0.3f);
        co_await eng::WaitSeconds(0.35f);
        // Set after a wait just longer than the 0.3 passed to Complete. An empty completeIcon
        // keeps whatever icon is already there.
        if (auto* icon = h->CompleteIcon.Get(); icon && !completeIcon.empty()) icon->sprite = completeIcon;
    }
    if (popup == "pause") ui::OpenPopup(h->PausePanel.Get(), h->PausePopUp.Get());
    if (popup == "rate") ui::OpenPopup(h->RateUsPanel.Get(), h->RateUsPopUp.Get());
}

}  // namespace shine
