/*
 * Drives the fridge level as a chain of steps, each started and ended by its own methods. A
 * typical start slides a tool in through the kit. Its end, usually called from outside by name,
 * turns input off, sends the tool away and schedules the next start as a string. Counted steps add
 * up pieces first and end at the last one, or when the tool is let go after it. Flags on the level
 * make a repeated event harmless, and the fades, view swaps and tweens carry the chain on from
 * their completions. The table in Reflect is what ties those strings to the methods.
 */
#include "levels/level16/level16.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Input by hand: on sets canDrag and the collider only; off also clears the drag and the component.
steps::StepStyle Style() {
    // Starts from the chain preset and changes only the input mode, so everything else about how
    // tools are handled stays the kit's choice.
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    return s;
}

// The fridge's tools leave to local x 8 with the default ease.
Slide Out8() { return Slide{.x = 8}; }

// The ice outlines come back at a release once at most this many pieces are left.
constexpr int kIceHintLeft = 30;

// k of each step method (0: a method that reports no step of its own).
constexpr int kK[] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 9, 8, 10, 12, 13, 11, 12, 13, 17, 14, 15, 16, 21, 17, 18, 19, 25};

// Prefers the collider the drag already holds and searches the object only when that reference is
// empty. A null drag gives null, so callers can pass an unchecked reference.
eng::Collider2D* ColliderOf(BasicDrag* d) {
    if (!d) return nullptr;
    return d->thisCollider.Get() ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>();
}

// Does nothing when no camera controller exists.
void ResetCamera() {
    if (CameraController* cam = CameraController::Instance.Get()) cam->ResetCameraTween(-1);
}
}  // namespace

// The same values as the header's initialisers. The mice, rubbish, fruit and decoration totals are
// weighed against the length of their lists when pieces are counted; partsTotal has no list and is
// used as it is.
Level16::Level16() : kit_(*this, Style()) {
    miceTotal = 5;
    trashTotal = 11;
    partsTotal = 4;
    fruitTotal = 19;
    decorTotal = 19;
}

// The opening has to wait in two places, so it runs as a routine and not inline here.
void Level16::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Once the kit's opening is over, switches off what later steps switch on, so that nothing
// belonging to a later step reacts early. A new step with its own collider, follower or targets
// needs its line here too.
eng::Routine Level16::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (int n : {1, 2, 3}) StepKit::SetActive(StepNCol[n].Get(), false);
    StepKit::SetEnabled(StepCol7.Get(), false);
    StepKit::SetActive(HandIndication7.Get(), false);
    StepKit::SetEnabledAll(AllIceCols, false);
    StepKit::SetActiveAll(MiceKillCols, false);
    // Only dragging is barred here; the colliders stay as they are. StartStep10 turns the input of
    // these pieces on again.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = false;
    // StartStep11 enables these one by one, together with the tray of the same index.
    StepKit::SetEnabledAll(ItemCols11, false);
    StepKit::SetEnabledAll(AllMossCols13, false);
    StepKit::SetActive(StepNCol[15].Get(), false);
    StepKit::SetActive(StepNCol[17].Get(), false);
    StepKit::SetEnabled(FollowN[18].Get(), false);
    StepKit::SetActive(StepNCol[19].Get(), false);
    StepKit::SetEnabled(FollowN[19].Get(), false);
    StepKit::SetActiveAll(EnableObjStep20, false);
    StepKit::SetEnabled(FollowN[20].Get(), false);
    StepKit::SetActive(StepNCol[21].Get(), false);
    StepKit::SetEnabled(FollowN[21].Get(), false);
    StepKit::SetEnabled(FollowN[22].Get(), false);
    StepKit::SetActive(StepNCol[23].Get(), false);
    StepKit::SetEnabled(FollowN[23].Get(), false);
    StepKit::SetActiveAll(EnableObjStep24, false);
    StepKit::SetEnabled(FollowN[24].Get(), false);
    StepKit::SetActive(StepNCol[25].Get(), false);
    StepKit::SetEnabled(FollowN[25].Get(), false);
    // Comes back in StartStep28, after the sticker holder has finished sliding in.
    StepKit::SetActive(TargetHolder28.Get(), false);
    // Everything is already locked during this pause, so the player sees the scene for a second
    // before the first tool comes.
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of a tool step as the fields name them, by method number.
ToolStep Level16::Step(int method) const {
    // Anything outside 1 to 25 is read as 25, which keeps the table lookups below in range:
    // Step(0) and Step(28) both give the pieces of method 25. The later methods therefore build
    // their steps by hand.
    const int m = method >= 1 && method <= 25 ? method : 25;
    ToolStep s;
    // k is the number reported for the step, not the method's: method 14 gives 11. It is not
    // unique either, since methods 12 and 15 both give 12; they belong to different fridges.
    s.k = kK[m];
    s.tool = ToolStepN[m];
    s.follow = FollowN[m];
    s.col = StepNCol[m];
    s.zoom = ZoomStepN[m];
    // For the two counted scraping steps, the pieces are the same lists whose sizes
    // IceRemovedStep8 and MossRemovedStep13 count up to.
    if (m == 8) s.pieces = AllIceCols;
    if (m == 13) s.pieces = AllMossCols13;
    if (m == 20) {
        s.enable = EnableObjStep20;
        // On the tool's arrival the old objects fade over 2 s and are switched off only at the
        // end, so they don't vanish abruptly. An object without a sprite is switched off at once.
        s.onArrive = [this] {
            for (auto& o : DisableObjStep20) {
                eng::Object* obj = o.Get();
                if (!obj) continue;
                // The completion runs up to 2 s later, so it holds a reference it can test and not
                // the raw pointer.
                eng::Ref<eng::Object> ref = o;
                FadeOutAndHide(obj->GetComponent<eng::SpriteRenderer>(), 2, 0,
                               [ref] { StepKit::SetActive(ref.Get(), false); });
            }
        };
    }
    // Both lists go to the kit as they are, without the fade that method 20 gives its old objects.
    if (m == 24) s.enable = EnableObjStep24, s.disable = DisableObjStep24;
    return s;
}

