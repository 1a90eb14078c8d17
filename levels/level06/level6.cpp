#include "levels/level06/level6.h"

#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::StepKit;
using steps::ToolStep;

// Each variant has its own home, the popup hides 0.55 s into a press; input by hand on the tool.
Level6::Level6()
    : kit_(*this, steps::StepStyle::ByHand()),
      variants_(*this, steps::VariantStyle{steps::VariantMove::PerSlot, steps::PopupHide::Delayed}) {
    struct Row {
        Tools kind;
        eng::Ref<BasicDrag>* tool;
        const UnlockScratchToolData* set;
        const ZoomPos* zoom;
        std::vector<eng::Ref<PlayParticlesOnCollision>>* particles;
    };
    const Row rows[] = {
        {Tools::duster1, &ToolStepN[2], &brushUnlock, &ZoomStepN[2], nullptr},
        {Tools::brush3, &ToolStepN[3], &brushUnlock2, &ZoomStepN[3], &dirtColList},
        {Tools::shower2, &ToolStepN[4], &showerUnlock2, &ZoomStepN[4], nullptr},
        {Tools::foam2, &ToolStepN[6], &foamUnlock, &ZoomStepN[6], nullptr},
        {Tools::brush7, &ToolStepN[7], &foamMixUnlock, &ZoomStepN[7], &foam2ColList},
        {Tools::shower1, &ToolStepN[8], &showerUnlock, &ZoomStepN[8], nullptr},
        {Tools::sponge1, &ToolStepN[9], &spongeUnlock, &ZoomStepN[9], nullptr},
    };
    steps::VariantSlot scraper;
    scraper.kind = Tools::scraper1;
    scraper.tool = &ToolStepN[1];
    scraper.plain = &scraperUnlock;
    scraper.zoom = &ZoomStepN[1];
    variants_.Add(std::move(scraper));
    for (const Row& r : rows) {
        steps::VariantSlot v;
        v.kind = r.kind;
        v.tool = r.tool;
        v.scratch = r.set;
        v.zoom = r.zoom;
        v.particles = r.particles;
        v.passStatus = r.kind == Tools::shower2;
        variants_.Add(std::move(v));
    }
}

// ---- First frame ----

void Level6::OnFirstFrame() {
    // The pieces of AllCols are step 1's total. The loader has named a list without any (or an entry it could
    // not resolve); such a piece is never reported, so only the pieces there count, and with none the step
    // ends at the scraper's first release instead of stalling (and dividing the bar by zero).
    mudTotal_ = 0;
    for (auto& c : AllCols)
        if (c) ++mudTotal_;
    eng::StartRoutine(this, FirstFrame());
}

eng::Routine Level6::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(AllCols, false);
    for (eng::Object* o : {ChunkCols.Get(), DirtCols.Get(), DirtCols2.Get(), FoamCols.Get(), FoamCols2.Get(),
                           ShowerCols.Get(), WipeCols.Get()})
        StepKit::SetActive(o, false);
    variants_.StorePositions();
    std::vector<eng::Vec3>* homes[] = {&def_SPos_Scraper, &def_SPos_brush, &def_SPos_brush2, &def_SPos_shower2,
                                       &def_SPos_foam,    &def_SPos_foamMix, &def_SPos_shower, &def_SPos_sponge};
    for (int s = 0; s < 8; ++s) {
        const auto& h = variants_.homes(s);
        homes[s]->assign(h.begin(), h.end());
    }
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
}

// ---- The step form ----

ToolStep Level6::Step(int n) {
    using L = Level6;
    // The fields' numbers skip 5: step n is field number kFieldOf[n - 1].
    static constexpr int kFieldOf[] = {1, 2, 3, 4, 6, 7, 8, 9};
    static eng::Ref<eng::Object> L::*const cols[] = {nullptr,     &L::ChunkCols,  &L::DirtCols,   &L::DirtCols2,
                                                     &L::FoamCols, &L::FoamCols2, &L::ShowerCols, &L::WipeCols};
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[kFieldOf[n - 1]];
    s.follow = ToolStepNCameraFollow[kFieldOf[n - 1]];
    if (cols[n - 1]) s.col = this->*cols[n - 1];
    return s;
}

// The HUD advance (from step 2), the framing the step table gives (or none), the tool to local x 0 after 0.5 s;
// on arrival input, follow, collider object, then the popup.
void Level6::StartTool(int n, const ZoomPos* zoom) {
    ToolStep s = Step(n);
    if (zoom) s.zoom = *zoom;
    variants_.Attach(s, n - 1);
    kit_.StartTool(s, steps::In(0, 0.5f), {.advanceHud = n > 1});
}

bool Level6::EndTool(int n, bool& guard, const ZoomPos& zoom, const char* next, std::function<void()> teardown) {
    ToolStep s = Step(n);
    s.zoom = zoom;
    s.onTeardown = std::move(teardown);
    variants_.Attach(s, n - 1);
    return kit_.EndTool(guard, s, next, {.reframe = true});
}

// ---- Step 1: the scraper knocks the mud pieces off; the count ends the step at a release ----

std::vector<BasicDrag*> Level6::Scrapers() const {
    std::vector<BasicDrag*> out{ToolStepN[1].Get()};
    for (size_t i = 1; i < 3 && i < scraperUnlock.tool_list.size(); ++i) out.push_back(scraperUnlock.tool_list[i].Get());
    return out;
}

