/*
 * Plays the trophy level in eight steps, each with a tool that can be swapped for a variant. A
 * start method frames the camera, sets the trophy's layers and slides the tool in through
 * StartTool; the done method ends it through EndTool, which schedules the next start by name. Step
 * n uses variant slot n - 1 throughout. Step 2 differs in that it ends by counting mud pieces, not
 * by a single report. The dirt, mud, foam and wet layers are shared between steps, so a change to
 * one step's layers has to be checked against the later ones.
 */
#include "levels/level05/level5.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "shell/audio_controller.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kWholeSize = 3.5f;  // steps 1, 4, 5 and 8 frame the whole trophy closer than MainZoom does

UI_Manager* Hud() { return UI_Manager::instance.Get(); }

// Does nothing when there is no vibration manager.
void StopBuzz() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->StopVibration();
}

void DefaultFraming() {
    if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
}

// The variant slots, one per step, in step order.
enum Slot { kDuster, kScraper, kShower, kBrush4, kBrush1, kFoam, kShower2, kCloth };
}  // namespace

// One home per step (the step tool's), the popup hides at once on a press.
Level5::Level5()
    : kit_(*this, steps::StepStyle::Updated()),
      variants_(*this, steps::VariantStyle{steps::VariantMove::SharedHome, steps::PopupHide::Immediate}) {
    // Stores the addresses of the fields, so values loaded after construction and tools changed by
    // a pick are seen through the slot. The Add calls must follow the Slot order, because Step
    // finds a slot by step number.
    auto add = [](Tools kind, eng::Ref<BasicDrag>* tool, const UnlockScratchToolData* set, const ZoomPos* zoom) {
        steps::VariantSlot v;
        v.kind = kind;
        v.tool = tool;
        v.scratch = set;
        v.zoom = zoom;
        return v;
    };
    steps::VariantSlot duster = add(Tools::duster2, &ToolStepN[1], &dusterUnlock, nullptr);
    duster.particles = &dustCols;
    variants_.Add(std::move(duster));
    steps::VariantSlot scraper = add(Tools::scraper1, &ToolStepN[2], nullptr, nullptr);
    // The scraper's set is of another kind, so it goes into plain while scratch stays null. Its
    // targetX of 1.2 matches the place to which StartStep2 slides the tool; change the two
    // together.
    scraper.plain = &scraperUnlock;
    scraper.targetX = 1.2f;
    scraper.triggers = &AllMudScript;
    variants_.Add(std::move(scraper));
    steps::VariantSlot shower = add(Tools::shower1, &ToolStepN[3], &showerUnlock, &ZoomStepN[3]);
    // Two slots share the kind Tools::shower1, so the kind alone cannot tell them apart.
    // showerIndex decides: 0 means the shower of step 3, and StartStep7 sets it to 1 for the
    // second one.
    shower.current = [this] { return showerIndex == 0; };
    variants_.Add(std::move(shower));
    variants_.Add(add(Tools::brush4, &ToolStepN[4], &brush1Unlock, nullptr));
    variants_.Add(add(Tools::brush1, &ToolStepN[5], &brush2Unlock, nullptr));
    variants_.Add(add(Tools::foam2, &ToolStepN[6], &foamUnlock, &ZoomStepN[6]));
    steps::VariantSlot shower2 = add(Tools::shower1, &ToolStepN[7], &showerUnlock2, &ZoomStepN[7]);
    shower2.current = [this] { return showerIndex != 0; };
    variants_.Add(std::move(shower2));
    variants_.Add(add(Tools::cloth1, &ToolStepN[8], &clothUnlock, nullptr));
    variants_.onReport = [this](int i) { currentToolIndex = i; };
}

// ---- First frame ----

