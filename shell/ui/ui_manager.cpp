/*
 * Drives a level's HUD: progress bar, tool carousel, popups, completion panel and tool-variant
 * picker. InitializeTools starts a tool list; SetProgressBar then fills the bar for the current
 * tool, and SetProgressBarPos moves on to the next one and checks whether a mid-level interstitial
 * is due. The pause and rating popups pause and mute the level through GameManager. For variants,
 * LoadToolSel fills the popup from the saved ToolsData, and a successful selection ends in
 * ToolBtnUpdate, which unlocks the variant and raises OnToolUnlocked.
 */
#include "shell/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "shell/audio_controller.h"
#include "shell/coins_manager.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "shell/save_system.h"
#include "shell/service_link.h"
#include "shell/statics.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/screen_services.h"
#include "shell/ui/toast_manager.h"
#include "engine/ui/ui_tweens.h"
#include "shell/ui/popup.h"

namespace shine {

namespace tw = eng::tween;
using eng::Ref;

void ToolsUIRewarded::Reflect(eng::RecordBuilder<ToolsUIRewarded>& r) {
    r.Field(ENG_FIELD(ToolsUIRewarded, Parent))
        .Field(ENG_FIELD(ToolsUIRewarded, icon))
        .Field(ENG_FIELD(ToolsUIRewarded, tick))
        .Field(ENG_FIELD(ToolsUIRewarded, glow))
        .Field(ENG_FIELD(ToolsUIRewarded, ad))
        .Field(ENG_FIELD(ToolsUIRewarded, priceObj))
        .Field(ENG_FIELD(ToolsUIRewarded, topBanner))
        .Field(ENG_FIELD(ToolsUIRewarded, priceText))
        .Field(ENG_FIELD(ToolsUIRewarded, powerSprites));
}

void ToolsUIData::Reflect(eng::RecordBuilder<ToolsUIData>& r) {
    r.Field(ENG_FIELD(ToolsUIData, Holder))
        .Field(ENG_FIELD(ToolsUIData, ToolBox))
        .Field(ENG_FIELD(ToolsUIData, icon))
        .Field(ENG_FIELD(ToolsUIData, Tick));
}

void UI_Manager::Reflect(eng::TypeBuilder<UI_Manager>& t) {
    t.Field(ENG_FIELD(UI_Manager, progressBarParent))
        .Field(ENG_FIELD(UI_Manager, progressBar))
        .Field(ENG_FIELD(UI_Manager, progressGlow))
        .Field(ENG_FIELD(UI_Manager, progressGlowp1))
        .Field(ENG_FIELD(UI_Manager, progressGlowp2))
        .Field(ENG_FIELD(UI_Manager, progressText))
        .Field(ENG_FIELD(UI_Manager, toolUIList))
        .Field(ENG_FIELD(UI_Manager, toolsRewardedUI))
        .Field(ENG_FIELD(UI_Manager, toolsRect))
        .Field(ENG_FIELD(UI_Manager, selectedItem))
        .Field(ENG_FIELD(UI_Manager, selectedTool))
        .Field(ENG_FIELD(UI_Manager, canShowSelection))
        .Field(ENG_FIELD(UI_Manager, waitp5))
        .Field(ENG_FIELD(UI_Manager, pauseButton))
        .Field(ENG_FIELD(UI_Manager, moveDistance))
        .Field(ENG_FIELD(UI_Manager, animationDuration))
        .Field(ENG_FIELD(UI_Manager, dragHand))
        .Field(ENG_FIELD(UI_Manager, dragHand2))
        .Field(ENG_FIELD(UI_Manager, SkipBtnAd))
        .Field(ENG_FIELD(UI_Manager, MainPanel))
        .Field(ENG_FIELD(UI_Manager, CompletePanel))
        .Field(ENG_FIELD(UI_Manager, CompleteIcon))
        .Field(ENG_FIELD(UI_Manager, CompleteParticles))
        .Field(ENG_FIELD(UI_Manager, CompletePopUp))
        .Field(ENG_FIELD(UI_Manager, RateUsPanel))
        .Field(ENG_FIELD(UI_Manager, RateUsPopUp))
        .Field(ENG_FIELD(UI_Manager, PausePanel))
        .Field(ENG_FIELD(UI_Manager, PausePopUp))
        .Field(ENG_FIELD(UI_Manager, Fade_Img))
        .Field(ENG_FIELD(UI_Manager, clockProgress))
        .Field(ENG_FIELD(UI_Manager, clockProgressFill))
        .Field(ENG_FIELD(UI_Manager, clockAudio))
        .Field(ENG_FIELD(UI_Manager, carousel))
        .Field(ENG_FIELD(UI_Manager, m_PressDelay))
        .Method("SetProgressBarInstant", &UI_Manager::SetProgressBarInstant)
        .Method("SetProgressBarPos", &UI_Manager::SetProgressBarPos)
        .Method("EnableDragHandUI", &UI_Manager::EnableDragHandUI)
        .Method("EnableDragHandUI2", &UI_Manager::EnableDragHandUI2)
        .Method("ShowClockProgress", &UI_Manager::ShowClockProgress)
        .Method("ShowCompleteParticles", &UI_Manager::ShowCompleteParticles)
        .Method("Complete", &UI_Manager::Complete)
        .Method("RateUsState", &UI_Manager::RateUsState)
        .Method("PauseState", &UI_Manager::PauseState)
        .Method("ShowInter", &UI_Manager::ShowInter)
        .Method("UpdateToolIcons", &UI_Manager::UpdateToolIcons)
        .Method("MoveButtonsUp", &UI_Manager::MoveButtonsUp)
        .Method("MoveButtonsBack", &UI_Manager::MoveButtonsBack)
        .Method("CallNext", &UI_Manager::CallNext)
        .Method("CallHome", &UI_Manager::CallHome)
        .Method("CallRestart", &UI_Manager::CallRestart)
        .Method("CallSkip", &UI_Manager::CallSkip)
        .Method("ShowToolSelection", &UI_Manager::ShowToolSelection)
        .Method("SelectTool", &UI_Manager::SelectTool)
        .Method("WatchAdToUnlock", &UI_Manager::WatchAdToUnlock)
        .Method("CoinsToUnlock", &UI_Manager::CoinsToUnlock)
        .Method("ToolBtnUpdate", &UI_Manager::ToolBtnUpdate)
        .Method("ToolBtnUpdateStart", &UI_Manager::ToolBtnUpdateStart)
        .Method("AnimatePowerImages", &UI_Manager::AnimatePowerImages)
        .Method("ResetPowerAnim", &UI_Manager::ResetPowerAnim);
}

// The first test that fails names the result, so the order matters: a slot that is both too early
// and not allowed reports TooEarly, which leaves the question open for a later advance, and not
// NotAllowed, which settles it.
MidAdGate EvaluateMidAdGate(const MidAdGateInput& in) {
    if (!in.halfStepsInter) return MidAdGate::SwitchedOff;
    if (in.interShowed) return MidAdGate::AlreadyDecided;
    if (in.levelToPlay == 1 || in.levelToPlay == 2) return MidAdGate::EarlySlot;
    // Integer half: with 5 tools index 2 is the first to pass, and with a single tool the half is
    // 0, so this test does not hold anything back.
    if (in.currentIndex < in.toolCount / 2) return MidAdGate::TooEarly;
    if (!in.levelAllowed) return MidAdGate::NotAllowed;
    if (!in.canShowAdHalfStep) return MidAdGate::TimerRunning;
    if (!in.adPossible) return MidAdGate::NoAdPossible;
    return MidAdGate::Show;
}

namespace {
GameManager* Game() { return GameManager::instance.Get(); }
}  // namespace

// ---- Life ----------------------------------------------------------------------------------------------

void UI_Manager::OnCreate() {
    instance = this;
    // The rest position is taken once, before any slide. Both slides compute their target from it,
    // so repeated holds cannot make the button drift.
    if (auto* rt = pauseButton.Get()) pauseButtonStartPos = rt->anchoredPosition;
}

void UI_Manager::OnFirstFrame() { ui::SetActive(SkipBtnAd, true); }

void UI_Manager::OnDestroy() {
    // A newer HUD may have claimed the static already, and clearing it unconditionally would drop
    // that one.
    if (instance.Get() == this) instance = nullptr;
}

void UI_Manager::OnFrame() {
    // A long press outside the UI slides the pause button aside and the release brings it back; a
    // finished level no longer reacts to either.
    if (GameManager* gm = Game(); gm && gm->isComplete) return;
    if (eng::Input::pointerHeld() && !isOverUI()) {
        holdTimer += eng::Time::deltaTime();
        // isTouching lets the slide start once per hold, although the timer stays above the limit
        // on every following frame.
        if (holdTimer >= HOLD_DURATION && !isTouching) {
            isTouching = true;
            MoveButtonsUp();
        }
    }
    if (eng::Input::pointerUp()) {
        if (isTouching) {
            isTouching = false;
            MoveButtonsBack();
        }
        // Cleared on every release, so several short taps do not add up to a hold.
        holdTimer = 0;
    }
}

bool UI_Manager::isOverUI() const {
    if (eng::ui::IsPointerOverUI()) return true;
    return eng::Input::touchCount() > 0 && eng::ui::IsPointOverUI(eng::Input::pointerPosition());
}

bool UI_Manager::HaltMidAd() const {
    const SaveDataFields* data = SaveSystem::Data();
    // Missing save data counts as slot 1, so the answer is then true.
    int slot = data ? data->levelToPlay : 1;
    return slot == 1 || slot == 2;
}

// ---- Progress bar and carousel -------------------------------------------------------------------------

void UI_Manager::SetPercentText(int percent) {
    if (auto* text = progressText.Get()) text->SetText(std::to_string(percent) + " %");
}

void UI_Manager::ShowBarParent(bool on) {
    if (auto* rt = progressBarParent.Get()) rt->object().SetActive(on);
}

void UI_Manager::InitializeTools(const std::vector<eng::AssetRef>& toolIcons) {
    SetProgressBarInstant(0);
    showTick = false;
    allTools = toolIcons;
    currentIndex = 0;
    if (auto* p1 = progressGlowp1.Get()) p1->object().SetActive(false);
    if (auto* c = carousel.Get()) c->InitCarousel(allTools);
    ShowBarParent(true);
    if (auto* bar = progressBar.Get()) {
        // Ends the short tween that SetProgressBarInstant has just started, so the direct write
        // below is the last word on the fill.
        tw::KillTweens(bar);
        bar->SetFillAmount(0);
    }
    SetPercentText(0);
}

void UI_Manager::SetProgressBar(float progress, float duration) {
    float end = std::clamp(progress, 0.0f, 1.0f);
    if (auto* bar = progressBar.Get()) {
        tw::KillTweens(bar);
        eng::ui::FillAmount(bar, end, duration);
        // The text jumps to the target at once while the fill glides there over duration. The cast
        // truncates, so a progress of 0.456 shows 45 %.
        SetPercentText(static_cast<int>(end * 100.0f));
    }
    // showTick makes the completion part run once per tool. Until SetProgressBarPos or
    // InitializeTools clears it, further calls at full progress only restart the fill.
    if (progress >= 1 && !showTick) {
        showTick = true;
        SetPercentText(100);
        if (auto* bar = progressBar.Get()) {
            tw::KillTweens(bar);
            eng::ui::FillAmount(bar, 1, duration);
        }
        // The tick belongs to the slot that was full: the next step may have moved the HUD on meanwhile,
        // and then its own bar stays up.
        const int slot = currentIndex;
        CarouselScroller* row = carousel.Get();
        // The carousel keeps an index of its own, also captured now because a scroll may change it
        // before the delay is over.
        const int tool = row ? row->currentIndex : 0;
        tw::DelayedCall(this, duration, [this, slot, tool] {
            if (auto* c = carousel.Get()) c->EnableTick(tool);
            if (auto* audio = AudioController::instance.Get()) audio->PlaySfx(3, 3, 0);
            if (currentIndex == slot) ShowBarParent(false);
        });
    }
}

// Uses a 0.01 s tween and leaves the percentage text alone. Even a value of 1 starts no tick here,
// unlike in SetProgressBar.
void UI_Manager::SetProgressBarInstant(float progress) {
    if (auto* bar = progressBar.Get()) {
        tw::KillTweens(bar);
        eng::ui::FillAmount(bar, std::clamp(progress, 0.0f, 1.0f), 0.01f);
    }
}

void UI_Manager::SetProgressBarPos() {
    // Clearing showTick lets the next tool earn its own tick. The index is raised before the ad
    // gate below reads it, so with 4 tools the second advance is the first to pass the halfway
    // test.
    showTick = false;
    ++currentIndex;
    // True on arrival at the last tool, index 3 of 4. The cast to int matters for an empty list,
    // where the unsigned size minus one would wrap.
    if (currentIndex == int(allTools.size()) - 1)
        if (auto* p2 = progressGlowp2.Get()) p2->object().SetActive(false);

    if (auto* glow = progressGlow.Get()) {
        tw::KillTweens(glow);
        Ref<UI_Manager> self(this);
        // The glow fades out in 0.15 s, waits 0.65 s and returns in 0.15 s; only then, about 0.95
        // s after the call, does progressGlowp1 appear. Each step goes through the Ref, since the
        // HUD may be gone by the time it runs.
        eng::ui::Fade(glow, 0, 0.15f).OnComplete([self] {
            UI_Manager* hud = self.Get();
            if (!hud) return;
            eng::ui::Fade(hud->progressGlow.Get(), 1, 0.15f).SetDelay(0.65f).OnComplete([self] {
                UI_Manager* h = self.Get();
                if (!h) return;
                if (auto* p1 = h->progressGlowp1.Get()) {
                    p1->object().SetActive(true);
                    tw::KillTweens(p1);
                    eng::ui::Fade(p1, 1, 0.15f);
                }
            });
        });
    }

    CarouselScroller* c = carousel.Get();
    if (c) c->ScrollNext();
    float slide = c ? c->animationDuration : 0.4f;
    // The bar is emptied only after the carousel's slide, or after 0.4 s without a carousel. Its
    // parent is shown 0.1 s later, because the finished tool's tick may have hidden it, and by
    // then the fill is back at zero.
    tw::DelayedCall(this, slide, [this] {
        if (auto* bar = progressBar.Get()) {
            tw::KillTweens(bar);
            bar->SetFillAmount(0);
        }
        SetPercentText(0);
        tw::DelayedCall(this, 0.1f, [this] { ShowBarParent(true); });
    });

    // NotAllowed and Show settle the matter for this HUD by setting interShowed. The other results
    // leave it as it is, so the next advance asks again.
    switch (EvaluateMidAdGate(MidAdGateNow())) {
        case MidAdGate::NotAllowed:
            eng::log::Info("LEVEL AD NOT ALLOWED");
            interShowed = true;
            break;
        case MidAdGate::Show:
            // Decided now, not after the cover's first second: a second advance within it starts no second cover.
            interShowed = true;
            eng::StartRoutine(this, MidLevelInterstitial());
            break;
        default:
            break;
    }
}

MidAdGateInput UI_Manager::MidAdGateNow() const {
    MidAdGateInput in;
    in.halfStepsInter = svc::HalfStepsInter();
    in.interShowed = interShowed;
    const SaveDataFields* data = SaveSystem::Data();
    // Without save data the slot counts as 1, which the gate treats as an early slot, so no
    // interstitial is shown.
    in.levelToPlay = data ? data->levelToPlay : 1;
    in.currentIndex = currentIndex;
    in.toolCount = int(allTools.size());
    // The services are asked here, on every advance and even when an earlier test will decide, so
    // that EvaluateMidAdGate works on plain values alone.
    in.levelAllowed = screens::MidLevelAdAllowed(in.levelToPlay);
    in.canShowAdHalfStep = screens::CanShowAdHalfStep();
    in.adPossible = svc::AdPossible();
    return in;
}

eng::Routine UI_Manager::MidLevelInterstitial() {
    // The loading cover goes up a second before the interstitial is requested, so the ad opens
    // over the cover and not over the running level.
    if (auto* loading = LoadingManager::instance.Get()) loading->ShowLoading();
    co_await eng::WaitSeconds(1);
    interShowed = true;
    screens::ShowIntersitialHalfSteps();
    LoadingManager* loading = LoadingManager::instance.Get();
    co_await eng::WaitSeconds((loading ? loading->animTime : 5.0f) - 1);
}

// ---- Fades, hands, clock -------------------------------------------------------------------------------

void UI_Manager::FadeAnim(float duration, float innerDelay) {
    // Fades to opaque, holds for innerDelay, fades back and switches the image off. With duration
    // 0.5 and innerDelay 0.2 that takes 0.01 + 0.5 + 0.2 + 0.5 = 1.21 s.
    eng::ui::Image* img = Fade_Img.Get();
    if (!img) return;
    img->object().SetActive(true);
    tw::KillTweens(img);
    img->SetAlpha(0);
    // The callbacks hold a Ref and not the raw pointer, because the image may be destroyed between
    // the two fades.
    Ref<eng::ui::Image> fade(img);
    eng::ui::Fade(img, 1, duration).SetEase(tw::Ease::Linear).SetDelay(0.01f).OnComplete([fade, duration, innerDelay] {
        eng::ui::Fade(fade.Get(), 0, duration).SetEase(tw::Ease::Linear).SetDelay(innerDelay).OnComplete([fade] {
            if (auto* f = fade.Get()) f->object().SetActive(false);
        });
    });
}

void UI_Manager::EnableDragHandUI(bool toggle) { ui::SetActive(dragHand, toggle); }
void UI_Manager::EnableDragHandUI2(bool toggle) { ui::SetActive(dragHand2, toggle); }

void UI_Manager::ShowClockProgress(float duration) {
    eng::ui::Image* fill = clockProgressFill.Get();
    if (fill) {
        // If the clock is restarted while running, the old tween has to go first, or its
        // completion would stop the sound and hide the clock early.
        tw::KillTweens(fill);
        fill->SetFillAmount(0);
    }
    if (auto* a = clockAudio.Get()) a->Play();
    ui::SetActive(clockProgress, true);
    if (!fill) return;
    Ref<UI_Manager> self(this);
    eng::ui::FillAmount(fill, 1, duration).OnComplete([self] {
        UI_Manager* h = self.Get();
        if (!h) return;
        if (auto* a = h->clockAudio.Get()) a->Stop();
        ui::SetActive(h->clockProgress, false);
        if (auto* f = h->clockProgressFill.Get()) f->SetFillAmount(0);
    });
}

// ---- Popups --------------------------------------------------------------------------------------------

void UI_Manager::OpenPopupAndPause(const Ref<eng::Object>& panel, const Ref<eng::Object>& popup) {
    ui::OpenPopup(panel.Get(), popup.Get());
    if (GameManager* gm = Game()) {
        gm->isPaused = true;
        gm->MuteLevelAudio();
    }
}

void UI_Manager::ClosePopupAndResume(const Ref<eng::Object>& panel, const Ref<eng::Object>& popup) {
    // Opening pauses the level at once, but resuming is left to this callback. GameManager is
    // looked up inside it, since it may be gone or its level finished by the time the callback
    // runs.
    ui::ClosePopup(panel.Get(), popup.Get(), [] {
        // A finished level stays paused and quiet: its completion owns the sound and input from here on.
        GameManager* gm = Game();
        if (!gm || gm->isComplete) return;
        gm->UnMuteLevelAudio();
        gm->isPaused = false;
    });
}

void UI_Manager::PauseState(bool state) {
    // Both opening and closing are refused while a drag is in progress.
    if (GameManager* gm = Game(); gm && gm->checkForDrag()) return;
    // Unscaled time keeps the debounce running even if game time is stopped. With a delay of 0.5,
    // a press 0.3 s after the last accepted one is dropped, and a dropped press does not restart
    // the delay.
    float now = eng::Time::unscaledTime();
    if (now - m_LastPressTime < m_PressDelay) return;
    m_LastPressTime = now;
    if (state) {
        OpenPopupAndPause(PausePanel, PausePopUp);
        svc::ShowMrec();
    } else {
        ClosePause();
    }
}

// Holds the closing work apart from PauseState's drag and debounce checks, so
// ShowCompleteParticles can close the popup at once. HideMrec pairs with the ShowMrec made on
// opening.
void UI_Manager::ClosePause() {
    ClosePopupAndResume(PausePanel, PausePopUp);
    svc::HideMrec();
}

// Unlike PauseState this has no debounce and no drag check, and it leaves the MREC alone.
void UI_Manager::RateUsState(bool state) {
    if (state) OpenPopupAndPause(RateUsPanel, RateUsPopUp);
    else ClosePopupAndResume(RateUsPanel, RateUsPopUp);
}

// ---- Completion ----------------------------------------------------------------------------------------

void UI_Manager::ShowCompleteParticles() {
    // The pause popup must not stay over a finished level, whatever its debounce or a drag says.
    if (eng::Object* panel = PausePanel.Get(); panel && panel->activeSelf()) ClosePause();
    if (auto* audio = AudioController::instance.Get()) audio->PlaySfx(0, 0, 0);
    ui::SetActive(MainPanel, false);
    ui::SetActive(CompleteParticles, true);
}

// Repeats the panel and particle switches of ShowCompleteParticles, so it works whether or not
// that ran before. The completion panel follows after duration.
void UI_Manager::Complete(float duration) {
    ui::SetActive(MainPanel, false);
    ui::SetActive(CompleteParticles, true);
    tw::DelayedCall(this, duration, [this] {
        svc::ShowMrec();
        if (CompletePopUp) ui::OpenPopup(CompletePanel.Get(), CompletePopUp.Get());
        else ui::SetActive(CompletePanel, true);
        // Read after the delay, so the icon belongs to the level that is current when the panel
        // opens. With no level the image keeps the sprite it has.
        GameManager* gm = Game();
        LevelData* level = gm ? gm->currentLevel.Get() : nullptr;
        if (auto* icon = CompleteIcon.Get(); icon && level) icon->sprite = level->Level_Icon;
    });
}

void UI_Manager::ShowInter() { eng::StartRoutine(this, ShowInterRoutine()); }

// Leaves for scene 1 by way of an interstitial shown over the loading cover. With an animTime of 5
// the scene loads 0.1 + 1 + 3 = 4.1 s after the call; 5 is also assumed when there is no
// LoadingManager.
eng::Routine UI_Manager::ShowInterRoutine() {
    co_await eng::WaitSeconds(0.1f);
    if (auto* loading = LoadingManager::instance.Get()) loading->ShowLoading();
    co_await eng::WaitSeconds(1);
    screens::ShowInterstitialDirect();
    LoadingManager* loading = LoadingManager::instance.Get();
    co_await eng::WaitSeconds((loading ? loading->animTime : 5.0f) - 2);
    Safely([] { Statics::GA_CustomStringEvent("Home_Complete"); });
    eng::Engine::Get().LoadScene(1);
}

// This and the next three methods look up GameManager at the moment of the call and do nothing
// when there is none.
void UI_Manager::CallNext() {
    if (GameManager* gm = Game()) gm->Next();
}
void UI_Manager::CallHome(int number) {
    if (GameManager* gm = Game()) gm->Home(number);
}
void UI_Manager::CallRestart(int number) {
    if (GameManager* gm = Game()) gm->Restart(number);
}
void UI_Manager::CallSkip() {
    if (GameManager* gm = Game()) gm->Skip();
}

// ---- Pause button moving aside -------------------------------------------------------------------------

void UI_Manager::MoveButtonsUp() {
    // Despite the name the move is horizontal. The target is measured from the stored start
    // position, so a call made in the middle of a slide still ends at the same place.
    eng::ui::RectTransform* rt = pauseButton.Get();
    if (!rt) return;
    // The slide back may still be running, and two tweens would then write the same x.
    tw::KillTweens(&rt->object());
    eng::ui::AnchorPosX(rt, pauseButtonStartPos.x + moveDistance, animationDuration).SetEase(tw::Ease::OutQuad);
}

void UI_Manager::MoveButtonsBack() {
    eng::ui::RectTransform* rt = pauseButton.Get();
    if (!rt) return;
    tw::KillTweens(&rt->object());
    eng::ui::AnchorPosX(rt, pauseButtonStartPos.x, animationDuration).SetEase(tw::Ease::InQuad);
}

// ---- Alternative tool row ------------------------------------------------------------------------------

void UI_Manager::FillToolRow() {
    // Slot j shows tool currentIndex + j. With 5 tools, index 3 and 4 slots, the first two slots
    // show tools 3 and 4 and the last two holders are hidden.
    for (size_t j = 0; j < toolUIList.size(); ++j) {
        ToolsUIData& slot = toolUIList[j];
        size_t index = size_t(currentIndex) + j;
        if (index < allTools.size()) {
            if (auto* icon = slot.icon.Get()) icon->sprite = allTools[index];
            ui::SetActive(slot.Tick, false);
        } else {
            ui::SetActive(slot.Holder, false);
        }
    }
}

void UI_Manager::UpdateToolIcons() {
    auto move = [](eng::ui::Image* box, eng::Vec3 to, float duration, tw::Ease ease, float delay) {
        if (!box) return;
        // A box may still be moving from an earlier call; the new move takes over from wherever it
        // is.
        tw::KillTweens(&box->object());
        tw::MoveLocal(&box->object(), to, duration).SetEase(ease).SetDelay(delay);
    };
    // The first call has no old icons to remove, so the boxes are placed 400 units up and dropped
    // in one after another, starting at 1.5 s. Later calls lift the boxes first and swap the icons
    // while they are up.
    if (isFirst) {
        isFirst = false;
        for (size_t j = 0; j < toolUIList.size(); ++j) {
            if (auto* box = toolUIList[j].ToolBox.Get()) {
                box->transform().SetLocalPosition({0, 400, 0});
                move(box, {0, 0, 0}, 0.3f, tw::Ease::OutBack, 1.5f + 0.2f * float(j));
            }
        }
        FillToolRow();
        tw::DelayedCall(this, 1.2f, [this] { ShowBarParent(true); });
        return;
    }
    for (size_t j = 0; j < toolUIList.size(); ++j)
        move(toolUIList[j].ToolBox.Get(), {0, 400, 0}, 0.3f, tw::Ease::InBack, 0.2f * float(j));
    // Box j finishes rising at 0.3 + 0.2 * j s, so with up to five slots all of them are up when
    // the icons change at 1.2 s. FillToolRow reads currentIndex at that moment, not at the time of
    // the call.
    tw::DelayedCall(this, 1.2f, [this, move] {
        for (size_t j = 0; j < toolUIList.size(); ++j)
            move(toolUIList[j].ToolBox.Get(), {0, 0, 0}, 0.5f, tw::Ease::OutBack, 0.2f * float(j));
        FillToolRow();
    });
}

// ---- Tool-variant popup --------------------------------------------------------------------------------

ToolsData* UI_Manager::Variant(int slot) const {
    // Returns a pointer into the save data, or null when there is no save or when selectedTool or
    // the slot is out of range, so callers must test it. Writing through it changes the save data
    // itself, which is how MarkSelected unlocks a variant.
    SaveDataFields* data = SaveSystem::Data();
    if (!data) return nullptr;
    if (selectedTool < 0 || selectedTool >= int(data->toolsData.size())) return nullptr;
    auto& variants = data->toolsData[size_t(selectedTool)].allTools;
    if (slot < 0 || slot >= int(variants.size())) return nullptr;
    return &variants[size_t(slot)];
}

void UI_Manager::ApplySlotRule(int slot) {
    if (slot < 0 || slot >= int(toolsRewardedUI.size())) return;
    ToolsUIRewarded& s = toolsRewardedUI[size_t(slot)];
    const ToolsData* v = Variant(slot);
    if (!v) return;
    // The banner follows the lock alone, while the price and ad objects exclude each other by
    // unlock type. A slot without a saved variant has already returned and keeps its look.
    bool locked = !v->toolStatus;
    ui::SetActive(s.topBanner, locked);
    if (v->unlockType == UnlockType::Coins) {
        ui::SetActive(s.ad, false);
        ui::SetActive(s.priceObj, locked);
        if (auto* text = s.priceText.Get()) text->SetText(std::to_string(v->price));
    } else if (v->unlockType == UnlockType::Ad) {
        ui::SetActive(s.ad, locked);
        ui::SetActive(s.priceObj, false);
    }
}

void UI_Manager::LoadToolSel(const std::vector<eng::AssetRef>& toolIcons, int tool, const std::vector<bool>& btnStatus) {
    // An earlier filling may have hidden some slots through btnStatus, so all are shown again
    // first.
    for (auto& slot : toolsRewardedUI) ui::SetActive(slot.Parent, true);
    // Must be set before ApplySlotRule and SelectTool, as both reach the saved variants through
    // it.
    selectedTool = tool;
    const SaveDataFields* data = SaveSystem::Data();
    // A tool value outside the list counts as zero variants, so it ends up in the error message
    // below and not in an out-of-range access. The error stops nothing: slots are still filled as
    // far as icons and variants reach.
    size_t variants = data && tool >= 0 && tool < int(data->toolsData.size()) ? data->toolsData[size_t(tool)].allTools.size() : 0;
    if (toolIcons.size() < toolsRewardedUI.size() || variants < toolsRewardedUI.size())
        eng::log::Error(object().path() + " UI_Manager.LoadToolSel: tool kind " + std::to_string(tool) + " has " +
                        std::to_string(toolIcons.size()) + " icons and " + std::to_string(variants) +
                        " saved variants; the popup has " + std::to_string(toolsRewardedUI.size()) + " slots");
    for (size_t j = 0; j < toolsRewardedUI.size(); ++j) {
        if (j < toolIcons.size())
            if (auto* icon = toolsRewardedUI[j].icon.Get()) icon->sprite = toolIcons[j];
        ApplySlotRule(int(j));
    }
    // Slot 0 is selected by the same path as a press, so listeners of OnToolUnlocked may already
    // be called from here.
    SelectTool(0);
    AnimatePowerImages();
    // An empty list leaves every slot visible. A shorter one hides the rest: {true, false} with
    // three slots shows only the first.
    if (!btnStatus.empty())
        for (size_t j = 0; j < toolsRewardedUI.size(); ++j)
            ui::SetActive(toolsRewardedUI[j].Parent, j < btnStatus.size() && btnStatus[j]);
}

void UI_Manager::ShowToolSelection(bool toggle) {
    // The flag blocks opening only; closing must stay possible.
    if (toggle && !canShowSelection) return;
    // The limit of 3 also protects the closing delay below: k is unsigned, so 3 - k would wrap for
    // larger values.
    for (size_t k = 0; k < toolsRect.size() && k < 3; ++k) {
        eng::ui::RectTransform* rt = toolsRect[k].Get();
        if (!rt) continue;
        tw::KillTweens(&rt->object());
        // Opening starts the three rects after 0.05, 0.10 and 0.15 s; closing reverses the order,
        // so the last one in is the first to leave.
        float delay = toggle ? 0.05f * float(k + 1) : 0.05f * float(3 - k);
        eng::ui::AnchorPosY(rt, toggle ? 0.0f : -1200.0f, 0.5f)
            .SetEase(toggle ? tw::Ease::InSine : tw::Ease::OutSine)
            .SetDelay(delay);
    }
}

void UI_Manager::SelectTool(int i) {
    // Set before anything else, because CoinsToUnlock and MarkSelected work on selectedItem and
    // take no slot of their own.
    selectedItem = i;
    const ToolsData* v = Variant(i);
    if (!v) return;
    if (v->toolStatus) ToolBtnUpdate();
    else if (v->unlockType == UnlockType::Coins) CoinsToUnlock();
    else if (v->unlockType == UnlockType::Ad) ToolBtnUpdate();
}

void UI_Manager::CoinsToUnlock() {
    const ToolsData* v = Variant(selectedItem);
    if (!v) return;
    // DeductCoins refuses a price above the balance (read from the save if it has not synced yet).
    CoinsManager* coins = CoinsManager::Instance.Get();
    // DeductCoins makes the charge itself, so the unlock may follow only once it has returned
    // true. A missing CoinsManager gives the same toast as too few coins, and returning here
    // leaves the variant locked.
    if (!coins || !coins->DeductCoins(v->price)) {
        ToastManager::Send("Not enough coins!", 1);
        return;
    }
    ToolBtnUpdate();
}

void UI_Manager::WatchAdToUnlock() { ToolBtnUpdate(); }

void UI_Manager::MarkSelected() {
    // Unlocked before the loop, so ApplySlotRule already sees the new status and takes the banner,
    // price or ad mark off the chosen slot. The loop clears every tick and glow, which leaves at
    // most one slot marked afterwards.
    if (ToolsData* v = Variant(selectedItem)) v->toolStatus = true;
    for (size_t j = 0; j < toolsRewardedUI.size(); ++j) {
        ui::SetActive(toolsRewardedUI[j].tick, false);
        ui::SetActive(toolsRewardedUI[j].glow, false);
        ApplySlotRule(int(j));
    }
    if (selectedItem >= 0 && selectedItem < int(toolsRewardedUI.size())) {
        ui::SetActive(toolsRewardedUI[size_t(selectedItem)].tick, true);
        ui::SetActive(toolsRewardedUI[size_t(selectedItem)].glow, true);
    }
}

void UI_Manager::ToolBtnUpdate() {
    // Runs before the event, so listeners find the save data and the popup already updated.
    MarkSelected();
    if (OnToolUnlocked.Count() > 0) OnToolUnlocked.Raise(selectedItem);
}

// Marks the selection as ToolBtnUpdate does but raises no event, so listeners do not react.
void UI_Manager::ToolBtnUpdateStart() { MarkSelected(); }

void UI_Manager::ResetPowerAnim() {
    for (size_t j = 0; j < toolsRewardedUI.size() && j < 3; ++j)
        for (auto& img : toolsRewardedUI[j].powerSprites)
            if (auto* i = img.Get()) i->SetEnabled(false);
}

void UI_Manager::AnimatePowerImages() {
    ResetPowerAnim();
    // Starts one routine per slot, after the reset has hidden all their images. Having fewer than
    // three slots is fine, since PowerAnimRoutine checks its index.
    for (int j = 0; j < 3; ++j) eng::StartRoutine(this, PowerAnimRoutine(j));
}

eng::Routine UI_Manager::PowerAnimRoutine(int index) {
    co_await eng::WaitSeconds(1);
    if (index < 0 || index >= int(toolsRewardedUI.size())) co_return;
    // A copy, because the routine is suspended between images and must not depend on the slot list
    // staying unchanged meanwhile.
    std::vector<Ref<eng::ui::Image>> images = toolsRewardedUI[size_t(index)].powerSprites;
    for (auto& img : images) {
        if (auto* i = img.Get()) i->SetEnabled(true);
        // Reveals the images one by one: with waitp5 at 0.5, three of them appear 1.0, 1.5 and 2.0
        // s after the start.
        co_await eng::WaitSeconds(waitp5);
    }
}

}  // namespace shine
