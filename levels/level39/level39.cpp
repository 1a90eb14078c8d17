/*
 * Drives the level as a chain of steps: a start method typically frames the camera and brings in a
 * tool or opens some pieces, report methods count what is done, and an end method switches things
 * off and schedules the next start by its name as text. kit_ carries the tool slides, framing,
 * timing and progress bar for them. Two numberings run side by side: method names use labels such
 * as 9, while the field families and step events use the play order k. Done and ended flags keep a
 * step's end from running twice.
 */
#include "levels/level39/level39.h"

#include <string>

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/drag_clamps.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/rope/curtains.h"
#include "kit/sticker_fold.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

constexpr float kSlideDelay = 1;
const eng::Vec3 kPaintRest{1, -2.2f, 0};  // the painting tool's pose after the dip (local)

// The method label of each k, for the step events' numbers.
int KOf(int label) { return label <= 8 ? label : label + 1; }  // 9 .. 14 come after 8B

}  // namespace

Level39::Level39() : kit_(*this, steps::StepStyle::Script()) {}

// ---- First frame ----

void Level39::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Switches off what later steps switch on, then lets step 1 begin. Anything newly enabled by a
// step belongs here too if the scene may load with it on.
eng::Routine Level39::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (int k : {2, 5, 7, k8B, KOf(9)}) StepKit::SetActive(StepNCol[k].Get(), false);
    for (int k : {2, 3, 4, 5, 7, 8, k8B, KOf(9), KOf(10), KOf(12), KOf(13)})
        StepKit::SetEnabled(ToolStepNCameraFollow[k].Get(), false);
    StepKit::SetEnabledAll(AllStickersFolds, false);
    for (const auto* group : {&StickerCols_6_1, &StickerCols_6_2, &StickerCols_6_3, &StickerCols_6_4})
        StepKit::SetEnabledAll(*group, false);
    StepKit::SetEnabled(StickerCols_6_5.Get(), false);
    if (eng::SpriteRenderer* e = MixE.Get()) e->object().SetActive(false);
    StepKit::SetActiveAll(ObjsEnable_13, false);
    StepKit::SetActiveAll(PlasticEnable_14, false);
    // A status list of another length is named at load; each sheet still gets its own entry.
    ToolStep14Status.resize(ToolStep14.size(), false);
    // Sized before step 1 starts, since the report methods check an index against the constants
    // and then read these lists directly.
    itemDone_.assign(kStep1Items, false);
    stickerDone_.assign(kStickers, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Collects the members that share index k. Names left blank in Reflect come back as empty
// references, so Step(3) has no col and Step(4) no tool; callers add onArrive or a tool
// themselves.
ToolStep Level39::Step(int k) const {
    ToolStep s;
    s.k = k;
    s.tool = ToolStepN[k];
    s.follow = ToolStepNCameraFollow[k];
    s.col = StepNCol[k];
    s.zoom = ZoomStepN[k];
    return s;
}

void Level39::EndStandard(bool& guard, int k, const char* next, float cement) {
    // EndTool gets the guard by reference and its result decides the rest: on false, the cement
    // fade is skipped.
    if (!kit_.EndTool(guard, Step(k), next, {.reframe = true, .delay = 1})) return;
    if (cement >= 0) DarkenCement(cement);
}

// The patch gets darker by stages: 0.2 at the end of step 6, then 0.4 after 7, 0.6 after 8 and 8B,
// 0.8 after 9 and 1 after 10.
void Level39::DarkenCement(float alpha) { StepKit::Fade(CementDry, alpha, 4); }

// ---- Step 1 (k 1): the rod, two curtains and three screws, one after another ----

void Level39::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // The level itself reports item 0, the rod, so the first change happens without the player's
    // input and opens curtain 0.
    kit_.After(1, [this] { ScrewRemoved_1(0); });
}

