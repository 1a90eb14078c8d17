/*
 * Runs the glue and patch steps from a trigger touch to the level's report, as chains of tweens
 * and delayed calls. A touch is matched to a spot and the dragged tool is stopped; LayGlue,
 * ArriveGlue, ReturnTool and CountGlue then hand over to one another, reading the member's Rules()
 * and Spot(i) at every stage. Fades and patches take the shorter paths FadeSpot and Place, and
 * level 7's bottle has a chain of its own. What must survive between stages lives in the member (a
 * done or started flag, the count) and in the tool's drag flags, so callbacks resolve their Ref
 * again before they go on.
 */
#include "levels/common/glue_patch.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

namespace tw = eng::tween;

namespace {

constexpr float kBarTime = 0.25f;
// Shared by the add-glue glide and the patch glide. The delayed glue sound in LayGlue has its own
// 0.5 s, so a change here moves the arrival but not that sound.
constexpr float kGlideTime = 0.5f;

void Play(int source, const eng::AssetRef& clip, float delay = 0) {
    if (!clip.empty()) kit::PlaySfx(source, clip, delay);
}

// Gives null both for an index past the end and for an unset entry, so callers need only one null
// check even when aligned lists differ in length.
template <class T> T* At(const std::vector<eng::Ref<T>>& list, size_t i) { return i < list.size() ? list[i].Get() : nullptr; }
template <class T> eng::Object* ObjectAt(const std::vector<eng::Ref<T>>& list, size_t i) {
    T* c = At(list, i);
    return c ? &c->object() : nullptr;
}

void SetActive(eng::Object* o, bool on) { steps::StepKit::SetActive(o, on); }

// Where a counting member stands after one more spot: the bar, and whether it is done.
bool Count(int& count, int total) {
    // With a total of 2 the first spot gives 1 >= 2, false, and the bar goes to 0.5; the second
    // gives 2 >= 2 and the bar goes to exactly 1. The >= also keeps the bar at 1 if the count ever
    // passes the total.
    ++count;
    const bool done = count >= total;
    kit::SetProgressBar(done ? 1.0f : static_cast<float>(count) / static_cast<float>(total), kBarTime);
    return done;
}

// ---- Add glue: the glide, the glue laid in the tool's place, the tool back, the count ----

template <class M> int GlueTotal(const M& m) {
    // A fixed doneAt wins over the list length: level 4 ends after 2 spots even if Detects holds
    // more, while levels 10 and 12 leave it 0 and need the whole list.
    const GlueRules r = m.Rules();
    return r.doneAt > 0 ? r.doneAt : static_cast<int>(m.Detects.size());
}

template <class M> void CountGlue(M& m, size_t i) {
    // Last stage of a spot. The rules are taken by value because Rules() returns a reference in
    // GlueSpots but a temporary in Lvl4AddGlue, and this template serves both.
    const GlueRules r = m.Rules();
    if (m.isDone) return;  // a spot still in flight when the member finished counts for nothing
    const GlueSpot spot = m.Spot(i);
    BasicDrag* tool = m.Tool.Get();
    if (r.hideTargetAtCount) SetActive(spot.target, false);
    if (tool) SetActive(&tool->object(), true);
    if (spot.hideShown) SetActive(spot.shown, false);
    // The new home is stored before the tool is freed and allowed to return, so a return that
    // follows already goes to newHome.
    if (tool && r.moveHome) tool->startPos = r.newHome;
    if (tool && spot.target && r.snapAtCount) tool->transform().SetPosition(spot.target->transform().position());
    const bool done = Count(m.glueAdded, std::max(1, GlueTotal(m)));
    // Between spots the tool has to be freed or the player could not carry it to the next one.
    // After the last spot it stays stopped unless freeWhenDone is set.
    if (!done || r.freeWhenDone) {
        glue::FreeTool(tool);
        if (tool && r.moveHome) tool->canReturn = true;
    }
    if (!done) {
        if (r.reportEach) glue::Report(m, m.thisLevel, r.reportEach);
        return;
    }
    // Set before the report, so a level method that calls AddGlue again from inside it is turned
    // away by LayGlue.
    m.isDone = true;
    if (r.report) glue::Report(m, m.thisLevel, r.report);
}

// Ends the glue laying. With hideShown the tool and the object that stood in for it swap here;
// otherwise the tool stays hidden until CountGlue shows it.
template <class M> void ReturnTool(M& m, size_t i) {
    const GlueRules r = m.Rules();
    const GlueSpot spot = m.Spot(i);
    BasicDrag* tool = m.Tool.Get();
    if (spot.hideShown) {
        if (tool) SetActive(&tool->object(), true);
        SetActive(spot.shown, false);
    }
    if (tool && r.endDragOnReturn) tool->OnDragEnd(r.sendHome);
    steps::StepKit::SetEnabled(spot.blob, false);
    // Both times run from arrival, so only the difference is left to wait. Level 4 waits 0.75 -
    // 0.55 = 0.2 s; levels 10 and 12 have equal times, so the spot counts at once in the same
    // call.
    const float wait = r.countAt - r.returnAt;
    if (wait <= 0) {
        CountGlue(m, i);
        return;
    }
    eng::Ref<M> self(&m);
    tw::DelayedCall(&m, wait, [self, i] {
        if (M* c = self.Get()) CountGlue(*c, i);
    });
}

// Runs when the glide ends, and everything it schedules is timed from this moment. For level 4,
// counted from the touch: arrival at 0.5 s, glue laid at 1.0, tool back at 1.05, spot counted at
// 1.25.
template <class M> void ArriveGlue(M& m, size_t i) {
    const GlueRules r = m.Rules();
    const GlueSpot spot = m.Spot(i);
    if (BasicDrag* tool = m.Tool.Get()) SetActive(&tool->object(), false);
    SetActive(spot.shown, true);
    if (r.soundOnArrival) Play(1, m.GlueAddClip);
    eng::Ref<M> self(&m);
    // A negative layAt means the member has no separate laid glue, so this stage is left out.
    if (r.layAt >= 0)
        tw::DelayedCall(&m, r.layAt, [self, i] {
            M* c = self.Get();
            if (!c) return;
            const GlueSpot s = c->Spot(i);
            // Shown before the tool and target are checked, so the laid glue appears even if
            // either is gone by now.
            SetActive(s.laid, true);
            BasicDrag* tool = c->Tool.Get();
            if (!tool || !s.target) return;
            eng::Object* obj = &tool->object();
            // The tool is hidden at this point, so the jump to the spot's pose is not seen. layAt
            // must stay below returnAt by more than the 0.001 s of these tweens, or the tool would
            // reappear before it stands there.
            tw::KillTweens(obj);
            tw::RotateTo(obj, s.target->transform().rotation(), 0.001f);
            tw::Move(obj, s.target->transform().position(), 0.001f);
        });
    tw::DelayedCall(&m, r.returnAt, [self, i] {
        if (M* c = self.Get()) ReturnTool(*c, i);
    });
}

// First stage, also reached when AddGlue is called directly. A negative index or a finished member
// is dropped silently; an index past the lists yields a null target from Spot and ends in the
// error below, before the tool is touched.
template <class M> void LayGlue(M& m, int index) {
    if (m.isDone || index < 0) return;
    const GlueRules r = m.Rules();
    const size_t i = static_cast<size_t>(index);
    const GlueSpot spot = m.Spot(i);
    BasicDrag* tool = m.Tool.Get();
    if (!tool || !spot.target) {
        eng::log::Error(m.object().path() + " (" + (m.type() ? m.type()->name : M::StaticTypeName()) + "): spot " + std::to_string(index) +
                        " has no tool or no target");
        return;
    }
    // Stopped for the whole glide: with the drag off nothing else pulls at the tool while the
    // tweens move it, and with its collider off it cannot start another spot on the way.
    glue::StopTool(tool);
    eng::Ref<M> self(&m);
    // Timed from the touch by a call of its own, so it falls at about the moment the 0.5 s glide
    // ends without depending on that tween finishing.
    if (!r.soundOnArrival)
        tw::DelayedCall(&m, 0.5f, [self] {
            if (M* c = self.Get()) Play(1, c->GlueAddClip);
        });
    eng::Object* obj = &tool->object();
    // Has to come before the new tweens, since it would cancel them as well. It clears any
    // movement still running on the tool from the drag.
    tw::KillTweens(obj);
    if (r.rotate) tw::RotateTo(obj, spot.target->transform().rotation(), kGlideTime);
    // The rest of the chain hangs on this move alone; the rotation is optional and takes the same
    // time.
    tw::Move(obj, spot.target->transform().position(), kGlideTime).OnComplete([self, i] {
        if (M* c = self.Get()) ArriveGlue(*c, i);
    });
}

// ---- Fade glue ----

// Fades the sprites of one spot and counts it; true when the member is done.
bool FadeSpot(const FadeRules& r, const eng::Ref<eng::SpriteRenderer>* sprites, size_t n, OutlinePulse* outline,
              int& count) {
    // The outline is optional. Its pulse is stopped whether or not the material is changed, and
    // the material only where the outline's object has a sprite.
    if (outline) {
        outline->DisableAnim();
        if (r.plainOutline && outline->object().GetComponent<eng::SpriteRenderer>()) {
            try {
                kit::SetPlainMaterial(&outline->object());
            } catch (...) {
            }
        }
    }
    // An unset sprite does not stop the spot: the others still fade, and the spot counts even with
    // no sprite at all.
    for (size_t k = 0; k < n; ++k) {
        if (r.killFirst) steps::StepKit::Fade(sprites[k], 0, 0.5f);
        else if (eng::SpriteRenderer* sr = sprites[k].Get()) steps::FadeAlpha(sr, 0, 0.5f);
    }
    return Count(count, std::max(1, r.doneAt));
}

// ---- Place patch ----

void Place(eng::Component& self, BasicDrag* tool, eng::Object* target, const eng::AssetRef& clip,
           const PatchRules& r, const eng::Ref<LevelData>& level) {
    // Stopping and sound come first because both patch members need them; one that does not glide
    // ends right after, with no report. The target is checked only after that, so a frozen patch
    // may pass null without an error.
    glue::StopTool(tool);
    Play(2, clip, r.clipDelay);
    if (!r.glide || !tool) return;
    if (!target) {
        eng::log::Error(self.object().path() + ": the patch has no Target to land on");
        return;
    }
    eng::Object* obj = &tool->object();
    tw::KillTweens(obj);
    tw::RotateTo(obj, target->transform().rotation(), kGlideTime);
    // The callback runs after this function has returned, when r, a temporary of the caller, is
    // gone. It therefore takes its own Refs and a copy of the report pointer, which stays valid
    // because the rules set it from a string literal.
    eng::Ref<eng::Component> me(&self);
    eng::Ref<eng::Object> patch(obj), place(target);
    const char* report = r.report;
    eng::Ref<LevelData> lvl = level;
    tw::Move(obj, target->transform().position(), kGlideTime).OnComplete([me, patch, place, report, lvl] {
        // The target doubles as the placed patch: it is switched on as the dragged one is hidden,
        // at the same pose, so the swap does not show. The level hears of it last, when the scene
        // is already in its final state.
        SetActive(place.Get(), true);
        SetActive(patch.Get(), false);
        if (eng::Component* c = me.Get(); c && report) glue::Report(*c, lvl, report);
    });
}

}  // namespace