// Framing, HUD and the slide-in to local x 0 (0.1 for the second tool) after 0.5 s.
void Level16::ToolIn(int method, bool advanceHud) {
    // Method 1 passes false for advanceHud, as the HUD already stands at the first step; the other
    // callers let it move on.
    kit_.StartTool(Step(method), In(method == 2 ? 0.1f : 0, 0.5f), {.advanceHud = advanceHud});
}

// The sprite's alpha to 0 from where it is; `then` when the fade has ended (at once without a sprite).
void Level16::FadeOutAndHide(const eng::Ref<eng::SpriteRenderer>& sr, float duration, float delay,
                             std::function<void()> then) const {
    // Running the continuation even without a sprite matters: Step16Done, Step20Done and
    // Step24Done hang the rest of the level on it, and an unassigned water sprite would otherwise
    // stop the chain.
    eng::SpriteRenderer* r = sr.Get();
    if (!r) {
        if (then) then();
        return;
    }
    // An earlier tween on the same renderer would go on writing its alpha against the new fade.
    tw::KillTweens(r);
    tw::Tween f = steps::FadeAlpha(r, 0, duration, delay);
    if (then) f.OnComplete(std::move(then));
}

// ---- Steps 1 to 5 (methods 1, 2, 3, 5, 6): five tools over the closed fridge ----

void Level16::StartStep1() { ToolIn(1, false); }
// The pattern of the plain tool steps: the flag lets the first event through, the tool slides out,
// and the next start is scheduled by its registered name. Renaming a start method means changing
// this string and its entry in Reflect.
void Level16::Step1Done() { kit_.EndTool(isStep1Done, Step(1), Out8(), "StartStep2", {.reframe = true, .delay = 1}); }
void Level16::StartStep2() { ToolIn(2); }
void Level16::Step2Done() { kit_.EndTool(isStep2Done, Step(2), Out8(), "StartStep3", {.reframe = true, .delay = 1}); }
void Level16::StartStep3() { ToolIn(3); }
// Goes to 5, not 4: StartStep4 and Step4Done have empty bodies, so scheduling them would end the
// chain here.
void Level16::Step3Done() { kit_.EndTool(isStep3Done, Step(3), Out8(), "StartStep5", {.reframe = true, .delay = 1}); }
void Level16::StartStep5() { ToolIn(5); }
void Level16::Step5Done() { kit_.EndTool(isStep5Done, Step(5), Out8(), "StartStep6", {.reframe = true, .delay = 1}); }
void Level16::StartStep6() { ToolIn(6); }
void Level16::Step6Done() { kit_.EndTool(isStep6Done, Step(6), Out8(), "StartStep7", {.reframe = true, .delay = 1}); }

// ---- Step 6 (method 7): the handle onto the door (the template lights the door then), a tap opens it ----

void Level16::StartStep7() {
    // Built by hand and not with Step(7), so that no zoom, follower or step collider is passed on.
    ToolStep s;
    s.tool = ToolStepN[7];
    s.k = 6;
    kit_.StartTool(s, In(0, 0.5f));  // the camera stays
    // The place on the door appears only now, when there is a handle to put on it.
    StepKit::SetActive(handleTarget.Get(), true);
}

void Level16::Step7Done() {
    if (isStep7Done) return;
    isStep7Done = true;
    // With the collider off, a further tap can't reach the door while the screen waits to darken.
    StepKit::SetEnabled(StepCol7.Get(), false);
    StepKit::SetActive(HandIndication7.Get(), false);
    kit_.SetBar(1, 0.5f);
    // The screen darkens 1 s later, and the ice step starts under it.
    kit_.ViewSwap({}, {.after = 1, .swapAt = 0, .next = "StartStep8", .nextDelay = 1});
    // Reported straight away, not when the darkening begins a second later.
    kit_.StepEvent(6);
}

// ---- Step 7 (method 8): the ice, counted; it ends at a release of the scraper ----