// Item i's collider and outline, on or off.
void Level39::ItemOn(int i) {
    if (i < static_cast<int>(AllCols_1.size())) StepKit::SetEnabled(AllCols_1[static_cast<size_t>(i)].Get(), true);
    if (i < static_cast<int>(AllOutlines_1.size()))
        if (OutlinePulse* o = AllOutlines_1[static_cast<size_t>(i)].Get()) o->EnableAnim();
}
void Level39::ItemOff(int i) {
    if (i < static_cast<int>(AllCols_1.size())) StepKit::SetEnabled(AllCols_1[static_cast<size_t>(i)].Get(), false);
    if (i < static_cast<int>(AllOutlines_1.size()))
        if (OutlinePulse* o = AllOutlines_1[static_cast<size_t>(i)].Get()) o->DisableAnim();
}

// Curtain n (0 or 1) becomes draggable; its camera follower comes on once the camera's framing move has
// ended, since an enabled follower cuts a move it did not start.
void Level39::CurtainOn(int n) {
    const auto i = static_cast<size_t>(n);
    // Item 0 is the rod, so curtain n is item n + 1 in the collider and outline lists.
    ItemOn(n + 1);
    // A missing list entry gives an empty reference: the block below is skipped, and the delayed
    // check lets the follower come on without a drag to ask.
    eng::Ref<CurtainDrag> drag = i < CurtainDrags.size() ? CurtainDrags[i] : eng::Ref<CurtainDrag>();
    if (CurtainDrag* d = drag.Get()) {
        d->canDrag = true;
        StepKit::SetActive(d->Indication.Get(), true);
    }
    if (i < CurtainFollows.size()) {
        eng::Ref<CurtainCamera> follow = CurtainFollows[i];
        steps::AfterFraming(this, [follow, drag] {
            if (drag && !drag->canDrag) return;  // a curtain done meanwhile
            StepKit::SetEnabled(follow.Get(), true);
        });
    }
}

// Curtain n is off: its follower off before the camera moves back, the curtain flies off to the right.
void Level39::CurtainOff(int n) {
    const auto i = static_cast<size_t>(n);
    ItemOff(n + 1);
    if (i < CurtainFollows.size())
        if (CurtainCamera* f = CurtainFollows[i].Get()) {
            f->SetEnabled(false);
            tw::KillTweens(&f->object());
            tw::MoveX(&f->object(), 10, 1);
        }
    // Besides stopping the drag, this keeps a follower still waiting in CurtainOn's callback from
    // being enabled after the curtain is gone.
    if (i < CurtainDrags.size())
        if (CurtainDrag* d = CurtainDrags[i].Get()) d->canDrag = false;
    kit_.Frame(ZoomStepN[1], n == 0 ? 0.5f : -1);
}

