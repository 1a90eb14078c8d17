#include "levels/level03/level3.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/prefs.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/scratch/scratch_card.h"
#include "shell/audio_controller.h"
#include "shell/camera_controller.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
namespace tw = eng::tween;

namespace {
constexpr float kNextStep = 0.5f;     // every step begins 0.5 s after the previous one is done
constexpr float kSwapSlide = 0.4f;    // a variant swap
constexpr float kHideDelay = 0.55f;   // a press longer than this slides the popup out
const eng::Vec3 kFoamFraming{0, 0, -10};
const eng::Vec3 kShowerFraming{0.2f, -0.35f, -10};
constexpr float kFramingSize = 5;

UI_Manager* Hud() { return UI_Manager::instance.Get(); }

void DefaultFraming() {
    if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
}
}  // namespace

Level3::Level3() : kit_(*this, steps::StepStyle::Updated()) {
    totalMudPieces = 15;
    lastIndex = -1;
}

const std::vector<Level3::Slot>& Level3::Slots() {
    using L = Level3;
    static const std::vector<Slot> slots = {
        {2, &L::brushTool, &L::brushCamFollow, &L::brushUnlock, &L::def_SPos_brush, Tools::brush1, &L::step2Complete,
         "brushUnlock"},
        {3, &L::foamTool, &L::foamCamFollow, &L::foamUnlock, &L::def_SPos_Foam, Tools::foam1, &L::step3Complete,
         "foamUnlock"},
        {4, &L::foamMixerTool, &L::foamMixCamFollow, &L::foamMixUnlock, &L::def_SPos_FoamMix, Tools::brush2,
         &L::step4Complete, "foamMixUnlock"},
        {5, &L::waterTool, &L::waterCamFollow, &L::showerUnlock, &L::def_SPos_Shower, Tools::shower1, &L::step5Complete,
         "showerUnlock"},
        {6, &L::clothTool, &L::clothCamFollow, &L::clothUnlock, &L::def_SPos_Cloth, Tools::cloth1, &L::step6Complete,
         "clothUnlock"},
    };
    return slots;
}

const Level3::Slot* Level3::SlotOfKind(int kind) const {
    for (const Slot& s : Slots())
        if (static_cast<int>(s.kind) == kind) return &s;
    return nullptr;
}

const Level3::Slot& Level3::SlotOfStep(int step) const { return Slots()[static_cast<size_t>(step - 2)]; }

void Level3::canShowSelection(bool value) {
    canShowSelectionVal = value;
    if (UI_Manager* ui = Hud()) ui->canShowSelection = value;
}

void Level3::FadeTo(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration) const {
    eng::SpriteRenderer* r = sr.Get();
    if (!r) return;
    tw::KillTweens(r);
    eng::Ref<eng::SpriteRenderer> h = sr;
    tw::To(r, [h] { return h ? h->color.a : 0.0f; }, [h](float a) {
        if (h) h->color.a = a;
    }, alpha, duration);
}

void Level3::SlideAway(BasicDrag* tool, std::function<void()> then) {
    if (!tool) return;
    eng::Ref<BasicDrag> t(tool);
    kit_.SlideObject(&tool->object(), Slide{-10, 0, 0.5f, std::nullopt, false}, [t, then = std::move(then)] {
        if (t) t->object().SetActive(false);
        if (then) then();
    });
}

// ---- First frame ----

void Level3::OnFirstFrame() {
    LevelStart();
    if (UI_Manager* ui = Hud()) ui->InitializeTools(ToolIcons);
    // Where the template placed each set's three tools: a swapped-out tool goes back there.
    for (const Slot& s : Slots()) {
        auto& homes = this->*s.homes;
        const auto& list = (this->*s.set).tool_list;
        homes.assign(3, eng::Vec3{});
        if (list.size() < 3)
            eng::log::Error(object().path() + " Level3." + s.setName + ".tool_list: holds " +
                            std::to_string(list.size()) + " tools, the variant popup needs 3");
        for (size_t i = 0; i < 3 && i < list.size(); ++i)
            if (BasicDrag* d = list[i].Get()) homes[i] = d->transform().position();
    }
    kit_.After(0.25f, [this] {
        StartStep1();
        UI_Manager::OnToolUnlocked.Add(this, &Level3::ToolUnlocked);
    });
    StepKit::SetActive(tutorial.Get(), false);
    if (eng::io::Prefs().GetInt(kTutorialKey, 0) == 0) {
        StepKit::SetActive(tutorial.Get(), true);
        if (BasicDrag* s = scraperTool.Get()) s->OnMouseDownEvent.Add(this, &Level3::HideTutorial);
    }
}