void Level16::StartStep8() {
    // The handle was left on the closed door, so it is hidden along with it. CloseFridge shows it
    // again.
    if (BasicDrag* handle = ToolStepN[7].Get()) handle->object().SetActive(false);
    StepKit::SetActive(FridgeOpen.Get(), true);
    StepKit::SetActive(FridgeClose.Get(), false);
    // Hooked before the scraper comes in, so the first press already quiets the outlines and the
    // first release can bring them back.
    kit_.HookHints(ToolStepN[8].Get(), this, &Level16::DisableIceOutline, &Level16::EnableIceOutline);
    ToolIn(8);
}

// CountPiece is true when the count reaches the number of ice colliders. The end then waits for
// the scraper to be let go, so the tool isn't pulled out of the player's hand.
void Level16::IceRemovedStep8() {
    if (kit_.CountPiece(currentIce, static_cast<int>(AllIceCols.size()), isStep8Done))
        kit_.FinishAtRelease(ToolStepN[8].Get(), this, &Level16::Step8Done);
}

void Level16::EnableIceOutline() {
    // With 50 pieces the outlines return from the 20th removed on. With 12 the threshold is 12 -
    // 30 = -18, so they return at every release; the cast to int is needed for that, as an
    // unsigned size would wrap to a huge number.
    if (currentIce >= static_cast<int>(AllIceCols.size()) - kIceHintLeft) StepKit::Pulse(iceOutlines, true);
}
void Level16::DisableIceOutline() { StepKit::Pulse(iceOutlines, false); }

void Level16::Step8Done() {
    // Uses step8Ended_ and not isStep8Done, because the count has already used that one by the
    // time the scraper is released.
    kit_.EndTool(step8Ended_, Step(8), OutLocal(10), "StartStep10", {.delay = 0.5f});
}

// ---- Step 8 (method 10): the rubbish into the bin, counted; it ends at the last piece, held or not ----

void Level16::StartStep10() {
    // There is no single tool here, so the HUD, the framing and the input that StartTool would see
    // to are done one by one.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[10]);
    StepKit::Pulse(AllTrashOutlines, true);
    // Undoes the canDrag = false of FirstFrame for each piece, and sees to the colliders as well.
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, steps::InputMode::Direct);
    kit_.SlideObject(Dustbin.Get(), {.x = 0, .delay = 0, .ease = tw::Ease::OutBack});
}

void Level16::TrashThrownStep10() {
    // trashDone belongs to the count, isStep10Done to the end of the step. ReachableTotal weighs
    // the configured 11 against the pieces the list really holds.
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone)) Step10Done();
}

void Level16::Step10Done() {
    if (isStep10Done) return;
    isStep10Done = true;
    // Method 10 runs before method 9, so the order of play follows k (8, then 9) and not the
    // method numbers.
    kit_.ScheduleNext("StartStep9", 1);  // the bin stays for the mice
    kit_.StepEvent(8);
}

// ---- Step 9 (method 9): hit the mice (Lvl16MouseKiller), then drag them into the bin ----

void Level16::StartStep9() {
    // Leaving the zoom unset is what keeps the camera where it is. The mice's objects, switched
    // off since FirstFrame, go in as the list to enable.
    ToolStep s;
    s.tool = ToolStepN[9];
    s.enable = MiceKillCols;
    s.k = 9;
    kit_.StartTool(s, In(0.55f, 0.5f, tw::Ease::OutBack));  // the camera stays on the rubbish's framing
    // The bin moves left to -0.46 while the tool settles at 0.55, so the two stand side by side.
    // Its delay of 0.85 s lets the tool, at 0.5 s, set off first.
    kit_.SlideObject(Dustbin.Get(), {.x = -0.46f, .delay = 0.85f, .ease = tw::Ease::OutBack});
}

void Level16::MiceThrownStep9() {
    // Counts mice thrown into the bin, not mice hit; a hit alone doesn't move the step on.
    if (kit_.CountPiece(miceThrown, steps::ReachableTotal(miceTotal, MiceKillCols.size()), miceDone)) Step9Done();
}

void Level16::Step9Done() {
    if (isStep9Done) return;
    isStep9Done = true;
    // The tool leaves with its own InBack slide, not through EndTool, and the bin goes out at the
    // same time.
    if (BasicDrag* tool = ToolStepN[9].Get())
        kit_.SlideObject(&tool->object(), {.x = 8, .delay = 0, .ease = tw::Ease::InBack});
    kit_.SlideObject(Dustbin.Get(), OutLocal(6));
    kit_.ScheduleNext("StartStep11", 1);
    kit_.StepEvent(9);
}

// ---- Step 10 (method 11): any tray released starts them all sliding out ----