namespace glue {

int Match(const std::vector<eng::Ref<eng::Object>>& spots, const eng::Collider2D& other) {
    // A spot already switched off (its collider or its object) cannot start again.
    if (!other.enabled() || !other.object().activeInHierarchy()) return -1;
    // Compares object identity, so an unset entry never matches. The index found is the one used
    // to read the lists aligned with Detects.
    const eng::Object* hit = &other.object();
    for (size_t i = 0; i < spots.size(); ++i)
        if (spots[i].Get() == hit) return static_cast<int>(i);
    return -1;
}

// Leaves canReturn alone: a member that must keep the tool from going home clears that flag
// itself, as level 4 does.
void StopTool(BasicDrag* tool) {
    if (!tool) return;
    tool->SetEnabled(false);
    if (eng::Collider2D* c = tool->thisCollider.Get()) c->SetEnabled(false);
    tool->isDragging = false;
    tool->canDrag = false;
}

// Reverses StopTool except for isDragging, which stays false, so the tool is free but not held.
void FreeTool(BasicDrag* tool) {
    if (!tool) return;
    tool->SetEnabled(true);
    if (eng::Collider2D* c = tool->thisCollider.Get()) c->SetEnabled(true);
    tool->canDrag = true;
}

// The method name must not be null; callers with an optional report test it first. A failed report
// is logged and dropped, so the level is not told again.
void Report(const eng::Component& self, const eng::Ref<LevelData>& level, const char* method) {
    LevelData* lvl = level.Get();
    if (!lvl) steps::ReportUnsetLevel(self, "thisLevel");
    else if (!eng::InvokeMethod(*lvl, method))
        eng::log::Error(self.object().path() + ": thisLevel has no method " + method + "; the report is lost");
}

}  // namespace glue