void Level3::OnDestroy() { UI_Manager::OnToolUnlocked.Remove(this, &Level3::ToolUnlocked); }

void Level3::HideTutorial() {
    eng::io::Prefs().SetInt(kTutorialKey, 1);
    StepKit::SetActive(tutorial.Get(), false);
    if (BasicDrag* s = scraperTool.Get()) s->OnMouseDownEvent.Remove(this, &Level3::HideTutorial);
}

// ---- Step 1: the scraper knocks the mud pieces off; counted, finish on the release ----

void Level3::StartStep1() {
    lastIndex = -1;
    kit_.After(0.25f, [this] {
        BasicDrag* s = scraperTool.Get();
        if (!s) return;
        kit_.SlideObject(&s->object(), Slide{0, 0, 0.5f, std::nullopt, false}, [this] {
            BasicDrag* tool = scraperTool.Get();
            if (!tool) return;
            kit_.InputOn(tool);
            tool->OnMouseUpEvent.Add(this, &Level3::EnableMudOutline1);
            tool->OnMouseDownEvent.Add(this, &Level3::DisableMudOutline1);
        });
    });
}

void Level3::OnMudPieceCleaned() {
    ++piecesCleaned;
    if (totalMudPieces > 0)
        kit_.SetBar(static_cast<float>(piecesCleaned) / static_cast<float>(totalMudPieces));
    else
        eng::log::Error("numberOfMudPieces is 0, cannot calculate progress!");
    if (piecesCleaned >= totalMudPieces) {
        kit_.SetBar(1);
        kit_.FinishOnRelease(scraperTool.Get(), this, &Level3::Step1Complete);
    }
}

void Level3::PlayMudSfx() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
    auto& rng = eng::Random::Global();
    const int source = rng.Range(0, 4);
    if (mudClean.empty()) return;
    const auto& clip = mudClean[static_cast<size_t>(rng.Range(0, static_cast<int>(mudClean.size())))];
    if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(source, clip, 0);
}

void Level3::DisableMudOutline1() { StepKit::Pulse(AllMudPulse, false); }

void Level3::EnableMudOutline1() {
    StepKit::PulseIfHalfDone(AllMudPulse, piecesCleaned, static_cast<int>(AllMudPulse.size()));
}

void Level3::Step1Complete() {
    if (step1Complete) return;
    step1Complete = true;
    kit_.InputOff(scraperTool.Get());
    SlideAway(scraperTool.Get());
    kit_.After(kNextStep, [this] { StartStep2(); });
    kit_.StepEvent(1);
}

// ---- Steps 2 to 6: one form; the tool arrives 1 s after its step starts ----

void Level3::HookSelection(BasicDrag* tool) {
    if (!tool) return;
    // Added once: the report for slot 0 re-arms the tool already in place, and the teardown takes one off.
    UnhookSelection(tool);
    tool->OnMouseDownEvent.Add(this, &Level3::HideSelection);
    tool->OnMouseUpEvent.Add(this, &Level3::ShowSelection);
}

void Level3::UnhookSelection(BasicDrag* tool) {
    if (!tool) return;
    tool->OnMouseDownEvent.Remove(this, &Level3::HideSelection);
    tool->OnMouseUpEvent.Remove(this, &Level3::ShowSelection);
}

void Level3::PopupBlock(const Slot& s) {
    if (!ToolChoiceEnabled()) return;
    HookSelection((this->*s.tool).Get());
    if (UI_Manager* ui = Hud()) ui->LoadToolSel((this->*s.set).tool_Sprites, static_cast<int>(s.kind));
    canShowSelection(true);
    // A hide still pending from the previous tool's leaving would take this popup away again.
    hideDelayTween.Kill();
    if (UI_Manager* ui = Hud()) ui->ShowToolSelection(true);
}

void Level3::Teardown(const Slot& s) {
    if (!ToolChoiceEnabled()) return;
    canShowSelection(false);
    for (auto& t : (this->*s.set).tool_list) {
        BasicDrag* tool = t.Get();
        if (!tool) continue;
        UnhookSelection(tool);
        if (auto* f = tool->GetComponent<Vorn_CameraFollow>()) f->SetEnabled(false);
    }
}