void Level16::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[11]);
    StepKit::Pulse(taryOutlines, true);
    // Collider and tray are paired by index, which is why Reflect asks for aligned lists. If the
    // lengths differ, the loop stops at the shorter one.
    for (size_t i = 0; i < ItemCols11.size() && i < trayDrag.size(); ++i) {
        BasicDrag* tray = trayDrag[i].Get();
        if (!tray) continue;
        const int index = static_cast<int>(i);
        // The index in the key gives every tray a handler name of its own, such as ItemReleased0
        // and ItemReleased1.
        eng::HandlerKey key{this, "ItemReleased" + std::to_string(i)};
        tray->OnMouseUpEvent.Add(key, [this, index] { ItemReleased(index); }, this);
        // Collider, component and canDrag are all set, since a tray with any one of them off could
        // not be pulled.
        StepKit::SetEnabled(ItemCols11[i].Get(), true);
        tray->SetEnabled(true);
        tray->canDrag = true;
    }
}

void Level16::ItemReleased(int index) {
    // RemoveAllTrays skips this index, because the released tray leaves by its own tween below.
    selectedItem = index;
    StepKit::Pulse(taryOutlines, false);
    // Every tray is frozen, the released one included, so a second one can't be pulled while they
    // slide away.
    for (auto& t : trayDrag) {
        BasicDrag* d = t.Get();
        if (!d) continue;
        d->canDrag = false;
        d->isDragging = false;
        StepKit::SetEnabled(ColliderOf(d), false);
    }
    // Only the first release starts the slide-out; two routines would move the trays twice.
    if (trayReleased) return;
    trayReleased = true;
    // The sign is tested before the cast, as -1 would become a huge index. Without a valid tray
    // the routine starts directly, so the step still ends.
    BasicDrag* tray = index >= 0 && static_cast<size_t>(index) < trayDrag.size() ? trayDrag[size_t(index)].Get() : nullptr;
    if (!tray) {
        eng::StartRoutine(this, RemoveAllTrays());
        return;
    }
    tray->SetEnabled(false);
    tray->canDrag = false;
    eng::Object* obj = &tray->object();
    // Stops whatever still moves the tray, so that the drop starts from where it stands now.
    tw::KillTweens(obj);
    eng::Ref<Level16> self(this);
    // The tray drops by 0.25 in 0.25 s, as if off its rail, then moves 10 to the right in 0.55 s.
    // The others start only after these 0.8 s. The level is held by reference in case it has gone
    // by then.
    tw::MoveY(obj, obj->transform().position().y - 0.25f, 0.25f).OnComplete([obj, self] {
        tw::KillTweens(obj);
        tw::MoveX(obj, obj->transform().position().x + 10, 0.55f).OnComplete([self] {
            if (Level16* l = self.Get()) eng::StartRoutine(l, l->RemoveAllTrays());
        });
    });
}

// Sends the other trays out 0.35 s apart without waiting for each to finish. With three trays and
// the middle one released, tray 0 starts at once, tray 2 at 0.35 s, and the step ends at 0.7 s.
// The released tray costs no wait, while an empty slot still does.
eng::Routine Level16::RemoveAllTrays() {
    for (size_t j = 0; j < trayDrag.size(); ++j) {
        if (static_cast<int>(j) == selectedItem) continue;
        if (BasicDrag* tray = trayDrag[j].Get()) {
            eng::Object* obj = &tray->object();
            tw::KillTweens(obj);
            tw::MoveY(obj, obj->transform().position().y - 0.25f, 0.25f).OnComplete([obj] {
                tw::KillTweens(obj);
                tw::MoveX(obj, obj->transform().position().x + 20, 0.55f);
            });
        }
        co_await eng::WaitSeconds(0.35f);
    }
    // The last tray may still be sliding here, as its two moves take 0.8 s against the 0.35 s
    // wait. The 1 s before the next step covers the rest.
    Step11Done();
}

void Level16::Step11Done() {
    // Also registered by name, so the routine is not its only way in.
    if (step11Ended_) return;
    step11Ended_ = true;
    // Step9Done has already sent the bin to the same place; sliding it there again changes nothing
    // in the usual order.
    kit_.SlideObject(Dustbin.Get(), OutLocal(6));
    // Methods 12 and 13 are passed over here; they join the chain again at StartStep14.
    kit_.ScheduleNext("StartStep14", 1);
    kit_.StepEvent(10);
}

// ---- Steps 11 to 13 (methods 14 to 16): three tools inside; the water fades and the view swaps ----

void Level16::StartStep14() { ToolIn(14); }
// Unlike the steps on the closed fridge, these ends ask for no reframing; the next ToolIn sets its
// own framing.
void Level16::Step14Done() { kit_.EndTool(isStep14Done, Step(14), Out8(), "StartStep15", {.delay = 1}); }
void Level16::StartStep15() { ToolIn(15); }
void Level16::Step15Done() { kit_.EndTool(isStep15Done, Step(15), Out8(), "StartStep16", {.delay = 1}); }
void Level16::StartStep16() { ToolIn(16); }