// Receives the report for all six items and opens the next: 0 is the rod, 1 and 2 the curtains, 3
// to 5 the screws. Report 0 opens the first curtain, report 1 the second, report 2 the first
// screw, and each screw the one after it until 5.
void Level39::ScrewRemoved_1(int index) {
    if (isStep1Done) return;
    // An item outside the six, or one reported again, changes nothing.
    if (index < 0 || index >= kStep1Items || itemDone_[static_cast<size_t>(index)]) return;
    itemDone_[static_cast<size_t>(index)] = true;
    if (index >= 3) {
        kit::PlaySfx(0, MetalRemoveClip, 0);
        kit::PlaySfx(3, MoveOutClip, 0.45f);
    }
    // Captures nothing, so copies of it can run in the delayed callbacks; a curtain is hidden when
    // the next item opens, which leaves it visible for the start of its flight.
    auto hide = [](const std::vector<eng::Ref<CurtainDrag>>& drags, size_t i) {
        if (i < drags.size())
            if (CurtainDrag* d = drags[i].Get()) d->object().SetActive(false);
    };
    switch (index) {
    case 0:
        if (eng::Object* rod = Rod.Get()) {
            tw::KillTweens(rod);
            tw::LocalRotate(rod, {0, 0, -5}, 0.5f);
        }
        StepKit::SetActive(RodDust.Get(), true);
        ItemOff(0);
        StepKit::SetActive(Indication1.Get(), false);
        kit::PlaySfx(1, MetalRodClip, 0);
        kit_.After(0.5f, [this] { CurtainOn(0); });
        break;
    case 1:
        CurtainOff(0);
        kit_.After(0.35f, [this, hide] {
            CurtainOn(1);
            hide(CurtainDrags, 0);
        });
        break;
    case 2:
        CurtainOff(1);
        kit_.After(0.5f, [this, hide] {
            ItemOn(3);
            hide(CurtainDrags, 1);
        });
        break;
    default:
        ItemOff(index);
        if (static_cast<size_t>(index) < AllCols_1.size())
            if (eng::Collider2D* c = AllCols_1[static_cast<size_t>(index)].Get()) {
                // The screw's object is reached through its collider. The raw pointer serves the
                // calls made now; the callback holds references and tests them, because the screw
                // or the level may be gone by then.
                eng::Object* screw = &c->object();
                eng::Ref<eng::Object> ref(screw);
                // Stopped before the position is read, so the rise of 0.2 is measured from a place
                // no tween is still changing.
                tw::KillTweens(screw);
                // The screw backs out, then flies off; the next one comes on.
                tw::LocalMoveY(screw, screw->transform().localPosition().y + 0.2f, 0.2f)
                    .OnComplete([this, ref, index, lvl = eng::Ref<LevelData>(this)] {
                        if (!lvl || !ref) return;
                        tw::KillTweens(ref.Get());
                        tw::MoveX(ref.Get(), 8, 0.5f).SetEase(tw::Ease::InBack);
                        if (index < 5) ItemOn(index + 1);
                    });
            }
        break;
    }
    // Each item gets here once, so the count equals the items done: after the second curtain it is
    // 3 and the bar is given 0.5.
    ++screwsDone_1;
    kit_.SetBar(static_cast<float>(screwsDone_1) / kStep1Items);
    if (screwsDone_1 >= kStep1Items) {
        isStep1Done = true;
        Step1Done();
    }
}

void Level39::Step1Done() {
    if (step1Ended_) return;  // its counter sets isStep1Done; a second call must not report again
    step1Ended_ = true;
    kit_.Frame(ZoomStepN[1]);
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(1);
}

// ---- Step 2 (k 2): dusted ----

void Level39::StartStep2() { kit_.StartTool(Step(2), In(0, kSlideDelay)); }
void Level39::Step2Done() { EndStandard(isStep2Done, 2, "StartStep3"); }

// ---- Step 3 (k 3): the cracks ----

void Level39::StartStep3() {
    // The cracks become live in onArrive, so they cannot be scraped before the tool is in place.
    // Their sorting order changes at the same moment.
    ToolStep s = Step(3);
    s.onArrive = [this] {
        for (auto& c : CrackCols_1)
            if (eng::Collider2D* col = c.Get()) {
                col->SetEnabled(true);
                if (auto* sr = col->object().GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = -4;
            }
        kit_.HookHints(ToolStepN[3].Get(), this, &Level39::DisableCrackOutline_3, &Level39::EnableCrackOutline_3);
    };
    kit_.StartTool(s, In(0.2f, kSlideDelay));
}

void Level39::CrackRemovedStep3() {
    // CountPiece answers true for the last crack; Step3Done is then handed to FinishOnRelease
    // instead of being called here, since the tool may still be held.
    if (kit_.CountPiece(currentCrack_1, static_cast<int>(CrackCols_1.size()), isStep3Done))
        kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level39::Step3Done);
}

void Level39::EnableCrackOutline_3() {
    const int total = static_cast<int>(CrackCols_1.size());
    // With five cracks the outlines pulse at counts 2, 3 and 4: not before the second is out, and
    // not once none is left.
    if (currentCrack_1 > 1 && currentCrack_1 < total) StepKit::Pulse(CrackOutlines_1, true);
}
void Level39::DisableCrackOutline_3() { StepKit::Pulse(CrackOutlines_1, false); }

void Level39::Step3Done() {
    // Its counter sets isStep3Done: this end keeps its own once.
    kit_.EndTool(step3Ended_, Step(3), steps::OutLocal(10), "StartStep4", {.reframe = true, .delay = 0.5f});
}