void Level3::BringIn(const Slot& s, std::function<void()> beforeInput, std::function<void()> afterPopup) {
    BasicDrag* tool = (this->*s.tool).Get();
    if (!tool) {
        eng::log::Error(object().path() + " Level3: step " + std::to_string(s.step) + " has no tool");
        return;
    }
    const Slot* slot = &s;
    kit_.SlideObject(&tool->object(), Slide{0, 0.5f, 0.5f, std::nullopt, false},
                     [this, slot, beforeInput = std::move(beforeInput), afterPopup = std::move(afterPopup)] {
                         kit_.AdvanceHud();
                         if (beforeInput) beforeInput();
                         kit_.InputOn((this->*slot->tool).Get());
                         StepKit::SetEnabled((this->*slot->follow).Get(), true);
                         PopupBlock(*slot);
                         if (afterPopup) afterPopup();
                     });
}

void Level3::StartStep2() {
    lastIndex = -1;
    BringIn(SlotOfStep(2), {}, [this] { StepKit::SetActive(col1.Get(), true); });
}

void Level3::MudLayer1Cleaned() {
    if (step2Complete) return;
    step2Complete = true;
    StepKit::SetEnabled(brushCamFollow.Get(), false);
    kit_.InputOff(brushTool.Get());
    Teardown(SlotOfStep(2));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep3(); });
    kit_.StepEvent(2);
}

void Level3::StartStep3() {
    lastIndex = -1;
    StepKit::SetActive(col1.Get(), false);
    SlideAway(brushTool.Get());
    BringIn(SlotOfStep(3), [this] { kit_.FrameAt(kFoamFraming, kFramingSize); });
}

void Level3::FoamLayerCompleted() {
    if (step3Complete) return;
    step3Complete = true;
    FadeTo(foam_restore, 1, 0.5f);
    FadeTo(foam_restore2, 1, 0.5f);
    StepKit::SetEnabled(foamCamFollow.Get(), false);
    kit_.InputOff(foamTool.Get());
    Teardown(SlotOfStep(3));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { FadeTo(foam_restore, 0, 2); });
    kit_.After(kNextStep, [this] { StartStep4(); });
    kit_.StepEvent(3);
}

void Level3::StartStep4() {
    lastIndex = -1;
    StepKit::SetActive(col2.Get(), true);
    DefaultFraming();
    StepKit::SetActive(foamMix.Get(), true);
    SlideAway(foamTool.Get());
    BringIn(SlotOfStep(4), {});
}

void Level3::FoamMixedCompleted() {
    if (step4Complete) return;
    step4Complete = true;
    StepKit::SetEnabled(foamMixCamFollow.Get(), false);
    FadeTo(foam_restore2, 0, 0.5f);
    FadeTo(foam_restore, 0, 1);
    FadeTo(foam_erase, 1, 0.5f);
    kit_.InputOff(foamMixerTool.Get());
    Teardown(SlotOfStep(4));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep5(); });
    kit_.StepEvent(4);
}

void Level3::StartStep5() {
    lastIndex = -1;
    StepKit::SetActive(col2.Get(), false);
    StepKit::SetActive(ballClean_1.Get(), true);
    StepKit::SetActive(ballClean_2.Get(), true);
    StepKit::SetActive(ballDirty_2.Get(), false);
    StepKit::SetActive(foamMix.Get(), false);
    SlideAway(foamMixerTool.Get());
    BringIn(SlotOfStep(5), [this] { kit_.FrameAt(kShowerFraming, kFramingSize); });
}

void Level3::FoamLayerCleanCompleted() {
    if (step5Complete) return;
    step5Complete = true;
    kit_.InputOff(waterTool.Get());
    StepKit::SetEnabled(waterCamFollow.Get(), false);
    Teardown(SlotOfStep(5));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep6(); });
    kit_.StepEvent(5);
}

void Level3::StartStep6() {
    lastIndex = -1;
    DefaultFraming();
    SlideAway(waterTool.Get(), [this] { HideSelection(); });
    kit_.After(0.5f, [this] {
        BasicDrag* cloth = clothTool.Get();
        if (cloth) {
            kit_.SlideObject(&cloth->object(), Slide{0, 0, 0.5f, std::nullopt, false}, [this] {
                kit_.InputOn(clothTool.Get());
                StepKit::SetEnabled(clothCamFollow.Get(), true);
                canShowSelection(false);
                StepKit::SetActive(col3.Get(), true);
                PopupBlock(SlotOfStep(6));
            });
        }
        kit_.AdvanceHud();
    });
}