// ---- Members ----

namespace {
// Keeps the default timing: 0.5 s of glide plus 1.3 s of laying, so Step8Done comes about 1.8 s
// after the last touch.
GlueRules Level10Glue() {
    GlueRules r;
    r.report = "Step8Done";
    return r;
}
GlueRules Level12Glue() {
    GlueRules r;
    r.soundOnArrival = true;
    // Both are set together so that the return and the count fall in one call. Raising only
    // countAt would open a gap in which the tube is still hidden.
    r.returnAt = r.countAt = Lvl12AddGlue::kGlueTime;
    r.endDragOnReturn = false;
    // Since no drag end moves the tube, its position is set outright here and the player picks it
    // up from the spot.
    r.snapAtCount = true;
    r.hidePointer = true;
    r.reportEach = "Step5NextCam";
    r.report = "Step5Done";
    return r;
}
}  // namespace

Lvl10AddGlue::Lvl10AddGlue() : GlueSpots(Level10Glue()) {}
Lvl12AddGlue::Lvl12AddGlue() : GlueSpots(Level12Glue()) {}

// One animator fills two roles: its object is shown while the glue is laid and is not hidden
// again, and the animator itself is stopped on return, so its last pose remains as the finished
// glue.
GlueSpot GlueSpots::Spot(size_t i) const {
    GlueSpot s;
    s.target = At(Targets, i);
    s.shown = ObjectAt(Glues, i);
    s.blob = At(Glues, i);
    return s;
}
void GlueSpots::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    const int i = glue::Match(Detects, other);
    if (i < 0) return;
    eng::Object* spot = Detects[static_cast<size_t>(i)].Get();
    // Switching the spot off is also what prevents a second start, as Match refuses an object that
    // is not active.
    SetActive(spot, false);
    if (rules_.hidePointer && spot) SetActive(spot->child(0), false);  // a spot without a pointer is fine
    AddGlue(i);
}
// A direct call skips the matching and leaves the marker in Detects switched on, because only the
// trigger path turns it off.
void GlueSpots::AddGlue(int index) { LayGlue(*this, index); }
// AlignedWith refers to Detects by its text name, so renaming that field means changing these
// strings too.
void GlueSpots::Reflect(eng::TypeBuilder<GlueSpots>& t) {
    t.Field(ENG_FIELD(GlueSpots, thisLevel), eng::Required)
        .Field(ENG_FIELD(GlueSpots, Tool), eng::Required)
        .Field(ENG_FIELD(GlueSpots, Glues)).AlignedWith("Detects")
        .Field(ENG_FIELD(GlueSpots, Targets)).AlignedWith("Detects")
        .Field(ENG_FIELD(GlueSpots, Detects)).MinCount(1)
        .Field(ENG_FIELD(GlueSpots, GlueAddClip))
        .Field(ENG_FIELD(GlueSpots, isDone))
        .Field(ENG_FIELD(GlueSpots, glueAdded))
        .Method("AddGlue", &GlueSpots::AddGlue);
}