void Level5::OnFirstFrame() {
    // The count that ends step 2 comes from the template; below 1 it would divide by zero on the bar or end
    // the step at the first piece, so the pieces themselves are counted instead.
    mudTotal_ = mudCount;
    if (mudCount < 1) {
        // The lower bound of 1 covers an empty list too: with mudCount 0 and 12 pieces the total
        // becomes 12, and with no pieces it becomes 1, so the division for the bar stays valid.
        mudTotal_ = std::max(1, static_cast<int>(AllMudScript.size()));
        eng::log::Error(object().path() + " Level5: mudCount is " + std::to_string(mudCount) +
                        ", it must be at least 1; counting the " + std::to_string(mudTotal_) + " mud pieces");
    }
    // This check logs and lets the level go on. Three tools with two detect objects would trigger
    // it, as would a set of two tools.
    if (scraperUnlock.tool_list.size() < 3 || scraperUnlock.detect_obj.size() < scraperUnlock.tool_list.size())
        eng::log::Error(object().path() + " Level5: scraperUnlock needs three tools in tool_list and a detect_obj each");
    eng::StartRoutine(this, FirstFrame());
}

eng::Routine Level5::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(WebCols.Get(), false);
    // The handler of the popup's reports goes on here with the homes (no report can come before step 1's
    // popup opens).
    variants_.Subscribe();
    eng::Vec3* homes[] = {&def_SPos_duster, &def_SPos_scraper, &def_SPos_shower, &def_SPos_brush1,
                          &def_SPos_brush2, &def_SPos_foam, &def_SPos_shower2, &def_SPos_cloth};
    // homes[] follows the Slot order, so s = 2 fills def_SPos_shower from slot kShower. This
    // happens before StartStep1, while the tools are still at rest.
    for (int s = 0; s < 8; ++s) *homes[s] = variants_.homes(s)[0];
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// ---- The step form ----

ToolStep Level5::Step(int n) {
    // Built afresh for each call, so the end of a step picks up the tool now in the field, which
    // may be another variant than the one that came in.
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = stepN_follow[n];  // step 2 has none
    // Slots count from 0 and steps from 1: step 3 attaches slot 2, kShower. The step number must
    // stay within 1 to 8.
    variants_.Attach(s, n - 1);
    return s;
}

// Slide-in to local x (step 1 at once, the others after 0.5 s); on arrival input, follow, `arrive`, popup.
void Level5::StartTool(int n, float x, std::function<void()> arrive) {
    ToolStep s = Step(n);
    // Clears the follower in this local copy alone; stepN_follow[6] itself is untouched.
    if (n == 6 && !variants_.gateOpen()) s.follow = {};  // the foam's camera follow only with the choice on
    if (arrive) {
        // The popup handler from Attach is moved out before onArrive is overwritten, then called
        // after `arrive`, so the step's own objects are ready before the choice opens.
        s.onArrive = [arrive = std::move(arrive), popup = std::move(s.onArrive)] {
            arrive();
            popup();
        };
    }
    kit_.StartTool(s, Slide{.x = x, .delay = n == 1 ? 0.0f : 0.5f}, {.advanceHud = n > 1});
}

// Input and follow off, the variant teardown (`teardown` first), out to local x 10 after `exitDelay`, the
// next step by name after 1 s, the step's event.
bool Level5::EndTool(int n, bool& guard, float exitDelay, const char* next, std::function<void()> teardown) {
    ToolStep s = Step(n);
    // The caller's teardown runs while the variant's is still to come, so it can still deal with
    // the tools as the step left them.
    if (teardown) s.onTeardown = [teardown = std::move(teardown), close = std::move(s.onTeardown)] {
        teardown();
        close();
    };
    // A false result tells the caller that the step had already ended, and that its own closing
    // effects should be skipped.
    return kit_.EndTool(guard, s, Slide{.x = 10, .delay = exitDelay, .ease = tw::Ease::InBack}, next);
}

// ---- Step 1: the duster over the cobwebs ----