void Level3::SineCompleted() {
    if (step6Complete) return;
    step6Complete = true;
    StepKit::SetActive(col3.Get(), false);
    StepKit::SetEnabled(clothCamFollow.Get(), false);
    Teardown(SlotOfStep(6));
    if (eng::SpriteRenderer* fe = foam_erase.Get()) fe->object().SetActive(false);
    BasicDrag* cloth = clothTool.Get();
    SlideAway(cloth);
    kit_.InputOff(cloth);
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { LevelComplete(); });
    kit_.StepEvent(6);
}

// ---- Variant selection: movement B, delayed hide, no camera or contact retarget ----

void Level3::ToolUnlocked(int i) {
    if (i == lastIndex) return;
    UI_Manager* ui = Hud();
    const Slot* s = ui ? SlotOfKind(ui->selectedTool) : nullptr;
    // A pick for a step that is over (the popup stays up after its step) brings no tool back in.
    if (!s || this->*s->done) {
        lastIndex = i;
        return;
    }
    UnlockScratchToolData& set = this->*s->set;
    if (i < 0 || i >= static_cast<int>(set.tool_list.size()) || i >= static_cast<int>((this->*s->homes).size())) {
        eng::log::Error(object().path() + " Level3." + s->setName + ": no variant " + std::to_string(i));
        return;
    }
    MoveToolLogic(this->*s->tool, set.tool_list[static_cast<size_t>(i)].Get(), this->*s->homes, 0, i, lastIndex,
                  &set.scratchManager, &set.tool_tips);
    lastIndex = i;
}

void Level3::MoveToolLogic(eng::Ref<BasicDrag>& currentTool, BasicDrag* newToolScript,
                           const std::vector<eng::Vec3>& allStartPositions, float targetX, int newIndex, int oldIndex,
                           const std::vector<ScratchCardData>* scratchManager,
                           const std::vector<eng::Ref<eng::Object>>* toolTips) {
    if (!newToolScript) {
        eng::log::Error(object().path() + " Level3: variant " + std::to_string(newIndex) + " has no tool");
        return;
    }
    BasicDrag* old = currentTool.Get();
    if (old && old != newToolScript) {
        kit_.InputOff(old);
        const eng::Vec3 home = oldIndex >= 0 && oldIndex < static_cast<int>(allStartPositions.size())
                                   ? allStartPositions[static_cast<size_t>(oldIndex)]
                                   : old->transform().position();
        eng::Ref<BasicDrag> o(old);
        tw::KillTweens(&old->object());
        tw::LocalMoveX(&old->object(), -home.x, kSwapSlide).OnComplete([o, home] {
            if (o) o->transform().SetPosition(home);
        });
        if (auto* f = old->GetComponent<Vorn_CameraFollow>()) f->SetEnabled(false);
    }
    newToolScript->object().SetActive(true);
    eng::Ref<BasicDrag> n(newToolScript);
    kit_.SlideObject(&newToolScript->object(), Slide{targetX, 0, kSwapSlide, std::nullopt, false}, [this, n] {
        BasicDrag* tool = n.Get();
        if (!tool) return;
        HookSelection(tool);
        kit_.InputOn(tool);
        if (auto* f = tool->GetComponent<Vorn_CameraFollow>()) {
            eng::Ref<Vorn_CameraFollow> fr(f);
            kit_.After(0.2f, [fr] {
                if (fr) fr->SetEnabled(true);
            });
        }
    });
    if (scratchManager)
        for (const ScratchCardData& d : *scratchManager) {
            ScratchCardManager* m = d.scratchManager.Get();
            ScratchCard* card = m ? m->Card.Get() : nullptr;
            if (!card) continue;
            if (toolTips && newIndex >= 0 && newIndex < static_cast<int>(toolTips->size()))
                card->ToolTip = (*toolTips)[static_cast<size_t>(newIndex)];
            if (newIndex >= 0 && newIndex < static_cast<int>(d.brushSizes.size()))
                card->BrushScale = d.brushSizes[static_cast<size_t>(newIndex)];
        }
    currentTool = newToolScript;
}

