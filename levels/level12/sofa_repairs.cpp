/*
 * Turns trigger contacts into progress for the sofa level. A crumb that touches the nozzle shrinks
 * into it and moves the bar on, and the last one ends the step. A patch that touches its place is
 * taken out of the hand and tweened there, and the level hears of it when the move has ended. Both
 * parts latch isDone, so later contacts change nothing. The bin pair adds no logic here: it runs
 * on shared base classes, set up with one rules value.
 */
#include "levels/level12/sofa_repairs.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/glue_patch.h"
#include "levels/common/step_kit.h"
#include "levels/level12/level12.h"
#include "shell/statics.h"

namespace shine {

namespace tw = eng::tween;

namespace {
// Takes a tool out of the player's hand where it is: no presses, no drag, no running motion.
void TakeFromPlayer(BasicDrag* tool) {
    glue::StopTool(tool);
    // Must run before the caller starts its own tweens, since it would end those too.
    if (tool) tw::KillTweens(&tool->object());
}
}  // namespace

// ---- Rubbish and bin ----

namespace {
// Item, bin and reflection share this one value, so they cannot disagree. The report is a method
// name held as text: renaming Level12's method means changing it here by hand, as the compiler
// cannot check it.
constexpr BinRules kBin{.report = "TrashThrownStep2"};
}  // namespace

Lvl12DetectBin::Lvl12DetectBin() : BinDropItem(kBin) {}
Lvl12AddTrash::Lvl12AddTrash() : BinDropBin(kBin) {}
void Lvl12AddTrash::Reflect(eng::TypeBuilder<Lvl12AddTrash>& t) { ReflectFor(t, kBin); }

// ---- Lvl12RemoveCrumb ----

void Lvl12RemoveCrumb::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    const int i = glue::Match(Crumbs, other);
    if (i < 0) return;
    // The crumb stays in the scene for 0.3 s while it shrinks. With its collider off it cannot
    // enter again and be counted twice.
    other.SetEnabled(false);
    RemoveCrumb(i);
}

// Can also be called by name. It keeps no record of the indices already taken, so a caller must
// pass each one once; the trigger path ensures this by switching off the collider first.
void Lvl12RemoveCrumb::RemoveCrumb(int index) {
    if (isDone || index < 0 || static_cast<size_t>(index) >= Crumbs.size()) return;
    ++crumbsDone;
    if (eng::Object* crumb = Crumbs[static_cast<size_t>(index)].Get()) {
        if (eng::Object* parent = CrumbParent.Get()) crumb->SetParent(parent, true);
        tw::KillTweens(crumb);
        tw::Scale(crumb, 0, 0.3f);
        if (eng::Object* nozzle = TargetCol.Get()) {
            // The nozzle moves with the player's hand: each update pulls the crumb further toward where the
            // nozzle is now, so it ends inside even while the tool moves.
            eng::Ref<eng::Object> c(crumb), n(nozzle);
            tw::Move(crumb, nozzle->transform().position(), 0.3f).SetUnscaled().OnUpdate([c, n] {
                if (!c || !n) return;
                const eng::Vec3 at = c->transform().position();
                // At 60 updates a second this is 10/60, about a sixth of the remaining distance
                // each time. An update of 0.1 s or longer gives 1 and lands on the nozzle.
                const float f = std::clamp(eng::Time::unscaledDeltaTime() * 10, 0.0f, 1.0f);
                c->transform().SetPosition(at + (n->transform().position() - at) * f);
            });
        }
    }
    kit::PlaySfx(2, Clip, 0.25f);
    kit::MediumImpact();
    // The third of eight crumbs fills the bar to 3/8 = 0.375. Crumbs cannot be empty here, because
    // the index check has passed.
    kit::SetProgressBar(static_cast<float>(crumbsDone) / static_cast<float>(Crumbs.size()), 0.25f);
    if (static_cast<size_t>(crumbsDone) >= Crumbs.size()) {
        isDone = true;
        steps::Tell(*this, thisLevel, &Level12::Step4DoneHelper);
    }
}

void Lvl12RemoveCrumb::Reflect(eng::TypeBuilder<Lvl12RemoveCrumb>& t) {
    using C = Lvl12RemoveCrumb;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, CrumbParent), eng::Required)
        .Field(ENG_FIELD(C, Crumbs)).MinCount(1)
        .Field(ENG_FIELD(C, TargetCol), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, crumbsDone))
        .Field(ENG_FIELD(C, isDone))
        .Method("RemoveCrumb", &C::RemoveCrumb);
}

// ---- Lvl12PlacePatch ----

void Lvl12PlacePatch::OnFirstFrame() {
    if (OutlinePulse* o = patcheOutlines.Get()) o->EnableAnim();
}

void Lvl12PlacePatch::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Detect.Get()) return;
    other.SetEnabled(false);
    PlacePatch();
    if (OutlinePulse* o = patcheOutlines.Get()) o->DisableAnim();
}

void Lvl12PlacePatch::PlacePatch() {
    if (isDone) return;
    isDone = true;
    BasicDrag* tool = Tool.Get();
    eng::SpriteRenderer* target = Target.Get();
    if (!tool || !target) return;
    // Comes before the rotation and move below, because it kills whatever tweens run on the patch.
    TakeFromPlayer(tool);
    eng::Object* patch = &tool->object();
    tw::Rotate(patch, target->transform().eulerAngles(), 0.5f);
    kit::PlaySfx(2, Clip, 0.25f);
    eng::Ref<Lvl12PlacePatch> self(this);
    tw::Move(patch, target->transform().position(), 0.5f).OnComplete([self] {
        if (!self) return;
        // The dragged patch only carries the picture: on arrival the sprite waiting at the target
        // is drawn in its place and the dragged object is hidden. The report comes last, so the
        // level counts a patch that already shows.
        if (eng::SpriteRenderer* drawn = self->Target.Get()) drawn->SetEnabled(true);
        if (BasicDrag* t = self->Tool.Get()) t->object().SetActive(false);
        steps::Tell(*self, self->thisLevel, &Level12::PatchAddStep6);
    });
}

void Lvl12PlacePatch::Reflect(eng::TypeBuilder<Lvl12PlacePatch>& t) {
    using C = Lvl12PlacePatch;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, patcheOutlines))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isDone))
        .Method("PlacePatch", &C::PlacePatch);
}

}  // namespace shine