void Level5::StartStep1() {
    // The erase forms and the wet look belong to steps 5 and 7, which switch them on; until then
    // the plain forms are shown.
    StepKit::SetActive(mudErase.Get(), false);
    StepKit::SetActive(foamErase.Get(), false);
    if (trophyWet) trophyWet->object().SetActive(false);
    kit_.FrameAt(MainZoom.CameraPos, kWholeSize);
    // The web colliders wait for the duster's arrival, so the webs cannot be hit while it is still
    // sliding in.
    StartTool(1, 0, [this] { StepKit::SetActive(WebCols.Get(), true); });
}

void Level5::Step1Done() {
    if (EndTool(1, isStep1Done, 0.5f, "StartStep2")) StepKit::SetActive(WebCols.Get(), false);
}

// ---- Step 2: the scraper knocks the mud pieces off; counted against mudCount ----

void Level5::StartStep2() {
    // The HUD is advanced at the start of the method, so the StartTool call at its end passes
    // advanceHud as false to avoid a second advance.
    kit_.AdvanceHud();
    // Every scraper of the set shows the hint outlines, with or without the popup.
    BasicDrag* scrapers[] = {ToolStepN[2].Get(), nullptr, nullptr};
    // Place 0 is already taken by the step's tool, so the list is read from index 1. Both bounds
    // matter: the array holds three, and the set may hold fewer. Places left null are skipped when
    // hooking.
    for (size_t i = 1; i < 3 && i < scraperUnlock.tool_list.size(); ++i) scrapers[i] = scraperUnlock.tool_list[i].Get();
    for (BasicDrag* s : scrapers)
        if (s) kit_.HookHints(s, this, &Level5::DisableMudOutline, &Level5::EnableMudOutline);
    kit_.Frame(MainZoom);
    ToolStep s = Step(2);
    kit_.StartTool(s, Slide{.x = 1.2f}, {.advanceHud = false});
}

void Level5::OnMudPieceCleaned() {
    ++mudCleaned;
    // The casts keep the division from being done in integers: 3 pieces of 12 give 0.25, where
    // integer division would give 0 until the last piece.
    kit_.SetBar(static_cast<float>(mudCleaned) / static_cast<float>(MudTotal()));
    if (mudCleaned < MudTotal()) return;
    // A piece beyond the total would put the bar above 1, for example 13 / 12, so it is set to
    // exactly 1 here.
    kit_.SetBar(1);
    // Closes the choice first, so the scraper cannot be swapped between the last piece and the
    // release that ends the step.
    canShowSelection(false);
    // The scraper in hand: the field follows every pick, even one whose report for slot 0 never came.
    kit_.FinishOnRelease(ToolStepN[2].Get(), this, &Level5::Step2Done);
}

void Level5::PlayMudSfx() { StepKit::PlayHitSfx(mudSfx); }

void Level5::DisableMudOutline() { StepKit::Pulse(AllMudPulse, false); }

void Level5::EnableMudOutline() {
    // The total passed is the number of outlines, which is a separate count from MudTotal(), the
    // one that ends the step.
    StepKit::PulseIfHalfDone(AllMudPulse, mudCleaned, static_cast<int>(AllMudPulse.size()));
}

void Level5::Step2Done() {
    // Tested here because the camera reset comes before EndTool looks at the flag.
    if (isStep2Done) return;
    DefaultFraming();
    EndTool(2, isStep2Done, 0, "StartStep3", [this] {
        // Gathers the scraper in hand and the whole set, since the hints were hooked on several
        // tools and the one in hand may have changed since. Handlers left on would go on toggling
        // the outlines after the step.
        std::vector<BasicDrag*> scrapers{ToolStepN[2].Get()};
        for (auto& t : scraperUnlock.tool_list) scrapers.push_back(t.Get());
        for (BasicDrag* s : scrapers) {
            if (!s) continue;
            kit_.UnhookHints(s, this, &Level5::DisableMudOutline, &Level5::EnableMudOutline);
            // The release binding was made on the scraper held at the end; removing it from the
            // whole list means not having to know which one that was.
            s->OnMouseUpEvent.Remove(eng::HandlerKey::Of(this, &Level5::Step2Done));
        }
    });
}

