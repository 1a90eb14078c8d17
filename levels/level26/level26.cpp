/*
 * Runs level 26, the cleaning and refitting of a bed, as a chain of steps in which a start method
 * brings in a tool or arms loose items and a done method closes the step and schedules the next by
 * name. FirstFrame sets the opening state and starts the chain. Tool steps pass kit_ a description
 * built by Step, and variants_ serves those whose tool has variants. Item steps count reports up
 * to a total. Flags keep a repeated ending from scheduling twice.
 */
#include "levels/level26/level26.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/drag_clamps.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The tools leave to world x -8 after 0.5 s, InBack.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Script();
    s.exit = steps::OutWorld(-8);
    return s;
}

// Where the dipped brush rests once it is out of the bottle (local).
constexpr eng::Vec3 kDipRest{0.6f, -1.5f, 0};

// A variant step's end also takes its popup out (else it stays in view where the last release left it).
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Selection();
    v.hideOnClose = true;
    return v;
}

}  // namespace

// The sets receive the addresses of the level's fields, not their values, because at construction
// those fields still hold their defaults. The number each Add returns is kept, as Step and
// FirstFrame use it to name the set later.
Level26::Level26() : kit_(*this, Style()), variants_(*this, Variants()) {
    duster_ = variants_.Add({.kind = Tools::duster2, .tool = &ToolStepN[1], .scratch = &DusterStep1,
                             .zoom = &ZoomStepN[1], .particles = &Particles_1});
    insect_ = variants_.Add({.kind = Tools::insectspray, .tool = &ToolStepN[5], .plain = &InsectStep5,
                             .zoom = &ZoomStepN[5], .triggers = &AllCockroachesActions});
    scraper_ = variants_.Add({.kind = Tools::scraper2, .tool = &ToolStepN[6], .scratch = &BrushStep6,
                              .zoom = &ZoomStepN[6], .particles = &Particles_6});
    grinder_ = variants_.Add({.kind = Tools::grinder1, .tool = &ToolStepN[8], .scratch = &GrinderStep8,
                              .targetX = 0.5f, .zoom = &ZoomStepN[8]});
    brush_ = variants_.Add({.kind = Tools::brush5, .tool = &ToolStepN[10], .scratch = &BrushStep10,
                            .zoom = &ZoomStepN[10], .particles = &Particles_10});
}

void Level26::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// The number of removals that ends step 4. With three pillows, four reports can come, so a
// pillowTotal of 5 is logged as an error in FirstFrame.
int Level26::pillowReachable() const {
    // The pillows and the mattress each report once.
    return steps::ReachableTotal(pillowTotal, Pillows.size() + 1);
}