void Level3::HideSelection() {
    hideDelayTween.Kill();
    hideDelayTween = kit_.After(kHideDelay, [] {
        if (UI_Manager* ui = Hud()) ui->ShowToolSelection(false);
    });
}

void Level3::ShowSelection() {
    hideDelayTween.Kill();
    if (canShowSelection())
        if (UI_Manager* ui = Hud()) ui->ShowToolSelection(true);
}

void Level3::Reflect(eng::TypeBuilder<Level3>& t) {
    using L = Level3;
    t.Field("scraperTool", &L::scraperTool, eng::Required)
        .Field("brushTool", &L::brushTool, eng::Required)
        .Field("brushCamFollow", &L::brushCamFollow)
        .Field("foamTool", &L::foamTool, eng::Required)
        .Field("foamCamFollow", &L::foamCamFollow)
        .Field("foamMixerTool", &L::foamMixerTool, eng::Required)
        .Field("foamMixCamFollow", &L::foamMixCamFollow)
        .Field("waterTool", &L::waterTool, eng::Required)
        .Field("waterCamFollow", &L::waterCamFollow)
        .Field("clothTool", &L::clothTool, eng::Required)
        .Field("clothCamFollow", &L::clothCamFollow)
        .Field("foam_restore", &L::foam_restore, eng::Required)
        .Field("foam_restore2", &L::foam_restore2, eng::Required)
        .Field("foam_erase", &L::foam_erase, eng::Required)
        .Field("AllMudPulse", &L::AllMudPulse)
        .Field("mudClean", &L::mudClean, eng::Required)
        .Field("totalMudPieces", &L::totalMudPieces)
        .Field("piecesCleaned", &L::piecesCleaned)
        .Field("ballDirty_2", &L::ballDirty_2, eng::Required)
        .Field("ballClean_1", &L::ballClean_1, eng::Required)
        .Field("ballClean_2", &L::ballClean_2, eng::Required)
        .Field("foamMix", &L::foamMix, eng::Required)
        .Field("col1", &L::col1, eng::Required)
        .Field("col2", &L::col2, eng::Required)
        .Field("col3", &L::col3, eng::Required)
        .Field("tutorial", &L::tutorial, eng::Required)
        .Field("brushUnlock", &L::brushUnlock)
        .Field("foamUnlock", &L::foamUnlock)
        .Field("foamMixUnlock", &L::foamMixUnlock)
        .Field("showerUnlock", &L::showerUnlock)
        .Field("clothUnlock", &L::clothUnlock)
        .Field("def_SPos_brush", &L::def_SPos_brush)
        .Field("def_SPos_Foam", &L::def_SPos_Foam)
        .Field("def_SPos_FoamMix", &L::def_SPos_FoamMix)
        .Field("def_SPos_Shower", &L::def_SPos_Shower)
        .Field("def_SPos_Cloth", &L::def_SPos_Cloth)
        .Field("step1Complete", &L::step1Complete)
        .Field("step2Complete", &L::step2Complete)
        .Field("step3Complete", &L::step3Complete)
        .Field("step4Complete", &L::step4Complete)
        .Field("step5Complete", &L::step5Complete)
        .Field("step6Complete", &L::step6Complete)
        .Field("lastIndex", &L::lastIndex)
        .Field("canShowSelectionVal", &L::canShowSelectionVal)
        .Method("HideTutorial", &L::HideTutorial)
        .Method("StartStep1", &L::StartStep1)
        .Method("OnMudPieceCleaned", &L::OnMudPieceCleaned)
        .Method("PlayMudSfx", &L::PlayMudSfx)
        .Method("DisableMudOutline1", &L::DisableMudOutline1)
        .Method("EnableMudOutline1", &L::EnableMudOutline1)
        .Method("Step1Complete", &L::Step1Complete)
        .Method("StartStep2", &L::StartStep2)
        .Method("MudLayer1Cleaned", &L::MudLayer1Cleaned)
        .Method("StartStep3", &L::StartStep3)
        .Method("FoamLayerCompleted", &L::FoamLayerCompleted)
        .Method("StartStep4", &L::StartStep4)
        .Method("FoamMixedCompleted", &L::FoamMixedCompleted)
        .Method("StartStep5", &L::StartStep5)
        .Method("FoamLayerCleanCompleted", &L::FoamLayerCleanCompleted)
        .Method("StartStep6", &L::StartStep6)
        .Method("SineCompleted", &L::SineCompleted)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