// ---- Steps 3 to 8 ----

void Level5::StartStep3() {
    kit_.Frame(ZoomStepN[3]);
    StartTool(3, 0);
}

void Level5::Step3Done() {
    // The popup is hidden before EndTool runs, so the flag has to be checked first.
    if (isStep3Done) return;
    if (UI_Manager* ui = Hud()) ui->ShowToolSelection(false);
    if (EndTool(3, isStep3Done, 0, "StartStep4")) StopBuzz();
}

void Level5::StartStep4() {
    kit_.FrameAt(MainZoom.CameraPos, kWholeSize);
    // The water on the floor fades in here and stays through steps 5 to 7, until StartStep8 fades
    // it out.
    StepKit::Fade(waterFlooor, 1, 1);
    StartTool(4, 0);
}

void Level5::Step4Done() {
    if (!EndTool(4, isStep4Done, 0, "StartStep5")) return;
    // The two dirt layers cross over in 1 s: the first goes to 0 while the second comes up to 1.
    // StartStep7 later takes both to 0.
    StepKit::Fade(trophyDirt1, 0, 1);
    StepKit::Fade(trophyDirt2, 1, 1);
}

void Level5::StartStep5() {
    kit_.FrameAt(MainZoom.CameraPos, kWholeSize);
    // The mud changes from its restore form to its erase form in one go, so that one of the two is
    // showing at all times.
    StepKit::SetActive(mudErase.Get(), true);
    StepKit::SetActive(mudRestore.Get(), false);
    StartTool(5, 0, [this] { StepKit::SetActive(step5Col.Get(), true); });
}

void Level5::Step5Done() {
    // Needed before the collider is switched off, since that happens ahead of EndTool's own check.
    if (isStep5Done) return;
    StepKit::SetActive(step5Col.Get(), false);
    EndTool(5, isStep5Done, 0.5f, "StartStep6");
}

void Level5::StartStep6() {
    kit_.Frame(ZoomStepN[6]);
    StartTool(6, 0);
}

void Level5::Step6Done() {
    // The vibration is stopped only by the call that ended the step, so a late report cannot cut
    // off one that the next step has begun.
    if (EndTool(6, isStep6Done, 0, "StartStep7")) StopBuzz();
}

void Level5::StartStep7() {
    // Must come before StartTool, whose call to Attach and the later popup concern the second
    // shower; with 0 still set, slot kShower would count as current.
    showerIndex = 1;
    kit_.Frame(ZoomStepN[7]);
    StepKit::Fade(trophyDirt1, 0, 1);
    StepKit::Fade(trophyDirt2, 0, 1);
    // The erase form of the foam takes over once it is fully shown.
    eng::SpriteRenderer* fe = foamErase ? foamErase->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (fe) {
        // The fade is so short that it looks instant; it serves to run the swap from its
        // completion callback, after the alpha has reached 1.
        StepKit::Fade(eng::Ref<eng::SpriteRenderer>(fe), 1, 0.0001f).OnComplete([this] {
            StepKit::SetActive(foamErase.Get(), true);
            StepKit::SetActive(foamRestore.Get(), false);
        });
    } else {
        // Without a sprite renderer there is nothing to fade and no callback would come, so the
        // swap is done directly.
        StepKit::SetActive(foamErase.Get(), true);
        StepKit::SetActive(foamRestore.Get(), false);
    }
    if (trophyWet) trophyWet->object().SetActive(true);
    StartTool(7, 0);
}

void Level5::Step7Done() {
    if (isStep7Done) return;
    if (UI_Manager* ui = Hud()) ui->ShowToolSelection(false);
    if (EndTool(7, isStep7Done, 0.5f, "StartStep8")) StopBuzz();
}