GlueRules Lvl4AddGlue::Rules() {
    GlueRules r;
    r.rotate = true;
    r.soundOnArrival = true;
    // Level 4 lays the glue 0.05 s before the tool returns, which leaves room for the hidden jump
    // onto the spot's pose.
    r.layAt = 0.5f;
    r.returnAt = 0.55f;
    // The drag ends without sending the tool home, because its new home is set only 0.2 s later,
    // at the count.
    r.sendHome = false;
    r.countAt = 0.75f;
    r.moveHome = true;
    r.newHome = {-0.35f, -1.3f, 0};
    r.freeWhenDone = true;
    r.hideTargetAtCount = false;
    // Fewer than two spots could never reach this, which is why Detects is declared with
    // MinCount(2).
    r.doneAt = 2;
    return r;
}
GlueSpot Lvl4AddGlue::Spot(size_t i) const {
    GlueSpot s;
    s.target = At(Targets, i);
    s.shown = At(GlueAnimators, i);
    s.laid = At(Glues, i);
    s.hideShown = true;
    return s;
}
void Lvl4AddGlue::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    const int i = glue::Match(Detects, other);
    if (i < 0) return;
    other.SetEnabled(false);
    // Keeps the tool from going home while the glue is laid. CountGlue sets the flag again through
    // moveHome, after the last spot too because of freeWhenDone.
    if (BasicDrag* tool = Tool.Get()) tool->canReturn = false;
    glue::StopTool(Tool.Get());
    SetActive(Detects[static_cast<size_t>(i)].Get(), false);
    AddGlue(i);
}
void Lvl4AddGlue::AddGlue(int index) { LayGlue(*this, index); }
void Lvl4AddGlue::Reflect(eng::TypeBuilder<Lvl4AddGlue>& t) {
    t.Field(ENG_FIELD(Lvl4AddGlue, thisLevel))
        .Field(ENG_FIELD(Lvl4AddGlue, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl4AddGlue, Targets)).AlignedWith("Detects")
        .Field(ENG_FIELD(Lvl4AddGlue, Detects)).MinCount(2)
        .Field(ENG_FIELD(Lvl4AddGlue, GlueAnimators)).AlignedWith("Detects")
        .Field(ENG_FIELD(Lvl4AddGlue, Glues)).AlignedWith("Detects")
        .Field(ENG_FIELD(Lvl4AddGlue, GlueAddClip))
        .Field(ENG_FIELD(Lvl4AddGlue, isDone))
        .Field(ENG_FIELD(Lvl4AddGlue, glueAdded))
        .Method("AddGlue", &Lvl4AddGlue::AddGlue);
}