// ---- Step 4 (k 4): the pipe's rust; the pipe goes once the tool has left ----

void Level39::StartStep4() {
    // StartTool is not used because the object that slides, ToolStep4, is not the one being
    // dragged. ToolStepN has no entry for k 4, so ToolStep4Drag is put into the step by hand
    // before Arrive gets it.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[4]);
    ToolStep s = Step(4);
    s.tool = ToolStep4Drag;
    kit_.SlideObject(ToolStep4.Get(), In(0, kSlideDelay), [this, s] { kit_.Arrive(s); });
}

void Level39::Step4Done() {
    if (isStep4Done) return;
    isStep4Done = true;
    // The follower is stopped ahead of the framing below, since an enabled one would cut that
    // camera move.
    kit_.FollowOff(ToolStepNCameraFollow[4]);
    kit_.InputOff(ToolStep4Drag.Get());
    eng::Ref<eng::Object> pipe = Pipe_4;
    kit_.SlideObject(ToolStep4.Get(), steps::OutWorld(8), [pipe] { StepKit::SetActive(pipe.Get(), false); });
    kit_.Frame(ZoomStepN[4]);
    kit_.ScheduleNext("StartStep5", 1);
    kit_.StepEvent(4);
}

// ---- Step 5 (k 5): the flaking paint ----

void Level39::StartStep5() { kit_.StartTool(Step(5), In(0, kSlideDelay)); }
void Level39::Step5Done() { EndStandard(isStep5Done, 5, "StartStep6"); }

// ---- Step 6 (k 6): ten stickers in five groups ----

void Level39::StartStep6() {
    // Built bare instead of through Step(6), as there is no tool, follower or col here; just the
    // framing and the arrival work are needed.
    ToolStep s;
    s.zoom = ZoomStepN[6];
    s.onArrive = [this] {
        // Opens the first sticker of four groups, and the line after them the single one of the
        // fifth, so five can be peeled at the start and each group then goes on in its own order.
        for (const auto* group : {&StickerCols_6_1, &StickerCols_6_2, &StickerCols_6_3, &StickerCols_6_4})
            if (!group->empty()) StepKit::SetEnabled(group->front().Get(), true);
        StepKit::SetEnabled(StickerCols_6_5.Get(), true);
        StepKit::SetEnabledAll(AllStickersFolds, true);
        StepKit::SetActive(IndicationSticker.Get(), true);
    };
    kit_.StartToolless(s, 1);
}

// Takes reports in any order across the groups. The sticker's own number picks its object in
// AllStickers and its place in the groups, so both must be arranged alike.
void Level39::StickerRemoved_6(int index) {
    // A sticker outside the ten, or one reported again, changes nothing.
    if (index < 0 || index >= kStickers || stickerDone_[static_cast<size_t>(index)]) return;
    stickerDone_[static_cast<size_t>(index)] = true;
    if (static_cast<size_t>(index) < AllStickers.size())
        if (eng::Object* s = AllStickers[static_cast<size_t>(index)].Get()) {
            eng::Ref<eng::Object> ref(s);
            tw::KillTweens(s);
            tw::MoveX(s, 8, 1).SetEase(tw::Ease::InBack).OnComplete([ref] { StepKit::SetActive(ref.Get(), false); });
        }
    ++stickersDone_6;
    kit_.SetBar(static_cast<float>(stickersDone_6) / kStickers);
    // Each sticker's group and place in it: the next in the group comes on.
    struct Place {
        std::vector<eng::Ref<eng::Collider2D>>* group;
        size_t at;
    };
    // Index 4, for example, is the second of group 2. Nine entries suffice because index 9 is the
    // lone collider of group 5, handled apart.
    const Place places[kStickers - 1] = {{&StickerCols_6_1, 0}, {&StickerCols_6_1, 1}, {&StickerCols_6_1, 2},
                                         {&StickerCols_6_2, 0}, {&StickerCols_6_2, 1}, {&StickerCols_6_3, 0},
                                         {&StickerCols_6_3, 1}, {&StickerCols_6_4, 0}, {&StickerCols_6_4, 1}};
    if (index == kStickers - 1) {
        StepKit::SetEnabled(StickerCols_6_5.Get(), false);
    } else {
        const Place& p = places[index];
        // Last place in the group: 2 for the first, which has three stickers, 1 for the others.
        // Index 1 switches place 1 off and place 2 on; index 4 sits at the last place and opens
        // nothing.
        const size_t last = p.group == &StickerCols_6_1 ? 2 : 1;
        if (p.at < p.group->size()) StepKit::SetEnabled((*p.group)[p.at].Get(), false);
        if (p.at < last && p.at + 1 < p.group->size()) StepKit::SetEnabled((*p.group)[p.at + 1].Get(), true);
    }
    // The count decides, not the index, because the groups can be finished in any order.
    if (stickersDone_6 >= kStickers) Step6Done();
}