void Level5::StartStep8() {
    kit_.FrameAt(MainZoom.CameraPos, kWholeSize);
    StepKit::Fade(waterFlooor, 0, 1);
    StartTool(8, 0);
}

void Level5::Step8Done() {
    // The null name ends the chain. What follows runs once: the stars, the camera reset and the
    // level's completion after 1 s.
    if (!EndTool(8, isStep8Done, 0.5f, nullptr)) return;
    if (eng::ParticleSystem* p = stars.Get()) {
        // The object is activated before Play, because a particle system on an inactive object
        // would not be seen.
        p->object().SetActive(true);
        p->Play();
    }
    DefaultFraming();
    kit_.ScheduleLevelComplete(1);
}

// ---- Variant selection ----

void Level5::ToolUnlocked(int i) { variants_.ToolUnlocked(i); }

void Level5::Reflect(eng::TypeBuilder<Level5>& t) {
    using L = Level5;
    // Step 2 has no follower and is left out of that family, and ZoomStep exists for 3, 6 and 7
    // because the other steps frame with MainZoom. The start methods are listed by name because
    // EndTool schedules them that way, so a new step needs its entry here too.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Field(ENG_FIELD(L, WebCols), eng::Required)
        .Field(ENG_FIELD(L, dustCols))
        .Family("step%d_follow", &L::stepN_follow, eng::Required, {1, 3, 4, 5, 6, 7, 8})
        .Field(ENG_FIELD(L, mudCount))
        .Field(ENG_FIELD(L, mudCleaned))
        .Field(ENG_FIELD(L, mudSfx), eng::Required)
        .Field(ENG_FIELD(L, AllMudPulse))
        .Field(ENG_FIELD(L, AllMudScript), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {3, 6, 7})
        .Field(ENG_FIELD(L, mudRestore), eng::Required)
        .Field(ENG_FIELD(L, mudErase), eng::Required)
        .Field(ENG_FIELD(L, trophyDirt1), eng::Required)
        .Field(ENG_FIELD(L, trophyDirt2), eng::Required)
        .Field(ENG_FIELD(L, step5Col), eng::Required)
        .Field(ENG_FIELD(L, foamRestore), eng::Required)
        .Field(ENG_FIELD(L, foamErase), eng::Required)
        .Field(ENG_FIELD(L, trophyWet), eng::Required)
        .Field(ENG_FIELD(L, waterFlooor), eng::Required)
        .Field(ENG_FIELD(L, stars), eng::Required)
        .Field(ENG_FIELD(L, showerIndex))
        .Field(ENG_FIELD(L, dusterUnlock))
        .Field(ENG_FIELD(L, def_SPos_duster))
        .Field(ENG_FIELD(L, scraperUnlock))
        .Field(ENG_FIELD(L, def_SPos_scraper))
        .Field(ENG_FIELD(L, showerUnlock))
        .Field(ENG_FIELD(L, def_SPos_shower))
        .Field(ENG_FIELD(L, brush1Unlock))
        .Field(ENG_FIELD(L, def_SPos_brush1))
        .Field(ENG_FIELD(L, brush2Unlock))
        .Field(ENG_FIELD(L, def_SPos_brush2))
        .Field(ENG_FIELD(L, foamUnlock))
        .Field(ENG_FIELD(L, def_SPos_foam))
        .Field(ENG_FIELD(L, showerUnlock2))
        .Field(ENG_FIELD(L, def_SPos_shower2))
        .Field(ENG_FIELD(L, clothUnlock))
        .Field(ENG_FIELD(L, def_SPos_cloth))
        .Field(ENG_FIELD(L, currentToolIndex))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("OnMudPieceCleaned", &L::OnMudPieceCleaned)
        .Method("PlayMudSfx", &L::PlayMudSfx)
        .Method("DisableMudOutline", &L::DisableMudOutline)
        .Method("EnableMudOutline", &L::EnableMudOutline)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
