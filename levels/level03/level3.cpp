/*
 * Runs the level as a chain of six steps, each made of a start method that brings a tool in and a
 * completion handler that ends its use. Every completion handler sets its flag first, so a second
 * call does nothing, then fills or leaves the bar full, reports the step and schedules what
 * follows after kNextStep. Steps 2 to 6 share the Slots table: the constructor builds the variant
 * sets from it, and BringIn finds the tool, follow and popup there. Delayed and slide callbacks
 * read the tool fields again when they run, because a variant swap can change them.
 */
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
const eng::Vec3 kFoamFraming{0, 0, -10};
const eng::Vec3 kShowerFraming{0.2f, -0.35f, -10};
constexpr float kFramingSize = 5;

// Undoes the close framing of steps 3 and 5, so it is called as steps 4 and 6 start.
void DefaultFraming() {
    if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
}
}  // namespace

// Movement B (each variant has its own home), delayed hide, no camera or contact retarget on a swap.
Level3::Level3() : kit_(*this, steps::StepStyle::Updated()), variants_(*this) {
    totalMudPieces = 15;
    // Each variant slot keeps the addresses of this level's own fields, so the level must not move
    // in memory while variants_ is in use. Slots are added in table order, which is what makes
    // VariantOf's step - 2 the right index.
    for (const Slot& s : Slots()) {
        steps::VariantSlot v;
        v.kind = s.kind;
        v.tool = &(this->*s.tool);
        v.scratch = &(this->*s.set);
        v.targetX = 0;
        // The popup stays up after its step: a pick then brings no tool back in.
        v.current = [this, done = s.done] { return !(this->*done); };
        variants_.Add(std::move(v));
    }
}

const std::vector<Level3::Slot>& Level3::Slots() {
    using L = Level3;
    // The row order is part of the contract: SlotOfStep and VariantOf both use step - 2, so step 2
    // is row 0 and step 6 is row 4. The table is static because BringIn's slide callback holds a
    // reference to a row after BringIn has returned.
    static const std::vector<Slot> slots = {
        {2, &L::brushTool, &L::brushCamFollow, &L::brushUnlock, &L::def_SPos_brush, Tools::brush1, &L::step2Complete},
        {3, &L::foamTool, &L::foamCamFollow, &L::foamUnlock, &L::def_SPos_Foam, Tools::foam1, &L::step3Complete},
        {4, &L::foamMixerTool, &L::foamMixCamFollow, &L::foamMixUnlock, &L::def_SPos_FoamMix, Tools::brush2,
         &L::step4Complete},
        {5, &L::waterTool, &L::waterCamFollow, &L::showerUnlock, &L::def_SPos_Shower, Tools::shower1, &L::step5Complete},
        {6, &L::clothTool, &L::clothCamFollow, &L::clothUnlock, &L::def_SPos_Cloth, Tools::cloth1, &L::step6Complete},
    };
    return slots;
}

void Level3::FadeTo(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration) const {
    StepKit::Fade(sr, alpha, duration);
}

// Works on the tool it was given, even if the level's field changes to another variant during the
// slide. The Ref lets the callback skip a tool destroyed meanwhile, and `then` still runs; with a
// null tool nothing runs, `then` included.
void Level3::SlideAway(BasicDrag* tool, std::function<void()> then) {
    if (!tool) return;
    eng::Ref<BasicDrag> t(tool);
    kit_.SlideObject(&tool->object(), Slide{.x = -10, .delay = 0}, [t, then = std::move(then)] {
        if (t) t->object().SetActive(false);
        if (then) then();
    });
}

// ---- First frame ----

void Level3::OnFirstFrame() {
    kit_.StartLevel(std::nullopt);
    // Together with the 0.25 s wait inside StartStep1, the scraper starts to move 0.5 s after the
    // first frame.
    kit_.After(0.25f, [this] {
        StartStep1();
        // Also where the template placed each set's three tools: a swapped-out tool goes back there.
        variants_.Subscribe();
        for (const Slot& s : Slots()) {
            const auto& h = variants_.homes(VariantOf(s.step));
            this->*s.homes = {h.begin(), h.end()};
        }
    });
    StepKit::SetActive(tutorial.Get(), false);
    // A key that was never written reads as 0, so the hint shows until HideTutorial stores 1.
    if (eng::io::Prefs().GetInt(kTutorialKey, 0) == 0) {
        StepKit::SetActive(tutorial.Get(), true);
        if (BasicDrag* s = scraperTool.Get()) s->OnMouseDownEvent.Add(this, &Level3::HideTutorial);
    }
}