// Switches off the colliders, camera followers and objects that belong to later moments, so that
// the scene opens in a known state whatever was left on in the editor. Step 1 starts one second
// after that.
eng::Routine Level26::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(StepNCol[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetActive(StepNCol[6].Get(), false);
    for (int n : {6, 7, 8}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_8, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[9].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_9, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[k9B].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[10].Get(), false);
    StepKit::SetActive(StepNCol[10].Get(), false);
    if (pillowTotal > static_cast<int>(Pillows.size()) + 1)
        eng::log::Error(object().name() + " (Level26): pillowTotal " + std::to_string(pillowTotal) + ", but Pillows has " +
                        std::to_string(Pillows.size()) + " entries and the mattress one more: step 4 ends at " +
                        std::to_string(pillowReachable()));
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
    // Only the first pair spells out its type; the bare braces after it take theirs from it. The
    // assignment copies the homes held by variants_ into the level's own fields, so a later change
    // on one side does not reach the other.
    for (auto [set, home] : {std::pair{duster_, &DusterStep1_DefPos}, {insect_, &InsectStep5_DefPos},
                             {scraper_, &BrushStep6_DefPos}, {grinder_, &GrinderStep8_DefPos},
                             {brush_, &BrushStep10_DefPos}}) {
        const auto& h = variants_.homes(set);
        home->assign(h.begin(), h.end());
    }
}

// Builds a new description on each call, so a step's start and end work from the same fields.
// Callers may alter the result for one use, as StartStep10 and Step9Done do, without affecting the
// next call.
ToolStep Level26::Step(int method) {
    ToolStep s;
    s.tool = ToolStepN[method];
    s.follow = ToolStepNCameraFollow[method];
    s.zoom = ZoomStepN[method];
    // Turns the method number into the k that is reported. Step 9B comes between 9 and 10 in play,
    // so 9B gives 10, method 10 gives 11, and 1 to 9 keep their number. The test for k9B comes
    // first because its slot lies after 11 and would otherwise get the plus one.
    s.k = method == k9B ? 10 : method > 9 ? method + 1 : method;
    switch (method) {
    case 1:
        s.col = StepNCol[1];
        variants_.Attach(s, duster_);
        break;
    case 5: variants_.Attach(s, insect_); break;
    case 6: variants_.Attach(s, scraper_); break;  // its collider object came on at the step's start and stays
    case 8:
        s.enable = ObjsEnable_8;
        s.disable = ObjsDisable_8;
        variants_.Attach(s, grinder_);
        break;
    case 10:
        s.col = StepNCol[10];
        variants_.Attach(s, brush_);
        break;
    default: break;
    }
    return s;
}

// Makes loose items draggable and starts their outlines. Steps 3 and 4 call it at once through
// StartItems, whereas step 2 waits until the bin has arrived.
void Level26::ArmItems(const std::vector<eng::Ref<BasicDrag>>& items,
                       const std::vector<eng::Ref<OutlinePulse>>& outlines) {
    for (auto& i : items) kit_.SetInput(i.Get(), true, InputMode::Direct);
    StepKit::Pulse(outlines, true);
}

void Level26::StartItems(int n, const std::vector<eng::Ref<BasicDrag>>& items,
                         const std::vector<eng::Ref<OutlinePulse>>& outlines) {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[n]);
    ArmItems(items, outlines);
}

// Closes a step that has no tool to send away. The guard is the step's own done flag, passed by
// reference, so a second call neither schedules the next step again nor repeats the step event.
void Level26::EndItems(bool& guard, int k, const char* next) {
    if (guard) return;
    guard = true;
    kit_.ScheduleNext(next, 0.25f);
    kit_.StepEvent(k);
}

// ---- k 1: the dust ----

void Level26::StartStep1() { kit_.StartTool(Step(1), In(-0.15f, 1), {.advanceHud = false}); }
void Level26::Step1Done() { kit_.EndTool(isStep1Done, Step(1), "StartStep2", {.reframe = true}); }

// ---- k 2: the trash into the bin ----

void Level26::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    // The trash is armed in the arrival callback, so no piece is made draggable here before the
    // bin is in place.
    kit_.SlideObject(ToolStep2.Get(), Slide{.x = 0, .delay = 1, .ease = tw::Ease::OutBack},
                     [this] { ArmItems(AllTrash, AllTrashOutlines); });
}

// Called for a piece that has gone into the bin. The total is limited by the number of entries in
// AllTrash, since a higher one could not be reached. ClothThrownStep3 works the same way.
void Level26::TrashThrownStep2() {
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone))
        kit_.ScheduleNext("Step2Done", 1);
}

void Level26::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    // The bin is a plain object and not a tool step, so it gives its own exit here instead of
    // going through EndTool. Step 3 is scheduled by time and does not wait for this slide to
    // finish.
    kit_.SlideObject(ToolStep2.Get(), Slide{.x = -10, .ease = tw::Ease::InBack, .world = true});
    kit_.ScheduleNext("StartStep3", 0.5f);
    kit_.StepEvent(2);
}

// ---- k 3: the cloths ----

void Level26::StartStep3() { StartItems(3, AllCloths, AllClothOutlines); }