// Not ended through EndTool, because the step must be reported later, when the water has gone. The
// flag and the switching off of input and follower are therefore done here by hand.
void Level16::Step16Done() {
    if (isStep16Done) return;
    isStep16Done = true;
    ResetCamera();
    const ToolStep s = Step(16);
    kit_.InputOff(s.tool.Get());
    kit_.FollowOff(s.follow);
    // A copy of the reference, so the callback needs nothing from the level and can test whether
    // the sprite still exists.
    eng::Ref<eng::SpriteRenderer> door = waterDoor;
    FadeOutAndHide(waterDoor, 2, 0, [door] {
        if (eng::SpriteRenderer* r = door.Get()) r->object().SetActive(false);
    });
    if (BasicDrag* tool = s.tool.Get()) kit_.SlideObject(&tool->object(), Out8());
    // The step reports when the water inside has gone, as the screen darkens for the trays' view.
    eng::Ref<Level16> self(this);
    // Only this fade carries the chain on; the door's water just disappears beside it. After 2 s
    // the screen darkens and step 13 is reported, the views change at 1.2 s while it is dark, and
    // StartStep18 follows.
    FadeOutAndHide(waterinfridge, 2, 0, [self] {
        Level16* l = self.Get();
        if (!l) return;
        l->kit_.ViewSwap([self] {
            if (Level16* v = self.Get()) {
                StepKit::SetActive(v->View1.Get(), false);
                StepKit::SetActive(v->View2.Get(), true);
            }
        }, {.swapAt = 1.2f, .zoom = l->MainZoom, .next = "StartStep18", .nextDelay = 1,
            .onFade = [self] {
                if (Level16* v = self.Get()) v->kit_.StepEvent(13);
            }});
    });
}

// ---- Steps 14 to 16 (methods 18 to 20): three tools on the trays; the water fades, the view swaps back ----

void Level16::StartStep18() {
    kit_.Frame(ZoomStepN[18]);  // before the HUD moves on
    kit_.AdvanceHud();
    ToolStep s = Step(18);
    // The framing was done above, so the zoom is cleared to keep StartTool from framing a second
    // time; advanceHud is false for the same reason.
    s.zoom.reset();
    kit_.StartTool(s, In(0, 0.5f), {.advanceHud = false});
}
void Level16::Step18Done() { kit_.EndTool(isStep18Done, Step(18), Out8(), "StartStep19", {.delay = 1}); }
void Level16::StartStep19() { ToolIn(19); }
void Level16::Step19Done() { kit_.EndTool(isStep19Done, Step(19), Out8(), "StartStep20", {.delay = 1}); }
void Level16::StartStep20() { ToolIn(20); }

void Level16::Step20Done() {
    // No next step is named, as the next start hangs on the fades below. A repeated event gets
    // false here and can't start them again.
    if (!kit_.EndTool(isStep20Done, Step(20), Out8(), nullptr)) return;
    FadeOutAndHide(waterOnBox, 2);
    eng::Ref<Level16> self(this);
    // Starts 0.15 s after the water on the box and so ends last, which is why the view swap waits
    // for this one.
    FadeOutAndHide(waterOnTray, 2, 0.15f, [self] {
        Level16* l = self.Get();
        if (!l) return;
        l->kit_.Frame(l->MainZoom);
        // StartStep26 is called inside the swap, not scheduled, so its framing is set while the
        // screen is still dark.
        l->kit_.ViewSwap([self] {
            if (Level16* v = self.Get()) {
                StepKit::SetActive(v->View2.Get(), false);
                StepKit::SetActive(v->View1.Get(), true);
                v->StartStep26();
            }
        }, {.swapAt = 1.05f});
    });
}

// ---- Step 17 (method 26): the fridge fills and closes by itself ----

void Level16::StartStep26() {
    // A framing time of 0.01 s is practically a jump; it is hidden by the dark screen of the swap
    // that calls this.
    kit_.Frame(ZoomStepN[26], 0.01f);
    kit_.After(0.75f, [this] { StepKit::SetActive(finalObjs.Get(), true); });
    // Timed from the start of the step: the food shows at 0.75 s, the door shuts at 3 s, and the
    // stickers are due at 3.5 s. No input is needed for any of it.
    kit_.After(3, [this] {
        CloseFridge();
        kit_.ScheduleNext("StartStep28", 0.5f);
        kit::PlaySfx(1, FridgeCloseClip);
        kit_.StepEvent(17);
    });
}

// The reverse of StartStep8: the handle returns with the closed door it was put on.
void Level16::CloseFridge() {
    StepKit::SetActive(FridgeOpen.Get(), false);
    if (BasicDrag* handle = ToolStepN[7].Get()) handle->object().SetActive(true);
    StepKit::SetActive(FridgeClose.Get(), true);
}

// ---- Step 18 (method 28): the stickers; the first one placed puts them all on and ends the level ----

void Level16::StartStep28() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[28]);
    // The targets appear only when the holder has arrived, so no sticker can be matched to one
    // during the slide.
    kit_.SlideObject(Tool28Holder.Get(), In(0, 0.5f), [this] { StepKit::SetActive(TargetHolder28.Get(), true); });
}