void Level3::HideTutorial() {
    eng::io::Prefs().SetInt(kTutorialKey, 1);
    StepKit::SetActive(tutorial.Get(), false);
    // Unhooked after the first press, so later presses on the scraper don't write the preference
    // again.
    if (BasicDrag* s = scraperTool.Get()) s->OnMouseDownEvent.Remove(this, &Level3::HideTutorial);
}

// ---- Step 1: the scraper knocks the mud pieces off; counted, finish on the release ----

void Level3::StartStep1() {
    variants_.lastIndex = -1;
    kit_.After(0.25f, [this] {
        BasicDrag* s = scraperTool.Get();
        if (!s) return;
        kit_.SlideObject(&s->object(), Slide{.x = 0, .delay = 0}, [this] {
            BasicDrag* tool = scraperTool.Get();
            if (!tool) return;
            // Input and the outline handlers wait for the end of the slide, so the scraper can't
            // be used on its way in. From then on a press stops the mud outlines, and a release
            // may bring them back.
            kit_.InputOn(tool);
            tool->OnMouseUpEvent.Add(this, &Level3::EnableMudOutline1);
            tool->OnMouseDownEvent.Add(this, &Level3::DisableMudOutline1);
        });
    });
}

void Level3::OnMudPieceCleaned() {
    ++piecesCleaned;
    // With 15 pieces, the sixth sets the bar to 6 / 15 = 0.4. A total of 0 only skips the
    // division: the check below still holds, so the step can end at the next release.
    if (totalMudPieces > 0)
        kit_.SetBar(static_cast<float>(piecesCleaned) / static_cast<float>(totalMudPieces));
    else
        eng::log::Error("numberOfMudPieces is 0, cannot calculate progress!");
    if (piecesCleaned >= totalMudPieces) {
        // Also brings the bar back to full when the count passes the total, as 16 / 15 would
        // overshoot. Such a call arms the finish again, and the flag in Step1Complete stops a
        // second run.
        kit_.SetBar(1);
        kit_.FinishOnRelease(scraperTool.Get(), this, &Level3::Step1Complete);
    }
}

void Level3::PlayMudSfx() { StepKit::PlayHitSfx(mudClean); }

void Level3::DisableMudOutline1() { StepKit::Pulse(AllMudPulse, false); }

void Level3::EnableMudOutline1() {
    // The total passed here is the number of outlines, not totalMudPieces, so the two need to be
    // kept in step when pieces are added or removed.
    StepKit::PulseIfHalfDone(AllMudPulse, piecesCleaned, static_cast<int>(AllMudPulse.size()));
}

void Level3::Step1Complete() {
    if (step1Complete) return;
    step1Complete = true;
    kit_.InputOff(scraperTool.Get());
    // The scraper leaves as soon as its step ends. The tools of steps 2 to 5 stay in place with
    // input off until the next step's start method slides them away.
    SlideAway(scraperTool.Get());
    kit_.After(kNextStep, [this] { StartStep2(); });
    kit_.StepEvent(1);
}

// ---- Steps 2 to 6: one form; the tool arrives 1 s after its step starts ----

void Level3::BringIn(int step, std::function<void()> beforeInput, std::function<void()> afterPopup) {
    // A missing tool is logged and ends the call, so neither callback runs, the HUD doesn't
    // advance and the popup isn't opened.
    const Slot& s = SlotOfStep(step);
    BasicDrag* tool = (this->*s.tool).Get();
    if (!tool) {
        eng::log::Error(object().path() + " Level3: step " + std::to_string(step) + " has no tool");
        return;
    }
    kit_.SlideObject(&tool->object(), Slide{.x = 0},
                     [this, &s, beforeInput = std::move(beforeInput), afterPopup = std::move(afterPopup)] {
                         kit_.AdvanceHud();
                         if (beforeInput) beforeInput();
                         // Read through the slot again rather than from `tool`, so input goes to
                         // the variant the field holds on arrival.
                         kit_.InputOn((this->*s.tool).Get());
                         StepKit::SetEnabled((this->*s.follow).Get(), true);
                         variants_.Open(VariantOf(s.step));
                         if (afterPopup) afterPopup();
                     });
}