void Level26::ClothThrownStep3() {
    if (kit_.CountPiece(clothThrown, steps::ReachableTotal(clothTotal, AllCloths.size()), clothDone))
        kit_.ScheduleNext("Step3Done", 1);
}

void Level26::Step3Done() { EndItems(isStep3Done, 3, "StartStep4"); }

// ---- k 4: the pillows, then the mattress ----

void Level26::StartStep4() { StartItems(4, Pillows, PillowOutlines); }

// Counts by hand where steps 2 and 3 use CountPiece, as the second report has work of its own.
// With two pillows and a pillowTotal of 3, the bar goes to 1/3 and then 2/3, the second report
// frees the mattress, and the mattress's own report is the third and ends the step.
void Level26::FoamThrownStep4() {
    if (pillowDone) return;
    ++pillowThrown;
    const int total = pillowReachable();
    kit_.SetBar(static_cast<float>(pillowThrown) / static_cast<float>(total));
    // Tested for equality, so later reports do not repeat it. As this branch comes before the end
    // test, the total must be above 2 for the step to end on its last report.
    if (pillowThrown == 2) {
        // The pillows are off: the mattress can go, and the cockroaches under it show (still harmless).
        kit_.SetInput(mattress.Get(), true, InputMode::Direct);
        if (OutlinePulse* o = mattressOutline.Get()) o->EnableAnim();
        for (auto& c : AllCockroachesCols)
            if (eng::Collider2D* col = c.Get()) col->object().SetActive(true);
    } else if (pillowThrown >= total) {
        pillowDone = true;
        kit_.ScheduleNext("Step4Done", 1);
        kit_.SetBar(1);
    }
}

void Level26::Step4Done() { EndItems(isStep4Done, 4, "StartStep5"); }

// ---- k 5: the cockroaches ----

void Level26::StartStep5() {
    // The cockroaches have been on view since the second removal in step 4. Their colliders are
    // switched on here, before the spray comes in.
    StepKit::SetEnabledAll(AllCockroachesCols, true);
    StepKit::Pulse(AllCockroachesOutlines, true);
    kit_.StartTool(Step(5), In(0, 1));
}

// Counts a kill and ends the step at the total. Once cockrochDone is set, further kills return at
// the top, so they neither count, play the sound nor hook up the ending again. The last counted
// kill still plays its sound.
void Level26::CockroacheKillStep5() {
    if (cockrochDone) return;
    ++CockroacheThrown;
    const int total = steps::ReachableTotal(CockroacheTotal, AllCockroachesCols.size());
    // Both sides are cast because an integer division would stay at 0 until the last kill: 2 of 5
    // has to give 0.4.
    kit_.SetBar(static_cast<float>(CockroacheThrown) / static_cast<float>(total));
    if (CockroacheThrown >= total) {
        cockrochDone = true;
        // The spray is normally still held when the last kill comes, so the step ends at its
        // release. A release can also bring up the variant popup, which is why showing is stopped
        // before the ending is tied to it.
        variants_.StopShowing();
        kit_.FinishOnRelease(ToolStepN[5].Get(), this, &Level26::Step5Done);
        kit_.SetBar(1);
    }
    kit::PlaySfx(0, insectKillSfx);
}

void Level26::Step5Done() { kit_.EndTool(isStep5Done, Step(5), "StartStep6", {.delay = 0.1f}); }

// ---- k 6 to 8: scrape, sand, grind ----

void Level26::StartStep6() {
    StepKit::SetActive(StepNCol[6].Get(), true);
    // The stop is given in world x, so it does not depend on where the tool's parent stands. Step
    // 7 does the same.
    kit_.StartTool(Step(6), Slide{.x = -0.285f, .delay = 1, .world = true});
}
void Level26::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep7", {.reframe = true}); }

void Level26::StartStep7() { kit_.StartTool(Step(7), Slide{.x = 0.6f, .delay = 1, .world = true}); }
void Level26::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep8", {.reframe = true}); }