void Level16::PlaceStickers() {
    if (stickersPlaced_) return;  // every decoration placed calls it: the level ends once
    stickersPlaced_ = true;
    kit_.SetBar(1);
    // Sticker and target are paired by index up to the shorter list, and a pair with either half
    // missing is left out. All the pairs fly together, not just the one the player placed.
    for (size_t i = 0; i < stickers.size() && i < stickersTarget.size(); ++i) {
        eng::Object* s = stickers[i].Get();
        eng::Object* t = stickersTarget[i].Get();
        if (!s || !t) continue;
        // On the door for good: a sticker that flew into its pose is not dragged off it again.
        if (BasicDrag* d = s->GetComponent<BasicDrag>()) kit::LockPlacedItem(d);
        // A tween left over from the drag would pull against the flight to the target.
        tw::KillTweens(s);
        tw::Move(s, t->transform().position(), 0.5f);
        tw::Rotate(s, t->transform().eulerAngles(), 0.5f);
    }
    StepKit::SetActive(StarParticles.Get(), true);
    // The flights take 0.5 s, which leaves about 3 s to see the finished door and the stars.
    kit_.ScheduleLevelComplete(3.5f);
    kit_.StepEvent(18);
}

// ---- Steps of other fridges: reached only where a template binds them ----

void Level16::StartStep12() { ToolIn(12); }
void Level16::Step12Done() { kit_.EndTool(isStep12Done, Step(12), Out8(), "StartStep13", {.delay = 1}); }

void Level16::StartStep13() { ToolIn(13); }
// Counts like the ice: the flag belongs to the count, and step13Ended_ to the end that runs at the
// release.
void Level16::MossRemovedStep13() {
    if (kit_.CountPiece(currentMoss13, static_cast<int>(AllMossCols13.size()), isStep13Done))
        kit_.FinishAtRelease(ToolStepN[13].Get(), this, &Level16::Step13Done);
}
void Level16::Step13Done() {
    // Leads into StartStep14, the first of the tools inside, and so back into the common chain.
    kit_.EndTool(step13Ended_, Step(13), OutLocal(10), "StartStep14", {.delay = 0.5f});
}

void Level16::StartStep17() { ToolIn(17); }
void Level16::Step17Done() {
    // No next step is named, neither here nor in the swap; after the trays' view appears, the
    // following start has to be called from outside, for which StartStep18 is public.
    if (!kit_.EndTool(isStep17Done, Step(17), Out8(), nullptr)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .swapAt = 1.1f, .zoom = MainZoom});
}

void Level16::StartStep21() { ToolIn(21); }
void Level16::Step21Done() {
    if (!kit_.EndTool(isStep21Done, Step(21), Out8(), nullptr)) return;
    kit_.Frame(MainZoom);
    // A second after the framing, the grill slides out and is hidden on arrival while the box
    // comes in. The box is activated before its slide so that it is seen moving, and its collider
    // and hand wait until it stands still. StartStep22 is not scheduled here.
    kit_.After(1, [this] {
        eng::Ref<eng::Object> grill = GrillHolder;
        kit_.SlideObject(GrillHolder.Get(), {.x = 8, .ease = tw::Ease::InBack},
                         [grill] { StepKit::SetActive(grill.Get(), false); });
        StepKit::SetActive(Box.Get(), true);
        kit_.SlideObject(Box.Get(), {.x = 0, .delay = 1, .ease = tw::Ease::OutBack}, [this] {
            StepKit::SetEnabled(BoxCol.Get(), true);
            StepKit::SetActive(BoxHand.Get(), true);
        });
    });
}

void Level16::StartStep22() { ToolIn(22); }
void Level16::Step22Done() { kit_.EndTool(isStep22Done, Step(22), Out8(), "StartStep23", {.delay = 1}); }
void Level16::StartStep23() { ToolIn(23); }
void Level16::Step23Done() { kit_.EndTool(isStep23Done, Step(23), Out8(), "StartStep24", {.delay = 1}); }
void Level16::StartStep24() { ToolIn(24); }

// The last tool and the box holder leave, then the screen darkens and the fridge's view comes back.
void Level16::OutBoxAndGrill(float after) {
    // Also runs when the level comes from Step24Done, where the last tool was not used; the slide
    // then just leaves it outside.
    if (BasicDrag* t25 = ToolStepN[25].Get()) kit_.SlideObject(&t25->object(), Out8());
    kit_.SlideObject(BoxHolder.Get(), {.x = 8, .delay = 1.5f, .ease = tw::Ease::InBack});
    // A negative delay, as Step24Done passes, picks the swap at 1.05 s; Step25Done passes 2.5 and
    // gets 1.1 s. Both routes meet again in StartStep26.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(View1.Get(), true);
        StartStep26();
    }, {.after = after, .swapAt = after < 0 ? 1.05f : 1.1f});
}