void Level39::Step6Done() {
    if (isStep6Done) return;
    isStep6Done = true;
    kit_.Frame(ZoomStepN[6]);
    kit_.ScheduleNext("StartStep7", 1);
    kit_.StepEvent(6);
    if (eng::SpriteRenderer* c = CementDry.Get()) c->object().SetActive(true);
    DarkenCement(0.2f);
}

// ---- Steps 7 to 10 (k 7 to 11): while the cement dries ----

void Level39::StartStep7() { kit_.StartTool(Step(7), In(0, kSlideDelay)); }
void Level39::Step7Done() { EndStandard(isStep7Done, 7, "StartStep8", 0.4f); }

void Level39::StartStep8() { kit_.StartTool(Step(8), In(0.9f, kSlideDelay)); }
void Level39::Step8Done() { EndStandard(isStep8Done, 8, "StartStep8B", 0.6f); }

void Level39::StartStep8B() { kit_.StartTool(Step(k8B), In(0, kSlideDelay)); }
void Level39::Step8BDone() {
    // Checked here as well because EndStandard returns nothing: without it, a repeated call would
    // start the two fades below again.
    if (isStep8BDone) return;
    EndStandard(isStep8BDone, k8B, "StartStep9", 0.6f);
    // The foam and the dirty picture fade out after the scrub.
    StepKit::Fade(Foam, 0, 1);
    StepKit::Fade(PictureDirty, 0, 1);
}

void Level39::StartStep9() {
    // Mix gives way to MixE, which FirstFrame hid, before the tool slides in.
    if (eng::SpriteRenderer* m = Mix.Get()) m->object().SetActive(false);
    if (eng::SpriteRenderer* m = MixE.Get()) m->object().SetActive(true);
    kit_.StartTool(Step(KOf(9)), In(0, kSlideDelay));
}
void Level39::Step9Done() { EndStandard(isStep9Done, KOf(9), "StartStep10", 0.8f); }

void Level39::StartStep10() { kit_.StartTool(Step(KOf(10)), In(0, kSlideDelay)); }
void Level39::Step10Done() { EndStandard(isStep10Done, KOf(10), "StartStep11", 1); }

// ---- Step 11 (k 12): the plastic sheets laid ----

void Level39::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[KOf(11)]);
    StepKit::SetActive(PlasticHolder_11.Get(), true);
    StepKit::SetActive(PlasticDetect_11.Get(), true);
    // The sheets are wired only after the holder has arrived, so their handlers do not act while
    // it is still moving.
    kit_.SlideObject(PlasticHolder_11.Get(), In(0, kSlideDelay), [this] {
        eng::Ref<eng::Object> hand = Hand_11;
        for (size_t i = 0; i < PlasticDrags11.size(); ++i) {
            BasicDrag* d = PlasticDrags11[i].Get();
            if (!d) continue;
            ToolInputToggle(&d->object(), true);
            const std::string tag = "sheet" + std::to_string(i);
            d->OnMouseDownEvent.Add({this, tag + ".down"}, [hand] { StepKit::SetActive(hand.Get(), false); }, this);
            // A release brings the hand back while no sheet has been counted; after the first one
            // it stays hidden.
            d->OnMouseUpEvent.Add({this, tag + ".up"}, [this, hand] {
                if (currentPlastic_11 <= 0) StepKit::SetActive(hand.Get(), true);
            }, this);
        }
        StepKit::Pulse(PlasticOutlines11, true);
        StepKit::SetActive(Hand_11.Get(), true);
    });
}