void Level26::StartStep8() { kit_.StartTool(Step(8), In(0.52f, 1)); }
void Level26::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.reframe = true}); }

// ---- k 9: the dip, then the varnish ----

void Level26::StartStep9() {
    // This step does not go through StartTool, because the brush must be dipped before it can be
    // used. The HUD and camera are therefore advanced here, and Arrive is called at the end of the
    // dip.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    BasicDrag* tool = ToolStepN[9].Get();
    if (!tool) return;
    eng::Object* brush = &tool->object();
    StepKit::SetActive(SolutionCap.Get(), true);
    kit_.SlideObject(Solution.Get(), Slide{.x = 0, .delay = 0});
    // The dip sets the brush's tilt itself, so the component that also turns it stays off until
    // the brush is lifted out.
    StepKit::SetEnabled(ToolStep9_ToolRotate.Get(), false);
    // The jar and the brush set off together with the same slide settings, and the brush's arrival
    // starts the dip.
    kit_.SlideObject(brush, Slide{.x = 0, .delay = 0}, [this] {
        kit::PlaySfx(3, CapOpen);
        steps::DipPath p;
        // The brush is looked up again instead of capturing the pointer from above, which could be
        // stale by the time the slide ends.
        p.brush = ToolStepN[9].Get() ? &ToolStepN[9]->object() : nullptr;
        p.target1 = ToolStep9Target1;
        p.target2 = ToolStep9Target2;
        p.jar = Solution;
        p.rest = kDipRest;  // target 1 holds the tilt of -75 degrees
        p.soak = ToolStep9_Dip_SR;
        p.soakDuration = 2;
        p.clip = DipClip;
        p.onLift = [this] { StepKit::SetEnabled(ToolStep9_ToolRotate.Get(), true); };
        p.onRest = [this] {
            // The objects to switch are added here and not in Step, so the description that
            // Step9Done builds does not carry them.
            ToolStep s = Step(9);
            s.input = InputMode::Direct;
            s.enable = ObjsEnable_9;
            s.disable = ObjsDisable_9;
            kit_.Arrive(s);
        };
        kit_.Dip(p);
    });
}

void Level26::Step9Done() {
    ToolStep s = Step(9);
    s.input = InputMode::ByHand;  // off: collider, drag flag, canDrag and the component
    // The varnish brush has its own exit, to x -10, in place of the level's usual one.
    kit_.EndTool(isStep9Done, s, Slide{.x = -10, .ease = tw::Ease::InBack}, "StartStep9B", {.reframe = true});
}

// ---- k 10: polish; the bed goes out of view ----

void Level26::StartStep9B() { kit_.StartTool(Step(k9B), In(0.52f, 1)); }

void Level26::Step9BDone() {
    // A false result means the step had already ended, and the view must not be swapped a second
    // time. The next step is null because ViewSwap starts StartStep10 itself.
    if (!kit_.EndTool(isStep9BDone, Step(k9B), nullptr, {.reframe = true})) return;
    kit_.ViewSwap([this] {
        // Camera, shadows and bed change in one callback, so they switch together. Step10Done
        // later brings BED back, while the exchange of the shadows stays.
        kit_.Frame(ZoomStepN[10]);
        StepKit::SetActive(Shadow1.Get(), false);
        StepKit::SetActive(Shadow2.Get(), true);
        StepKit::SetActive(BED.Get(), false);
        if (eng::SpriteRenderer* p = bedPolished.Get()) p->object().SetActive(false);
    }, {.after = 1, .next = "StartStep10"});
}

// ---- k 11: the floor under the bed; the bed comes back ----

void Level26::StartStep10() {
    // Works on the copy that Step returned, so the zoom is still there when Step10Done asks for
    // the step again.
    ToolStep s = Step(10);
    s.zoom.reset();  // the swap has framed it
    kit_.StartTool(s, In(0, 0.5f));
}