void Level3::StartStep2() {
    // variants_ serves all five tool sets, so each step start resets lastIndex and no choice
    // carries over from the set before.
    variants_.lastIndex = -1;
    // col1 is switched on only once the brush has arrived and its popup is open; StartStep3
    // switches it off.
    BringIn(2, {}, [this] { StepKit::SetActive(col1.Get(), true); });
}

void Level3::MudLayer1Cleaned() {
    if (step2Complete) return;
    // Besides blocking a second call, this flag is what the slot's `current` reads, so the brush
    // set stops being current at this point.
    step2Complete = true;
    StepKit::SetEnabled(brushCamFollow.Get(), false);
    kit_.InputOff(brushTool.Get());
    variants_.Close(VariantOf(2));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep3(); });
    kit_.StepEvent(2);
}

void Level3::StartStep3() {
    variants_.lastIndex = -1;
    StepKit::SetActive(col1.Get(), false);
    // The brush takes 0.5 s to leave and the foam tool waits 0.5 s before it moves, so the two
    // don't cross. The close framing is asked for on arrival, about 1 s after this call.
    SlideAway(brushTool.Get());
    BringIn(3, [this] { kit_.FrameAt(kFoamFraming, kFramingSize); });
}

void Level3::FoamLayerCompleted() {
    if (step3Complete) return;
    step3Complete = true;
    FadeTo(foam_restore, 1, 0.5f);
    FadeTo(foam_restore2, 1, 0.5f);
    StepKit::SetEnabled(foamCamFollow.Get(), false);
    kit_.InputOff(foamTool.Get());
    variants_.Close(VariantOf(3));
    kit_.SetBar(1);
    // The fade-in above also takes 0.5 s, so foam_restore turns back just as it reaches full
    // alpha. foam_restore2 stays up through step 4 and is faded out in FoamMixedCompleted.
    kit_.After(kNextStep, [this] { FadeTo(foam_restore, 0, 2); });
    kit_.After(kNextStep, [this] { StartStep4(); });
    kit_.StepEvent(3);
}

void Level3::StartStep4() {
    variants_.lastIndex = -1;
    // col2 and foamMix go on before the mixer arrives, unlike col1 in step 2; StartStep5 switches
    // both off.
    StepKit::SetActive(col2.Get(), true);
    DefaultFraming();
    StepKit::SetActive(foamMix.Get(), true);
    SlideAway(foamTool.Get());
    BringIn(4, {});
}

void Level3::FoamMixedCompleted() {
    if (step4Complete) return;
    step4Complete = true;
    StepKit::SetEnabled(foamMixCamFollow.Get(), false);
    FadeTo(foam_restore2, 0, 0.5f);
    // The 2 s fade from step 3 may still be running: it ends 2.5 s after that step, while the
    // mixer arrives at about 1.5 s, so finishing within its first second overlaps it. Both fades
    // head for 0.
    FadeTo(foam_restore, 0, 1);
    // Fades in over the same 0.5 s in which foam_restore2 fades out, so one foam look replaces the
    // other without a gap.
    FadeTo(foam_erase, 1, 0.5f);
    kit_.InputOff(foamMixerTool.Get());
    variants_.Close(VariantOf(4));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep5(); });
    kit_.StepEvent(4);
}

void Level3::StartStep5() {
    variants_.lastIndex = -1;
    StepKit::SetActive(col2.Get(), false);
    // The ball objects are swapped kNextStep after step 4 ends, just as foam_erase finishes its
    // 0.5 s fade-in. With a shorter kNextStep the swap would fall inside that fade.
    StepKit::SetActive(ballClean_1.Get(), true);
    StepKit::SetActive(ballClean_2.Get(), true);
    StepKit::SetActive(ballDirty_2.Get(), false);
    StepKit::SetActive(foamMix.Get(), false);
    SlideAway(foamMixerTool.Get());
    BringIn(5, [this] { kit_.FrameAt(kShowerFraming, kFramingSize); });
}

void Level3::FoamLayerCleanCompleted() {
    if (step5Complete) return;
    step5Complete = true;
    kit_.InputOff(waterTool.Get());
    StepKit::SetEnabled(waterCamFollow.Get(), false);
    variants_.Close(VariantOf(5));
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { StartStep6(); });
    kit_.StepEvent(5);
}