void Level39::PlasticPlaced11() {
    if (isStep11Done) return;
    StepKit::SetActive(Hand_11.Get(), false);
    // After the last sheet there are two waits of 0.5: one before Step11Done, another before
    // StartStep12.
    if (kit_.CountPiece(currentPlastic_11, static_cast<int>(PlasticDrags11.size()), isStep11Done))
        kit_.ScheduleNext("Step11Done", 0.5f);
}

void Level39::Step11Done() {
    if (step11Ended_) return;  // scheduled once by its counter; a second call must not report again
    step11Ended_ = true;
    kit_.ScheduleNext("StartStep12", 0.5f);
    StepKit::SetActive(PlasticDetect_11.Get(), false);
    // Step events carry k, not the method's label: method 11 reports 12, as method 14 reports 15.
    kit_.StepEvent(12);
}

// ---- Step 12 (k 13): primed ----

void Level39::StartStep12() { kit_.StartTool(Step(KOf(12)), In(0.5f, kSlideDelay)); }
void Level39::Step12Done() { EndStandard(isStep12Done, KOf(12), "StartStep13"); }

// ---- Step 13 (k 14): the roller dipped in the bucket, then the paint ----

void Level39::StartStep13() {
    const int k = KOf(13);
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[k]);
    kit_.SlideObject(PaintBucket13.Get(), steps::Slide{.x = -0.125f, .delay = 0});
    // The roller has to be dipped before it can paint, so the parts run in sequence: slide in,
    // Dip, onLift enables the tool's rotation, onRest hands over input and the camera follower.
    if (BasicDrag* tool = ToolStepN[k].Get()) {
        steps::DipPath p;
        p.brush = &tool->object();
        p.target1 = ToolStep13Target1;
        p.target2 = ToolStep13Target2;
        p.jar = PaintBucket13;
        p.rest = kPaintRest;
        p.clip = DipClip;
        p.onLift = [this] { StepKit::SetEnabled(ToolStep13ToolRotate.Get(), true); };
        p.onRest = [this, k] {
            // Given out only at rest; earlier, a drag would compete with the dip's movement of the
            // same object.
            kit_.InputOn(ToolStepN[k].Get());
            kit_.FollowWhenFramed(ToolStepNCameraFollow[k]);
        };
        // The path is copied into the callback because this local is gone when the slide ends.
        kit_.SlideObject(&tool->object(), steps::Slide{.x = 0.186f, .delay = 0}, [this, p] { kit_.Dip(p); });
    }
    StepKit::SetActiveAll(ObjsEnable_13, true);
    for (auto& sr : ObjsDisable_13) StepKit::Fade(sr, 0, 3);
}

void Level39::Step13Done() {
    kit_.EndTool(isStep13Done, Step(KOf(13)), steps::OutLocal(-10), "StartStep14", {.reframe = true, .delay = 1});
}

// ---- Step 14 (k 15): the sheets peeled, and the end ----

void Level39::StartStep14() {
    const int k = KOf(14);
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[k]);
    StepKit::SetActiveAll(PlasticEnable_14, true);
    StepKit::SetActiveAll(PlasticDisable_14, false);
    kit_.After(1, [this] {
        eng::Ref<eng::Object> hand = Hand_14;
        for (size_t i = 0; i < ToolStep14.size(); ++i) {
            BasicDrag* d = ToolStep14[i].Get();
            if (!d) continue;
            ToolInputToggle(&d->object(), true);
            const int n = static_cast<int>(i);
            const std::string tag = "peel" + std::to_string(i);
            d->OnMouseDownEvent.Add({this, tag + ".down"}, [hand] { StepKit::SetActive(hand.Get(), false); }, this);
            // Here the release itself counts as the peel, with no separate placement report as in
            // step 11. n is copied per sheet so each handler reports its own index.
            d->OnMouseUpEvent.Add({this, tag + ".up"}, [this, n] { PlasticRemoved14(n); }, this);
        }
        StepKit::Pulse(ToolStep14Outlines, true);
        StepKit::SetActive(Hand_14.Get(), true);
    });
}