void Level16::Step24Done() {
    if (!kit_.EndTool(isStep24Done, Step(24), Out8(), nullptr)) return;
    ResetCamera();
    eng::Ref<Level16> self(this);
    // The box and the tool leave only when the water has faded, 2 s after the end of the step.
    FadeOutAndHide(waterOnBox, 2, 0, [self] {
        if (Level16* l = self.Get()) l->OutBoxAndGrill(-1);
    });
}

void Level16::StartStep25() { ToolIn(25); }
void Level16::Step25Done() {
    if (isStep25Done) return;
    isStep25Done = true;
    // The tool is put out of use at once but stays in sight; OutBoxAndGrill takes it away a second
    // later.
    const ToolStep s = Step(25);
    kit_.FollowOff(s.follow);
    StepKit::SetActive(s.col.Get(), false);
    kit_.InputOff(s.tool.Get());  // it leaves later, with the box
    kit_.Frame(MainZoom);
    kit_.After(1, [this] { OutBoxAndGrill(2.5f); });
    kit_.StepEvent(25);
}

void Level16::PartPlacedStep26() {
    // Compared with partsTotal directly, since there is no list of parts to limit it: with 4, the
    // fourth part ends the step.
    if (kit_.CountPiece(partsPlaced, partsTotal, isStep26Done)) Step26Done();
}
void Level16::Step26Done() {
    kit_.ScheduleNext("StartStep27", 1);
    kit_.StepEvent(26);
}

void Level16::StartStep27() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[27], 0.01f);
    // The fruit can be picked up only once the basket has come to rest, so none is dragged out of
    // a moving basket.
    kit_.SlideObject(BasketStep27.Get(), In(0, 0.5f), [this] { StepKit::SetEnabledAll(FruitCols27, true); });
}
void Level16::FruitPlacedStep27() {
    if (kit_.CountPiece(fruitPlaced, steps::ReachableTotal(fruitTotal, FruitCols27.size()), isStep27Done))
        Step27Done();
}
void Level16::Step27Done() {
    kit_.SlideObject(BasketStep27.Get(), OutLocal(8));
    // Leaves the basket 2.5 s to get out of the way before the door shuts; the stickers follow
    // half a second later. The step itself is reported at once, below.
    kit_.After(2.5f, [this] {
        StepKit::SetActive(FridgeOpen.Get(), false);
        StepKit::SetActive(FridgeClose.Get(), true);
        kit_.ScheduleNext("StartStep28", 0.5f);
        kit::PlaySfx(1, FridgeCloseClip);
    });
    kit_.StepEvent(27);
}

// The counted ending for decorations, where every one has to be placed. PlaceStickers is the other
// ending and finishes at the first one.
void Level16::DecorPlacedStep28() {
    if (kit_.CountPiece(decorPlaced, steps::ReachableTotal(decorTotal, stickers.size()), isStep28Done)) Step28Done();
}
void Level16::Step28Done() {
    // The targets go first, so the finished door is seen without them while the stars play.
    StepKit::SetActive(TargetHolder28.Get(), false);
    StepKit::SetActive(StarParticles.Get(), true);
    kit_.ScheduleLevelComplete(3);
    kit_.StepEvent(21);
}