// Detect stays switched on, so isStarted alone blocks a second touch. The tool is stopped here and
// not in AddGlue, which only hides it.
void Lvl7AddGlue::OnTriggerEnter(eng::Collider2D& other) {
    if (isStarted || &other.object() != Detect.Get()) return;
    glue::StopTool(Tool.Get());
    AddGlue();
}

// The times add up along the chain: 1 s squeeze, 1 s glue fade, 0.5 s pause, then 1 s around the
// target fade, 3.5 s in all. Each step starts from the end of the one before, so changing one
// shifts all later ones.
void Lvl7AddGlue::AddGlue() {
    if (isStarted) return;
    isStarted = true;
    SetActive(GlueBottleAnim.Get(), true);
    if (BasicDrag* tool = Tool.Get()) SetActive(&tool->object(), false);
    Play(1, GlueAddClip);
    eng::Ref<Lvl7AddGlue> self(this);
    // The bottle squeezes for 1 s, slides away while its glue empties; the laid glue fades in over 1 s.
    tw::DelayedCall(this, 1.0f, [self] {
        Lvl7AddGlue* m = self.Get();
        if (!m) return;
        if (eng::Object* anim = m->GlueBottleAnim.Get()) steps::StepKit::SetEnabled(anim->GetComponent<eng::Animator>(), false);
        if (eng::Object* bottle = m->GlueBottle.Get()) tw::LocalMoveX(bottle, 15, 1).SetDelay(0.05f);
        // Held apart from the member, so the bottle is still hidden if the member goes away during
        // the fade. That hiding hangs on the cream's fade and does not happen without a cream
        // sprite.
        eng::Ref<eng::Object> anim = m->GlueBottleAnim;
        if (eng::SpriteRenderer* cream = m->GlueBottleCream.Get())
            steps::FadeAlpha(cream, 0, 1, 0.15f).OnComplete([anim] { SetActive(anim.Get(), false); });
        eng::SpriteRenderer* glue = m->Glue.Get();
        // The bar and the report both follow from this sprite's fade, so without it the step would
        // end here; Reflect marks Glue as required.
        if (!glue) return;
        SetActive(&glue->object(), true);
        steps::FadeAlpha(glue, 1, 1).OnComplete([self] {
            Lvl7AddGlue* c = self.Get();
            if (!c) return;
            if (eng::Animator* a = c->ToolAnimator.Get()) {
                a->SetEnabled(false);
                if (!a->currentState().empty()) a->Play(a->currentState(), 0, 0.0f);
                a->Update(0);  // the first frame of that state, shown while the animator stays off
            }
            if (BasicDrag* tool = c->Tool.Get()) {
                // The tool is still hidden while it turns back to zero, and the 0.5 s turn fits
                // the pause before the next step. Nothing in this class shows it again.
                tw::KillTweens(&tool->object());
                tw::Rotate(&tool->object(), {0, 0, 0}, 0.5f);
            }
            kit::SetProgressBar(1, kBarTime);
            tw::DelayedCall(c, 0.5f, [self] {
                Lvl7AddGlue* d = self.Get();
                if (!d) return;
                for (auto& sr : d->TargetSR)
                    if (eng::SpriteRenderer* r = sr.Get()) steps::FadeAlpha(r, 0, 0.5f);
                // Waits 1 s although the fades take 0.5 s, so the sprites have been gone for half
                // a second when the level moves on.
                tw::DelayedCall(d, 1.0f, [self] {
                    if (Lvl7AddGlue* e = self.Get()) glue::Report(*e, e->thisLevel, "Step7Done");
                });
            });
        });
    });
}

