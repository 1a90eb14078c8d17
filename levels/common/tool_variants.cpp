/*
 * Lets a step's tool be swapped in play for another of its set when the UI reports a pick. Attach
 * ties Open and Close to the step, and between those two calls a report reaches ToolUnlocked,
 * which finds the slot for the UI's selected kind, moves the old tool out and the new one in, and
 * then re-aims whatever else depends on the tool. The step's own tool field is rewritten in place,
 * so it names the tool in use. Slots have to be added before Subscribe, because the home positions
 * used by later swaps are read there. Presses and releases of the hooked tools hide and show the
 * popup through one shared timer.
 */
#include "levels/common/tool_variants.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/scratch/scratch_card.h"
#include "shell/level_data.h"
#include "shell/ui/ui_manager.h"

namespace shine::steps {

namespace tw = eng::tween;

namespace {
// The object's address is part of the key, so two ToolVariants listening to one event have
// different keys. Add and Remove must use the same text, or the handler stays on the event.
eng::HandlerKey Key(const ToolVariants* v, const char* what) { return {v, what}; }
}  // namespace

ToolVariants::ToolVariants(LevelData& level, VariantStyle style) : level_(&level), style_(style) {}

ToolVariants::~ToolVariants() {
    // The handler holds a bare this, so it must not outlive the object.
    if (subscribed_) UI_Manager::OnToolUnlocked.Remove(Key(this, "ToolUnlocked"));
}

// slots_, homes_ and picked_ grow together and share one index; an entry added to one alone would
// shift the data of the later slots. The first call returns 0, the next 1. A picked_ entry of -1
// means no swap yet.
int ToolVariants::Add(VariantSlot slot) {
    slots_.push_back(std::move(slot));
    homes_.push_back({});
    picked_.push_back(-1);
    return static_cast<int>(slots_.size()) - 1;
}

// The scratch set wins if a slot names both. Null means the slot has no set, and callers have to
// check for it.
const std::vector<eng::Ref<BasicDrag>>* ToolVariants::ToolList(const VariantSlot& s) const {
    if (s.scratch) return &s.scratch->tool_list;
    if (s.plain) return &s.plain->tool_list;
    return nullptr;
}

// A second call adds no second handler but does read the positions again, so by then the tools
// must be standing at home.
void ToolVariants::Subscribe() {
    if (!subscribed_) {
        UI_Manager::OnToolUnlocked.Add(Key(this, "ToolUnlocked"), [this](int i) { ToolUnlocked(i); }, level_);
        subscribed_ = true;
    }
    StorePositions();
}

// Takes the world positions of this moment as homes. Run after a swap, it would record the place
// in play of the tool in hand as its home.
void ToolVariants::StorePositions() {
    for (size_t s = 0; s < slots_.size(); ++s) {
        const VariantSlot& slot = slots_[s];
        if (style_.move == VariantMove::PerSlot) {
            const auto* list = ToolList(slot);
            const size_t n = list ? list->size() : 0;
            if (n < 3)
                eng::log::Error(level_->object().name() + ": the variant set of slot " + std::to_string(s) + " has " +
                                std::to_string(n) + " tools, not 3");
            // A short set is reported but still stored as far as it goes: with two tools, entries
            // 0 and 1 are filled and entry 2 keeps its initial value.
            for (size_t i = 0; i < 3 && i < n; ++i)
                if (BasicDrag* d = (*list)[i].Get()) homes_[s][i] = d->transform().position();
        } else if (slot.tool && *slot.tool) {
            // The same position goes into all three entries, so homes[0] is valid for the moves
            // that share one home.
            homes_[s].fill((*slot.tool)->transform().position());
        }
    }
}

bool ToolVariants::gateOpen() const { return !style_.gated || level_->ToolChoiceEnabled(); }

void ToolVariants::setCanShowSelection(bool on) {
    // Kept here as well as in the UI, so ShowSelection can decide from its own copy.
    canShow_ = on;
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->canShowSelection = on;
}

void ToolVariants::Hook(BasicDrag* tool) {
    if (!tool) return;
    tool->OnMouseDownEvent.Add(Key(this, "HideSelection"), [this] { HideSelection(); }, level_);
    tool->OnMouseUpEvent.Add(Key(this, "ShowSelection"), [this] { ShowSelection(); }, level_);
}

void ToolVariants::Unhook(BasicDrag* tool) {
    if (!tool) return;
    tool->OnMouseDownEvent.Remove(Key(this, "HideSelection"));
    tool->OnMouseUpEvent.Remove(Key(this, "ShowSelection"));
}

// A tool without the chosen kind of follower is left as it is; the other kind is not touched.
void ToolVariants::Follow(BasicDrag* tool, bool on) const {
    if (!tool) return;
    eng::Component* f = nullptr;
    if (style_.follower == VariantFollower::Pool) f = tool->object().GetComponent<Vorn_CameraFollow_Pool>();
    else f = tool->object().GetComponent<Vorn_CameraFollow>();
    if (f) f->SetEnabled(on);
}

bool ToolVariants::HasFollower(const BasicDrag* tool) const {
    if (!tool) return false;
    const eng::Object& o = tool->object();
    if (style_.follower == VariantFollower::Pool) return o.GetComponent<Vorn_CameraFollow_Pool>() != nullptr;
    return o.GetComponent<Vorn_CameraFollow>() != nullptr;
}

// Order matters here: the slot is marked open and the tool hooked before the UI is filled, and the
// popup is shown last, after any pending hide has been dropped. A bad index or a closed gate
// changes nothing.
void ToolVariants::Open(int s) {
    if (s < 0 || s >= static_cast<int>(slots_.size()) || !gateOpen()) return;
    const VariantSlot& slot = slots_[static_cast<size_t>(s)];
    open_ = s;  // before LoadToolSel: it may report slot 0 at once
    Hook(slot.tool ? slot.tool->Get() : nullptr);
    if (UI_Manager* ui = UI_Manager::instance.Get()) {
        static const std::vector<eng::AssetRef> none;
        // The icons come from the same set ToolList would choose, with an empty list when the slot
        // has none, so the UI is still loaded.
        const auto& icons = slot.scratch ? slot.scratch->tool_Sprites : slot.plain ? slot.plain->tool_Sprites : none;
        std::vector<bool> status;
        if (slot.passStatus && slot.scratch) status = slot.scratch->toolStatus;
        ui->LoadToolSel(icons, static_cast<int>(slot.kind), status);
    }
    setCanShowSelection(style_.show != PanelShow::Never);
    // A hide still pending from the previous tool (a level that hides the popup as that tool leaves) would
    // take this popup away again just after it came in.
    hideDelayTween_.Kill();
    if (style_.show == PanelShow::OnOpen)
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(true);
}

// Clearing open_ makes ToolUnlocked ignore later picks. It is cleared only if this slot is the
// open one, so a late Close of slot 0 does not end a choice already opened for slot 1.
void ToolVariants::Close(int s) {
    if (s < 0 || s >= static_cast<int>(slots_.size()) || !gateOpen()) return;
    if (open_ == s) open_ = -1;
    setCanShowSelection(false);
    if (style_.hideOnClose) {
        // The popup goes now, so a delayed hide left running could only take away one shown later.
        hideDelayTween_.Kill();
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(false);
    }
    if (const auto* list = ToolList(slots_[static_cast<size_t>(s)]))
        for (auto& t : *list) {
            Unhook(t.Get());
            Follow(t.Get(), false);
        }
}

void ToolVariants::Attach(ToolStep& step, int s) {
    // The capture moves the old callback out before the new one is assigned, so earlier work is
    // kept and runs first. The callback holds this, so the object has to live as long as the step
    // can call it.
    step.onArrive = [this, s, before = std::move(step.onArrive)] {
        if (before) before();
        Open(s);
    };
    step.onTeardown = [this, s, before = std::move(step.onTeardown)] {
        if (before) before();
        Close(s);
    };
}

void ToolVariants::HideSelection() {
    hideDelayTween_.Kill();
    if (style_.hide == PopupHide::Immediate) {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(false);
        return;
    }
    hideDelayTween_ = tw::DelayedCall(level_, style_.hideDelay, [] {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(false);
    });
}

// The pending hide is cancelled even when showing is not allowed.
void ToolVariants::ShowSelection() {
    hideDelayTween_.Kill();
    if (canShow_)
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(true);
}

// The first match in order of Add wins. Two slots of one kind therefore need a current test, or
// the later one is never reached.
int ToolVariants::FindSlot(int kind) const {
    for (size_t s = 0; s < slots_.size(); ++s) {
        const VariantSlot& slot = slots_[s];
        if (static_cast<int>(slot.kind) == kind && (!slot.current || slot.current())) return static_cast<int>(s);
    }
    return -1;
}

void ToolVariants::ToolUnlocked(int i) {
    // The popup outlives its step (the teardown leaves it where the last press put it): a pick made on it
    // then must not swap the tool of a finished step, nor of the step the kind's index now points at.
    if (open_ < 0) return;
    UI_Manager* ui = UI_Manager::instance.Get();
    const int s = ui ? FindSlot(ui->selectedTool) : -1;
    const bool perStep = style_.indexPerStep && s >= 0;
    // With an index per step, picking 2 in one step and 2 again in the next still swaps, since the
    // new step's entry is -1. With the shared lastIndex the second pick would count as a repeat
    // and return below.
    const int previous = perStep ? picked_[static_cast<size_t>(s)] : lastIndex;
    if (i == previous) return;
    if (onReport) onReport(i);
    if (s < 0) {
        // No slot matches, so no tool moves, but the pick is remembered and a repeat of it is
        // ignored when lastIndex is the one compared.
        lastIndex = i;
        return;
    }
    VariantSlot& slot = slots_[static_cast<size_t>(s)];
    const auto* list = ToolList(slot);
    if (!list || i < 0 || i >= static_cast<int>(list->size()) || !(*list)[static_cast<size_t>(i)]) {
        eng::log::Error(level_->object().name() + ": variant " + std::to_string(i) + " of slot " + std::to_string(s) +
                        " has no tool in its set");
        // picked_ stays as it was, because no swap took place.
        lastIndex = i;
        return;
    }
    MoveToolLogic(s, i, previous);
    picked_[static_cast<size_t>(s)] = i;
    const size_t n = static_cast<size_t>(i);
    if (slot.particles && slot.scratch && n < slot.scratch->tool_tips.size())
        for (auto& p : *slot.particles)
            if (PlayParticlesOnCollision* pc = p.Get()) pc->Target = slot.scratch->tool_tips[n];
    if (slot.triggers && slot.plain && n < slot.plain->detect_obj.size())
        for (auto& h : *slot.triggers)
            if (CollisionActionHandler* ch = h.Get()) ch->triggerObject = slot.plain->detect_obj[n];
    if (slot.zoom)
        if (CameraController* cam = CameraController::Instance.Get())
            cam->MoveCamera(slot.zoom->CameraPos, slot.zoom->CameraFOV, style_.cameraDuration);
    // lastIndex still holds the earlier pick while onSwap runs, and a value the callback gives it
    // is overwritten on the next line; stepIndex already returns the new pick.
    if (slot.onSwap) slot.onSwap(i);
    lastIndex = i;
}

// A previous index of 0 to 2 names the home directly. Otherwise the tool is searched for in the
// set if homeByTool is on, else its present position serves. stays tells the caller not to place
// the tool after its slide.
eng::Vec3 ToolVariants::OutgoingHome(int s, const BasicDrag* old, int oldIndex, bool& stays) const {
    const auto& homes = homes_[static_cast<size_t>(s)];
    stays = false;
    if (oldIndex >= 0 && oldIndex <= 2) return homes[static_cast<size_t>(oldIndex)];
    if (!style_.homeByTool) return old->transform().position();
    if (const auto* list = ToolList(slots_[static_cast<size_t>(s)]))
        for (size_t i = 0; i < 3 && i < list->size(); ++i)
            if ((*list)[i].Get() == old) return homes[i];
    stays = true;
    return old->transform().position();
}

void ToolVariants::MoveToolLogic(int s, int newIndex, int oldIndex) {
    VariantSlot& slot = slots_[static_cast<size_t>(s)];
    BasicDrag* incoming = (*ToolList(slot))[static_cast<size_t>(newIndex)].Get();
    BasicDrag* old = slot.tool ? slot.tool->Get() : nullptr;
    const auto& homes = homes_[static_cast<size_t>(s)];
    auto ease = [this](tw::Tween t) {
        if (style_.swapEase) t.SetEase(*style_.swapEase);
        return t;
    };

    // Compared by object, so picking the variant already in hand does not send it away; it only
    // runs the way in again.
    if (old && &old->object() != &incoming->object()) {
        level_->ToolInputToggle(&old->object(), false);
        eng::Object* o = &old->object();
        eng::Ref<eng::Object> ref(o);
        tw::KillTweens(o);
        if (style_.move == VariantMove::PerSlot) {
            bool stays = false;
            const eng::Vec3 home = OutgoingHome(s, old, oldIndex, stays);
            // With a home at x = 3 the tool slides to local x = -3 and is then set down at its
            // home. The Ref is tested because the object may be gone when the slide ends.
            ease(tw::LocalMoveX(o, -home.x, style_.swapDuration)).OnComplete([ref, home, stays] {
                if (ref && !stays) ref->transform().SetPosition(home);
            });
        } else if (style_.move == VariantMove::SharedHome) {
            const eng::Vec3 home = homes[0];
            ease(tw::MoveLocal(o, {-home.x, home.y, home.z}, style_.swapDuration)).OnComplete([ref, home] {
                if (ref) ref->transform().SetPosition(home);
            });
        } else {
            // The home is a world position: a tool under a shifted parent must land there too.
            ease(tw::Move(o, homes[0], 0.25f));
        }
        Follow(old, false);
    }

    eng::Object* in = &incoming->object();
    in->SetActive(true);
    // A variant picked again while still sliding out has a move running that would pull against
    // the new one.
    tw::KillTweens(in);
    eng::Ref<BasicDrag> inRef(incoming);
    eng::Ref<LevelData> lvl(level_);
    eng::Ref<BasicDrag>* field = slot.tool;
    // lvl also guards this: as a member of the level, this object is gone when the level is. Input
    // is switched on only at arrival, so the tool cannot be dragged while sliding in.
    ease(tw::LocalMoveX(in, slot.targetX, style_.swapDuration)).OnComplete([this, inRef, lvl, field] {
        if (!lvl || !inRef) return;
        Hook(inRef.Get());
        level_->ToolInputToggle(&inRef->object(), true);
        // Not for a tool swapped out again meanwhile: its follow would move the camera from off screen.
        if (HasFollower(inRef.Get()))
            tw::DelayedCall(level_, style_.followDelay, [this, inRef, field] {
                // The field is compared again after each wait, since another pick may have
                // replaced this tool by then.
                if (field->Get() != inRef.Get()) return;
                if (!style_.followAfterFraming) {
                    Follow(inRef.Get(), true);
                    return;
                }
                // At the default 0.4 s swap and 0.2 s delay the follower would start after 0.6 s,
                // inside a framing of 1 s.
                AfterFraming(level_, [this, inRef, field] {
                    if (field->Get() == inRef.Get()) Follow(inRef.Get(), true);
                });
            });
    });

    if (slot.scratch) {
        const size_t n = static_cast<size_t>(newIndex);
        const auto& tips = slot.scratch->tool_tips;
        // Done at the pick, not at arrival. Each surface has its own brush sizes, indexed by
        // variant; where a list is too short, the surface keeps its old value.
        for (const ScratchCardData& d : slot.scratch->scratchManager) {
            ScratchCardManager* m = d.scratchManager.Get();
            ScratchCard* card = m ? m->Card.Get() : nullptr;
            if (!card) continue;
            if (n < tips.size()) card->ToolTip = tips[n];
            if (n < d.brushSizes.size()) card->BrushScale = d.brushSizes[n];
        }
    }
    *slot.tool = incoming;
}

}  // namespace shine::steps