void Level26::Step10Done() {
    if (!kit_.EndTool(isStep10Done, Step(10), nullptr, {.reframe = true})) return;
    kit_.ViewSwap([this] {
        // The bed returns in step 10's framing; StartStep11 then moves the camera to its own.
        kit_.Frame(ZoomStepN[10]);
        StepKit::SetActive(BED.Get(), true);
    }, {.after = 1, .next = "StartStep11"});
}

// ---- k 12: the new bedding, one item at a time ----

void Level26::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[11]);
    // The counter is also the index of the item to bring next, so it has to start at 0 together
    // with the first BringItem.
    currentItem_11 = 0;
    BringItem(0);
}

// Brings in item i and shows its target and indication at once, while the item itself takes input
// only after its slide. An index past the end does nothing, and the two side lists are checked
// separately because they may be shorter than AllItems_11.
void Level26::BringItem(size_t i) {
    if (i >= AllItems_11.size()) return;
    if (BasicDrag* d = AllItems_11[i].Get()) {
        eng::Ref<BasicDrag> item(d);
        kit_.SlideObject(&d->object(), In(0, 0.5f), [this, item] {
            if (BasicDrag* it = item.Get()) ToolInputToggle(&it->object(), true);
        });
    }
    if (i < AllItemTargets_11.size()) StepKit::SetActive(AllItemTargets_11[i].Get(), true);
    if (i < Indication_11.size()) StepKit::SetActive(Indication_11[i].Get(), true);
}

// Called when an item has been laid in place. With three items, the first two reports bring in
// items 1 and 2, counted from 0, and the third ends the step. The return there also keeps the HUD
// from advancing after the last item.
void Level26::ItemPlaced_11() {
    if (isStep11Done) return;
    ++currentItem_11;
    kit_.SetBar(1);
    if (currentItem_11 >= static_cast<int>(AllItems_11.size())) {
        isStep11Done = true;
        kit_.ScheduleNext("Step11Done", 0.5f);
        return;
    }
    // Each item is a HUD slot of its own.
    kit_.After(0.3f, [this] { kit_.AdvanceHud(); });
    BringItem(static_cast<size_t>(currentItem_11));
}

// Needs a flag of its own: ItemPlaced_11 has already set isStep11Done when it schedules this
// method, so testing that flag would stop the level from completing.
void Level26::Step11Done() {
    if (step11Ended_) return;
    step11Ended_ = true;
    kit_.ScheduleLevelComplete(1);
    kit_.StepEvent(12);
}