void Level39::PlasticRemoved14(int index) {
    if (isStep14Done || index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Rejects an index beyond either list and a sheet already peeled, so a second release of one
    // sheet is not counted.
    if (i >= ToolStep14.size() || i >= ToolStep14Status.size() || ToolStep14Status[i]) return;
    ToolStep14Status[i] = true;
    if (i < ToolStep14Outlines.size())
        if (OutlinePulse* o = ToolStep14Outlines[i].Get()) o->DisableAnim();
    if (BasicDrag* d = ToolStep14[i].Get()) {
        // Input goes off before the slide, so the sheet cannot be dragged back while it flies out.
        ToolInputToggle(&d->object(), false);
        kit_.SlideObject(&d->object(), steps::Slide{.x = 8, .delay = 0, .ease = tw::Ease::InBack, .world = true});
    }
    if (kit_.CountPiece(currentPlastic_14, static_cast<int>(ToolStep14.size()), isStep14Done))
        kit_.ScheduleNext("Step14Done", 0.5f);
}

void Level39::Step14Done() {
    if (step14Ended_) return;  // scheduled once by its counter; a second call must not report again
    step14Ended_ = true;
    kit_.ViewSwap(
        [this] {
            // Framing and the final objects change together inside the swap, so the finished view
            // does not show before it.
            kit_.Frame(ZoomStepLast, 0.1f);
            StepKit::SetActiveAll(ObjsEnable_14, true);
        },
        {.after = 1, .swapAt = 1.1f});
    // Timed from this call, not from the end of the swap, so longer swap times above would need a
    // larger value here.
    kit_.ScheduleLevelComplete(5);
    kit_.StepEvent(15);
}

void Level39::Reflect(eng::TypeBuilder<Level39>& t) {
    using L = Level39;
    // A family's position gives k, counted from 1, and a blank holds the place of a step without
    // that member: ToolStep8B is ninth, so it is index 9. The minimum counts match what the code
    // indexes, such as three colliders in the first sticker group and two in the next three. The
    // method names must agree with the text passed to ScheduleNext, so a renamed step needs both
    // changed.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, CementDry), eng::Required)
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7",
                 "ZoomStep8", "ZoomStep8B", "ZoomStep9", "ZoomStep10", "ZoomStep11", "ZoomStep12", "ZoomStep13",
                 "ZoomStep14"},
                &L::ZoomStepN)
        .Field(ENG_FIELD(L, screwsDone_1))
        .Field(ENG_FIELD(L, Rod), eng::Required)
        .Field(ENG_FIELD(L, RodDust))
        .Field(ENG_FIELD(L, Indication1))
        .Field(ENG_FIELD(L, CurtainFollows), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, CurtainDrags), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, AllCols_1), eng::Required)
        .MinCount(kStep1Items)
        .Field(ENG_FIELD(L, AllOutlines_1))
        .AlignedWith("AllCols_1")
        .Field(ENG_FIELD(L, MoveOutClip))
        .Field(ENG_FIELD(L, ScrewOutClip))
        .Field(ENG_FIELD(L, MetalRemoveClip))
        .Field(ENG_FIELD(L, MetalRodClip))
        .Family({"", "ToolStep2", "ToolStep3", "", "ToolStep5", "", "ToolStep7", "ToolStep8", "ToolStep8B",
                 "ToolStep9", "ToolStep10", "", "ToolStep12", "ToolStep13"},
                &L::ToolStepN, eng::Required)
        .Family({"", "ToolStep2CameraFollow", "ToolStep3CameraFollow", "ToolStep4CameraFollow",
                 "ToolStep5CameraFollow", "", "ToolStep7CameraFollow", "ToolStep8CameraFollow",
                 "ToolStep8BCameraFollow", "ToolStep9CameraFollow", "ToolStep10CameraFollow", "",
                 "ToolStep12CameraFollow", "ToolStep13CameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family({"", "Step2Col", "", "", "Step5Col", "", "Step7Col", "", "Step8BCol", "Step9Col"}, &L::StepNCol,
                eng::Required)
        .Field(ENG_FIELD(L, CrackCols_1), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, CrackOutlines_1))
        .Field(ENG_FIELD(L, currentCrack_1))
        .Field(ENG_FIELD(L, Pipe_4), eng::Required)
        .Field(ENG_FIELD(L, ToolStep4), eng::Required)
        .Field(ENG_FIELD(L, ToolStep4Drag), eng::Required)
        .Field(ENG_FIELD(L, StickerCols_6_1), eng::Required)
        .MinCount(3)
        .Field(ENG_FIELD(L, StickerCols_6_2), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, StickerCols_6_3), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, StickerCols_6_4), eng::Required)
        .MinCount(2)
        .Field(ENG_FIELD(L, StickerCols_6_5), eng::Required)
        .Field(ENG_FIELD(L, AllStickers), eng::Required)
        .MinCount(kStickers)
        .Field(ENG_FIELD(L, AllStickersFolds), eng::Required)
        .MinCount(kStickers)
        .Field(ENG_FIELD(L, IndicationSticker))
        .Field(ENG_FIELD(L, Foam))
        .Field(ENG_FIELD(L, PictureDirty))
        .Field(ENG_FIELD(L, Mix))
        .Field(ENG_FIELD(L, MixE))
        .Field(ENG_FIELD(L, PlasticHolder_11), eng::Required)
        .Field(ENG_FIELD(L, PlasticDetect_11), eng::Required)
        .Field(ENG_FIELD(L, Hand_11))
        .Field(ENG_FIELD(L, PlasticDrags11), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, PlasticOutlines11))
        .Field(ENG_FIELD(L, currentPlastic_11))
        .Field(ENG_FIELD(L, ToolStep13ToolRotate))
        .Field(ENG_FIELD(L, ToolStep13Target1), eng::Required)
        .Field(ENG_FIELD(L, ToolStep13Target2), eng::Required)
        .Field(ENG_FIELD(L, PaintBucket13), eng::Required)
        .Field(ENG_FIELD(L, DipClip))
        .Field(ENG_FIELD(L, ObjsEnable_13))
        .Field(ENG_FIELD(L, ObjsDisable_13))
        .Field(ENG_FIELD(L, PlasticEnable_14))
        .Field(ENG_FIELD(L, PlasticDisable_14))
        .Field(ENG_FIELD(L, ToolStep14), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, ToolStep14Outlines))
        .AlignedWith("ToolStep14")
        .Field(ENG_FIELD(L, ToolStep14Status))
        .AlignedWith("ToolStep14")
        .Field(ENG_FIELD(L, Hand_14))
        .Field(ENG_FIELD(L, currentPlastic_14))
        .Field(ENG_FIELD(L, ZoomStepLast))
        .Field(ENG_FIELD(L, ObjsEnable_14))
        .Field(ENG_FIELD(L, stickersDone_6))
        .Method("StartStep1", &L::StartStep1)
        .Method("ScrewRemoved_1", &L::ScrewRemoved_1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("CrackRemovedStep3", &L::CrackRemovedStep3)
        .Method("EnableCrackOutline_3", &L::EnableCrackOutline_3)
        .Method("DisableCrackOutline_3", &L::DisableCrackOutline_3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("StickerRemoved_6", &L::StickerRemoved_6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep8B", &L::StartStep8B)
        .Method("Step8BDone", &L::Step8BDone)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("PlasticPlaced11", &L::PlasticPlaced11)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep12", &L::StartStep12)
        .Method("Step12Done", &L::Step12Done)
        .Method("StartStep13", &L::StartStep13)
        .Method("Step13Done", &L::Step13Done)
        .Method("StartStep14", &L::StartStep14)
        .Method("PlasticRemoved14", &L::PlasticRemoved14)
        .Method("Step14Done", &L::Step14Done);
}

}  // namespace shine