// Publishes fields and methods under the names that templates and ScheduleNext use. A method
// missing here can't be reached by name, and a renamed field no longer matches its template, so
// the spellings, taryOutlines included, have to stay.
void Level16::Reflect(eng::TypeBuilder<Level16>& t) {
    using L = Level16;
    // The constraints follow what the steps rely on: required lists have at least one entry where
    // a count or loop needs it, paired lists are aligned, and the mice, rubbish, fruit and
    // decoration totals may not exceed their lists, or their count could never be reached.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags,
                {1, 2, 3, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required,
                {1, 2, 3, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        .Family({"cameFollow1", "cameFollow2", "cameFollow3", "", "cameFollow5", "cameFollow6", "", "", "", "", "",
                 "", "", "cam_Follow14", "cam_Follow15", "cam_Follow16", "", "ToolStep18CameraFollow",
                 "ToolStep19CameraFollow", "ToolStep20CameraFollow", "ToolStep21CameraFollow",
                 "ToolStep22CameraFollow", "ToolStep23CameraFollow", "ToolStep24CameraFollow",
                 "ToolStep25CameraFollow"},
                &L::FollowN)
        .Family("Step%dCol", &L::StepNCol, eng::NoFlags, {1, 2, 3, 15, 17, 19, 21, 23, 25})
        .Field(ENG_FIELD(L, HandIndication7))
        .Field(ENG_FIELD(L, StepCol7), eng::Required)
        .Field(ENG_FIELD(L, handleTarget))
        .Field(ENG_FIELD(L, AllIceCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, iceOutlines))
        .Field(ENG_FIELD(L, currentIce))
        .Field(ENG_FIELD(L, Dustbin))
        .Field(ENG_FIELD(L, MiceKillCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, miceDone))
        .Field(ENG_FIELD(L, miceThrown))
        .Field(ENG_FIELD(L, miceTotal))
        .AtMostLengthOf("MiceKillCols")
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Field(ENG_FIELD(L, ItemCols11), eng::Required)
        .MinCount(1)
        .AlignedWith("trayDrag")
        .Field(ENG_FIELD(L, trayDrag), eng::Required)
        .Field(ENG_FIELD(L, taryOutlines))
        .Field(ENG_FIELD(L, AllMossCols13))
        .Field(ENG_FIELD(L, currentMoss13))
        .Field(ENG_FIELD(L, waterinfridge))
        .Field(ENG_FIELD(L, waterDoor))
        .Field(ENG_FIELD(L, EnableObjStep20))
        .Field(ENG_FIELD(L, DisableObjStep20))
        .Field(ENG_FIELD(L, waterOnTray))
        .Field(ENG_FIELD(L, GrillHolder))
        .Field(ENG_FIELD(L, Box))
        .Field(ENG_FIELD(L, BoxCol))
        .Field(ENG_FIELD(L, BoxHand))
        .Field(ENG_FIELD(L, EnableObjStep24))
        .Field(ENG_FIELD(L, DisableObjStep24))
        .Field(ENG_FIELD(L, waterOnBox))
        .Field(ENG_FIELD(L, BoxHolder))
        .Field(ENG_FIELD(L, finalObjs))
        .Field(ENG_FIELD(L, partsPlaced))
        .Field(ENG_FIELD(L, partsTotal))
        .Field(ENG_FIELD(L, BasketStep27))
        .Field(ENG_FIELD(L, FruitCols27))
        .Field(ENG_FIELD(L, fruitPlaced))
        .Field(ENG_FIELD(L, fruitTotal))
        .AtMostLengthOf("FruitCols27")
        .Field(ENG_FIELD(L, FridgeOpen), eng::Required)
        .Field(ENG_FIELD(L, FridgeClose), eng::Required)
        .Field(ENG_FIELD(L, FridgeCloseClip))
        .Field(ENG_FIELD(L, stickers), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, stickersTarget), eng::Required)
        .AlignedWith("stickers")
        .Field(ENG_FIELD(L, Tool28Holder))
        .Field(ENG_FIELD(L, TargetHolder28))
        .Field(ENG_FIELD(L, decorPlaced))
        .Field(ENG_FIELD(L, decorTotal))
        .AtMostLengthOf("stickers")
        .Field(ENG_FIELD(L, StarParticles))
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("IceRemovedStep8", &L::IceRemovedStep8)
        .Method("MiceThrownStep9", &L::MiceThrownStep9)
        .Method("TrashThrownStep10", &L::TrashThrownStep10)
        .Method("Step12Done", &L::Step12Done)
        .Method("MossRemovedStep13", &L::MossRemovedStep13)
        .Method("Step14Done", &L::Step14Done)
        .Method("Step15Done", &L::Step15Done)
        .Method("Step16Done", &L::Step16Done)
        .Method("Step17Done", &L::Step17Done)
        .Method("StartStep18", &L::StartStep18)
        .Method("Step18Done", &L::Step18Done)
        .Method("Step19Done", &L::Step19Done)
        .Method("Step20Done", &L::Step20Done)
        .Method("Step21Done", &L::Step21Done)
        .Method("StartStep22", &L::StartStep22)
        .Method("Step22Done", &L::Step22Done)
        .Method("Step23Done", &L::Step23Done)
        .Method("Step24Done", &L::Step24Done)
        .Method("Step25Done", &L::Step25Done)
        .Method("PartPlacedStep26", &L::PartPlacedStep26)
        .Method("FruitPlacedStep27", &L::FruitPlacedStep27)
        .Method("DecorPlacedStep28", &L::DecorPlacedStep28)
        .Method("PlaceStickers", &L::PlaceStickers)
        .Method("MossRemovedStep4", &L::MossRemovedStep4)
        .Method("ItemRemoved11", &L::ItemRemoved11)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("EnableIceOutline", &L::EnableIceOutline)
        .Method("DisableIceOutline", &L::DisableIceOutline)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("ItemReleased", &L::ItemReleased)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep12", &L::StartStep12)
        .Method("StartStep13", &L::StartStep13)
        .Method("Step13Done", &L::Step13Done)
        .Method("StartStep14", &L::StartStep14)
        .Method("StartStep15", &L::StartStep15)
        .Method("StartStep16", &L::StartStep16)
        .Method("StartStep17", &L::StartStep17)
        .Method("StartStep19", &L::StartStep19)
        .Method("StartStep20", &L::StartStep20)
        .Method("StartStep21", &L::StartStep21)
        .Method("StartStep23", &L::StartStep23)
        .Method("StartStep24", &L::StartStep24)
        .Method("StartStep25", &L::StartStep25)
        .Method("StartStep26", &L::StartStep26)
        .Method("Step26Done", &L::Step26Done)
        .Method("StartStep27", &L::StartStep27)
        .Method("Step27Done", &L::Step27Done)
        .Method("StartStep28", &L::StartStep28)
        .Method("Step28Done", &L::Step28Done);
}

}  // namespace shine