// Registers the fields with their limits and the methods by name. The steps are chained by the
// same names written as strings, and the compiler does not notice when the two differ, so a
// renamed method has to be changed in both places.
void Level26::Reflect(eng::TypeBuilder<Level26>& t) {
    using L = Level26;
    // In the families, the position in the list is the method number, so an empty name keeps the
    // place of a step that has no such field, and 9B comes after 11. Limits such as MinCount or
    // AlignedWith apply to the field just before them, so they must move along with it.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, BED), eng::Required)
        .Field(ENG_FIELD(L, Shadow1), eng::Required)
        .Field(ENG_FIELD(L, Shadow2), eng::Required)
        .Field(ENG_FIELD(L, bedPolished), eng::Required)
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7",
                 "ZoomStep8", "ZoomStep9", "ZoomStep10", "ZoomStep11", "ZoomStep9B"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "", "", "", "ToolStep5", "ToolStep6", "ToolStep7", "ToolStep8", "ToolStep9",
                 "ToolStep10", "", "ToolStep9B"},
                &L::ToolStepN, eng::Required)
        .Family({"ToolStep1CameraFollow", "", "", "", "", "ToolStep6CameraFollow", "ToolStep7CameraFollow",
                 "ToolStep8CameraFollow", "ToolStep9CameraFollow", "ToolStep10CameraFollow", "",
                 "ToolStep9BCameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 6, 10})
        .Field(ENG_FIELD(L, Particles_1))
        .Field(ENG_FIELD(L, DusterStep1), eng::Required)
        .Field(ENG_FIELD(L, DusterStep1_DefPos))
        .Field(ENG_FIELD(L, ToolStep2), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .AlignedWith("AllTrash")
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Above(0)
        .Field(ENG_FIELD(L, AllCloths), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllClothOutlines))
        .AlignedWith("AllCloths")
        .Field(ENG_FIELD(L, clothDone))
        .Field(ENG_FIELD(L, clothThrown))
        .Field(ENG_FIELD(L, clothTotal))
        .AtMostLengthOf("AllCloths")
        .Above(0)
        // The second removal frees the mattress: two pillows at least, and a total past that second one.
        .Field(ENG_FIELD(L, Pillows), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, PillowOutlines))
        .AlignedWith("Pillows")
        .Field(ENG_FIELD(L, mattress), eng::Required)
        .Field(ENG_FIELD(L, mattressOutline))
        .Field(ENG_FIELD(L, pillowDone))
        .Field(ENG_FIELD(L, pillowThrown))
        .Field(ENG_FIELD(L, pillowTotal))
        .Above(2)
        .Field(ENG_FIELD(L, AllCockroachesActions), eng::Required)
        .AlignedWith("AllCockroachesCols")
        .Field(ENG_FIELD(L, AllCockroachesCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllCockroachesOutlines))
        .AlignedWith("AllCockroachesCols")
        .Field(ENG_FIELD(L, cockrochDone))
        .Field(ENG_FIELD(L, CockroacheThrown))
        .Field(ENG_FIELD(L, CockroacheTotal))
        .AtMostLengthOf("AllCockroachesCols")
        .Above(0)
        .Field(ENG_FIELD(L, insectKillSfx))
        .Field(ENG_FIELD(L, InsectStep5), eng::Required)
        .Field(ENG_FIELD(L, InsectStep5_DefPos))
        .Field(ENG_FIELD(L, Particles_6))
        .Field(ENG_FIELD(L, BrushStep6), eng::Required)
        .Field(ENG_FIELD(L, BrushStep6_DefPos))
        .Field(ENG_FIELD(L, ObjsEnable_8))
        .Field(ENG_FIELD(L, ObjsDisable_8))
        .Field(ENG_FIELD(L, GrinderStep8), eng::Required)
        .Field(ENG_FIELD(L, GrinderStep8_DefPos))
        .Field(ENG_FIELD(L, ToolStep9Target1), eng::Required)
        .Field(ENG_FIELD(L, ToolStep9Target2), eng::Required)
        .Field(ENG_FIELD(L, ToolStep9_ToolRotate), eng::Required)
        .Field(ENG_FIELD(L, ToolStep9_Dip_SR), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_9))
        .Field(ENG_FIELD(L, ObjsDisable_9))
        .Field(ENG_FIELD(L, Solution), eng::Required)
        .Field(ENG_FIELD(L, SolutionCap), eng::Required)
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, DipClip))
        .Field(ENG_FIELD(L, Particles_10))
        .Field(ENG_FIELD(L, BrushStep10), eng::Required)
        .Field(ENG_FIELD(L, BrushStep10_DefPos))
        .Field(ENG_FIELD(L, AllItems_11), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, Indication_11))
        .AlignedWith("AllItems_11")
        .Field(ENG_FIELD(L, AllItemTargets_11))
        .AlignedWith("AllItems_11")
        .Field(ENG_FIELD(L, currentItem_11))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("ClothThrownStep3", &L::ClothThrownStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("FoamThrownStep4", &L::FoamThrownStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("CockroacheKillStep5", &L::CockroacheKillStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep9B", &L::StartStep9B)
        .Method("Step9BDone", &L::Step9BDone)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("ItemPlaced_11", &L::ItemPlaced_11)
        .Method("Step11Done", &L::Step11Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