void Lvl7AddGlue::Reflect(eng::TypeBuilder<Lvl7AddGlue>& t) {
    t.Field(ENG_FIELD(Lvl7AddGlue, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl7AddGlue, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl7AddGlue, ToolAnimator))
        .Field(ENG_FIELD(Lvl7AddGlue, Target))
        .Field(ENG_FIELD(Lvl7AddGlue, Detect), eng::Required)
        .Field(ENG_FIELD(Lvl7AddGlue, Glue), eng::Required)
        .Field(ENG_FIELD(Lvl7AddGlue, GlueBottleAnim), eng::Required)
        .Field(ENG_FIELD(Lvl7AddGlue, GlueBottle))
        .Field(ENG_FIELD(Lvl7AddGlue, GlueBottleCream))
        .Field(ENG_FIELD(Lvl7AddGlue, GlueAddClip))
        .Field(ENG_FIELD(Lvl7AddGlue, TargetSR))
        .Field(ENG_FIELD(Lvl7AddGlue, isStarted))
        .Method("AddGlue", &Lvl7AddGlue::AddGlue);
}

FadeRules Lvl4FadeGlue::Rules() {
    FadeRules r;
    // Two spots, so the bar stands at 0.5 after the first and at 1 after the second.
    r.doneAt = 2;
    r.killFirst = true;
    return r;
}
void Lvl4FadeGlue::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    const int i = glue::Match(Detects, other);
    if (i < 0) return;
    other.SetEnabled(false);
    FadeGlue(i);
}
void Lvl4FadeGlue::FadeGlue(int index) {
    // The range is checked here because the address of the element is taken below; the outline
    // needs no such check, as At returns null past its list.
    if (isDone || index < 0 || static_cast<size_t>(index) >= TargetSRs.size()) return;
    const size_t i = static_cast<size_t>(index);
    // FadeSpot raises gluesDone through the reference and returns true at the second spot, which
    // closes the member.
    isDone = FadeSpot(Rules(), &TargetSRs[i], 1, At(PatchPulse, i), gluesDone);
}
void Lvl4FadeGlue::Reflect(eng::TypeBuilder<Lvl4FadeGlue>& t) {
    t.Field(ENG_FIELD(Lvl4FadeGlue, thisLevel))
        .Field(ENG_FIELD(Lvl4FadeGlue, TargetSRs)).AlignedWith("Detects")
        .Field(ENG_FIELD(Lvl4FadeGlue, Detects)).MinCount(2)
        .Field(ENG_FIELD(Lvl4FadeGlue, PatchPulse)).AlignedWith("Detects")
        .Field(ENG_FIELD(Lvl4FadeGlue, isDone))
        .Field(ENG_FIELD(Lvl4FadeGlue, gluesDone))
        .Method("FadeGlue", &Lvl4FadeGlue::FadeGlue);
}