void Level6::StartStep1() {
    ToolStep s = Step(1);
    s.zoom = ZoomStepN[1];
    s.pieces = AllCols;
    // Before the popup, with or without it: the outline hint on every scraper the step may use.
    s.onArrive = [this] {
        for (BasicDrag* t : Scrapers())
            if (t) kit_.HookHints(t, this, &Level6::DisableMudOutline, &Level6::EnableMudOutline);
        if (mudTotal_ < 1) CountComplete();
    };
    variants_.Attach(s, 0);
    kit_.StartTool(s, steps::In(0, 0.5f), {.advanceHud = false});
}

void Level6::MudRemovedStep1() {
    if (kit_.CountPiece(currentMud, mudTotal_, isStep1Done)) CountComplete();
}

// The last piece: the bar full, no popup brought back by the finishing release, the end at that release of
// the scraper in hand (the variant choice keeps ToolStep1 on it).
void Level6::CountComplete() {
    isStep1Done = true;
    kit_.SetBar(1);
    canShowSelection(false);
    kit_.FinishAtRelease(ToolStepN[1].Get(), this, &Level6::Step1Done);
}

void Level6::DisableMudOutline() { StepKit::Pulse(AllMudPulse, false); }

void Level6::EnableMudOutline() {
    StepKit::PulseIfHalfDone(AllMudPulse, currentMud, static_cast<int>(AllCols.size()));
}

void Level6::Step1Done() {
    EndTool(1, step1Ended_, ZoomStepN[1], "StartStep2", [this] {
        std::vector<BasicDrag*> all{ToolStepN[1].Get()};
        for (auto& t : scraperUnlock.tool_list) all.push_back(t.Get());
        for (BasicDrag* t : all)
            if (t) kit_.UnhookHints(t, this, &Level6::DisableMudOutline, &Level6::EnableMudOutline);
    });
}

// ---- Steps 2 to 8: each ends through its tools' cleaning progress ----

void Level6::StartStep2() { StartTool(2, &ZoomStepN[2]); }
void Level6::Step2Done() { EndTool(2, isStep2Done, ZoomStepN[2], "StartStep3"); }

void Level6::StartStep3() { StartTool(3, &ZoomStepN[3]); }
void Level6::Step3Done() { EndTool(3, isStep3Done, ZoomStepN[4], "StartStep4"); }

// Steps 4, 6, 7 and 8 move no camera at their start: the previous step's end framed them.
void Level6::StartStep4() { StartTool(4, nullptr); }
void Level6::Step4Done() { EndTool(4, isStep4Done, ZoomStepN[4], "StartStep5"); }

void Level6::StartStep5() { StartTool(5, &ZoomStepN[6]); }
void Level6::Step5Done() { EndTool(5, isStep5Done, ZoomStepN[7], "StartStep6"); }

void Level6::StartStep6() { StartTool(6, nullptr); }
void Level6::Step6Done() { EndTool(6, isStep6Done, ZoomStepN[8], "StartStep7"); }

void Level6::StartStep7() { StartTool(7, nullptr); }
void Level6::Step7Done() { EndTool(7, isStep7Done, ZoomStepN[9], "StartStep8"); }

void Level6::StartStep8() { StartTool(8, nullptr); }

void Level6::Step8Done() {
    if (!EndTool(8, isStep8Done, MainZoom, nullptr)) return;
    if (!variants_.gateOpen()) canShowSelection(false);
    kit_.ScheduleLevelComplete(1);
}

void Level6::Reflect(eng::TypeBuilder<Level6>& t) {
    using L = Level6;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 4, 6, 7, 8, 9})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 3, 4, 6, 7, 8, 9})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {1, 2, 3, 4, 6, 7, 8, 9})
        .Field(ENG_FIELD(L, AllCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllMudPulse))
        .Field(ENG_FIELD(L, currentMud))
        .Field(ENG_FIELD(L, ChunkCols), eng::Required)
        .Field(ENG_FIELD(L, DirtCols), eng::Required)
        .Field(ENG_FIELD(L, dirtColList))
        .Field(ENG_FIELD(L, DirtCols2), eng::Required)
        .Field(ENG_FIELD(L, FoamCols), eng::Required)
        .Field(ENG_FIELD(L, FoamCols2), eng::Required)
        .Field(ENG_FIELD(L, foam2ColList))
        .Field(ENG_FIELD(L, ShowerCols), eng::Required)
        .Field(ENG_FIELD(L, WipeCols), eng::Required)
        .Field(ENG_FIELD(L, scraperUnlock))
        .Field(ENG_FIELD(L, def_SPos_Scraper))
        .Field(ENG_FIELD(L, brushUnlock))
        .Field(ENG_FIELD(L, def_SPos_brush))
        .Field(ENG_FIELD(L, brushUnlock2))
        .Field(ENG_FIELD(L, def_SPos_brush2))
        .Field(ENG_FIELD(L, showerUnlock2))
        .Field(ENG_FIELD(L, def_SPos_shower2))
        .Field(ENG_FIELD(L, foamUnlock))
        .Field(ENG_FIELD(L, def_SPos_foam))
        .Field(ENG_FIELD(L, foamMixUnlock))
        .Field(ENG_FIELD(L, def_SPos_foamMix))
        .Field(ENG_FIELD(L, showerUnlock))
        .Field(ENG_FIELD(L, def_SPos_shower))
        .Field(ENG_FIELD(L, spongeUnlock))
        .Field(ENG_FIELD(L, def_SPos_sponge))
        .Method("StartStep1", &L::StartStep1)
        .Method("MudRemovedStep1", &L::MudRemovedStep1)
        .Method("DisableMudOutline", &L::DisableMudOutline)
        .Method("EnableMudOutline", &L::EnableMudOutline)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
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