void Level3::StartStep6() {
    variants_.lastIndex = -1;
    DefaultFraming();
    // The popup of step 5 is hidden only when the shower has slid out, after 0.5 s. The cloth
    // arrives about 0.5 s later, so this hide comes before step 6 opens its own set.
    SlideAway(waterTool.Get(), [this] { HideSelection(); });
    // Step 6 doesn't use BringIn: the HUD advances when the cloth starts to move, not when it
    // arrives, and does so even if there is no cloth.
    kit_.After(0.5f, [this] {
        BasicDrag* cloth = clothTool.Get();
        if (cloth) {
            kit_.SlideObject(&cloth->object(), Slide{.x = 0, .delay = 0}, [this] {
                kit_.InputOn(clothTool.Get());
                StepKit::SetEnabled(clothCamFollow.Get(), true);
                // Cleared before Open, so the cloth set doesn't start with the selection state
                // left by the shower's.
                canShowSelection(false);
                StepKit::SetActive(col3.Get(), true);
                variants_.Open(VariantOf(6));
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
    variants_.Close(VariantOf(6));
    if (eng::SpriteRenderer* fe = foam_erase.Get()) fe->object().SetActive(false);
    BasicDrag* cloth = clothTool.Get();
    // No later step start will remove the cloth, so it is sent away here; its 0.5 s slide matches
    // the wait before LevelComplete.
    SlideAway(cloth);
    kit_.InputOff(cloth);
    kit_.SetBar(1);
    kit_.After(kNextStep, [this] { LevelComplete(); });
    kit_.StepEvent(6);
}

void Level3::Reflect(eng::TypeBuilder<Level3>& t) {
    using L = Level3;
    // The camera follows aren't marked Required, unlike the tools. Level3 itself calls neither
    // OnMudPieceCleaned nor the handlers that end steps 2 to 6; they are offered by the names
    // below, so changing a string cuts off whatever binds to it.
    t.Field(ENG_FIELD(L, scraperTool), eng::Required)
        .Field(ENG_FIELD(L, brushTool), eng::Required)
        .Field(ENG_FIELD(L, brushCamFollow))
        .Field(ENG_FIELD(L, foamTool), eng::Required)
        .Field(ENG_FIELD(L, foamCamFollow))
        .Field(ENG_FIELD(L, foamMixerTool), eng::Required)
        .Field(ENG_FIELD(L, foamMixCamFollow))
        .Field(ENG_FIELD(L, waterTool), eng::Required)
        .Field(ENG_FIELD(L, waterCamFollow))
        .Field(ENG_FIELD(L, clothTool), eng::Required)
        .Field(ENG_FIELD(L, clothCamFollow))
        .Field(ENG_FIELD(L, foam_restore), eng::Required)
        .Field(ENG_FIELD(L, foam_restore2), eng::Required)
        .Field(ENG_FIELD(L, foam_erase), eng::Required)
        .Field(ENG_FIELD(L, AllMudPulse))
        .Field(ENG_FIELD(L, mudClean), eng::Required)
        .Field(ENG_FIELD(L, totalMudPieces))
        .Field(ENG_FIELD(L, piecesCleaned))
        .Field(ENG_FIELD(L, ballDirty_2), eng::Required)
        .Field(ENG_FIELD(L, ballClean_1), eng::Required)
        .Field(ENG_FIELD(L, ballClean_2), eng::Required)
        .Field(ENG_FIELD(L, foamMix), eng::Required)
        .Field(ENG_FIELD(L, col1), eng::Required)
        .Field(ENG_FIELD(L, col2), eng::Required)
        .Field(ENG_FIELD(L, col3), eng::Required)
        .Field(ENG_FIELD(L, tutorial), eng::Required)
        .Field(ENG_FIELD(L, brushUnlock))
        .Field(ENG_FIELD(L, foamUnlock))
        .Field(ENG_FIELD(L, foamMixUnlock))
        .Field(ENG_FIELD(L, showerUnlock))
        .Field(ENG_FIELD(L, clothUnlock))
        .Field(ENG_FIELD(L, def_SPos_brush))
        .Field(ENG_FIELD(L, def_SPos_Foam))
        .Field(ENG_FIELD(L, def_SPos_FoamMix))
        .Field(ENG_FIELD(L, def_SPos_Shower))
        .Field(ENG_FIELD(L, def_SPos_Cloth))
        .Field(ENG_FIELD(L, step1Complete))
        .Field(ENG_FIELD(L, step2Complete))
        .Field(ENG_FIELD(L, step3Complete))
        .Field(ENG_FIELD(L, step4Complete))
        .Field(ENG_FIELD(L, step5Complete))
        .Field(ENG_FIELD(L, step6Complete))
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