FadeRules Lvl7FadeGlue::Rules() {
    FadeRules r;
    r.plainOutline = true;
    return r;
}
void Lvl7FadeGlue::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Detect.Get()) return;
    other.SetEnabled(false);
    FadeGlue();
}
void Lvl7FadeGlue::FadeGlue() {
    if (isDone) return;
    // One touch is the whole step, so the flag is set up front and FadeSpot's result is not
    // needed. The local count goes from 0 to 1 against a doneAt of 1, which fills the bar in one
    // go.
    isDone = true;
    int count = 0;
    FadeSpot(Rules(), TargetSR.data(), TargetSR.size(), outlinePulse.Get(), count);
}
void Lvl7FadeGlue::Reflect(eng::TypeBuilder<Lvl7FadeGlue>& t) {
    t.Field(ENG_FIELD(Lvl7FadeGlue, thisLevel))
        .Field(ENG_FIELD(Lvl7FadeGlue, TargetSR))
        .Field(ENG_FIELD(Lvl7FadeGlue, Detect), eng::Required)
        .Field(ENG_FIELD(Lvl7FadeGlue, outlinePulse))
        .Field(ENG_FIELD(Lvl7FadeGlue, isDone))
        .Method("FadeGlue", &Lvl7FadeGlue::FadeGlue);
}

PatchRules Lvl10PlacePatch::Rules() {
    PatchRules r;
    // The default clip delay of 0.25 s puts the sound halfway through the 0.5 s glide; this report
    // follows at its end.
    r.report = "PatchAddStep9";
    return r;
}
void Lvl10PlacePatch::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Detect.Get()) return;
    other.SetEnabled(false);
    PlacePatch();
}
void Lvl10PlacePatch::PlacePatch() {
    if (isDone) return;
    // Set before Place, so a second call during the glide cannot start the move again or report
    // twice.
    isDone = true;
    Place(*this, Tool.Get(), Target.Get(), Clip, Rules(), thisLevel);
}
void Lvl10PlacePatch::Reflect(eng::TypeBuilder<Lvl10PlacePatch>& t) {
    t.Field(ENG_FIELD(Lvl10PlacePatch, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl10PlacePatch, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl10PlacePatch, Detect), eng::Required)
        .Field(ENG_FIELD(Lvl10PlacePatch, Target), eng::Required)
        .Field(ENG_FIELD(Lvl10PlacePatch, Clip))
        .Field(ENG_FIELD(Lvl10PlacePatch, isDone))
        .Method("PlacePatch", &Lvl10PlacePatch::PlacePatch);
}

PatchRules Lvl4PlacePatch::Rules() {
    PatchRules r;
    // Without a glide, Place stops the patch where it touched, plays the clip at once and returns.
    r.glide = false;
    r.clipDelay = 0;
    return r;
}
void Lvl4PlacePatch::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Detect.Get()) return;
    other.SetEnabled(false);
    PlacePatch();
}
void Lvl4PlacePatch::PlacePatch() {
    if (isDone) return;
    isDone = true;
    // The null target and empty level are never looked at, since Place reads both only for a
    // gliding patch.
    Place(*this, Tool.Get(), nullptr, Clip1, Rules(), {});
}
void Lvl4PlacePatch::Reflect(eng::TypeBuilder<Lvl4PlacePatch>& t) {
    t.Field(ENG_FIELD(Lvl4PlacePatch, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl4PlacePatch, Detect), eng::Required)
        .Field(ENG_FIELD(Lvl4PlacePatch, Target))
        .Field(ENG_FIELD(Lvl4PlacePatch, Clip1))
        .Field(ENG_FIELD(Lvl4PlacePatch, Clip2))
        .Field(ENG_FIELD(Lvl4PlacePatch, isDone))
        .Method("PlacePatch", &Lvl4PlacePatch::PlacePatch);
}

// Lists the concrete members only; GlueSpots has a protected constructor and reaches the registry
// through its two level types.
void RegisterGluePatchTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Lvl10AddGlue>();
    r.Register<Lvl12AddGlue>();
    r.Register<Lvl4AddGlue>();
    r.Register<Lvl7AddGlue>();
    r.Register<Lvl4FadeGlue>();
    r.Register<Lvl7FadeGlue>();
    r.Register<Lvl10PlacePatch>();
    r.Register<Lvl4PlacePatch>();
}

}  // namespace shine
