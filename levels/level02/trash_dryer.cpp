/*
 * Gives the rubbish item and the bin one shared set of rules, and dries a wet layer while the
 * dryer overlaps its target. Entering the target starts the fades and a polling routine, and
 * leaving it stops both. Once the layer is nearly dry the routine sets isDone, which shuts out
 * both triggers, and the tool's next release ends the step.
 */
#include "levels/level02/trash_dryer.h"

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level02/level2.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"

namespace shine {

namespace tw = eng::tween;

// ---- Rubbish and bin ----

namespace {
constexpr BinRules kBin{.report = "TrashThrown", .outlineOnChild = false, .intoMouth = true};
}  // namespace

Lvl2DetectBin::Lvl2DetectBin() : BinDropItem(kBin) {}
Lvl2AddTrash::Lvl2AddTrash() : BinDropBin(kBin) {}
void Lvl2AddTrash::Reflect(eng::TypeBuilder<Lvl2AddTrash>& t) { ReflectFor(t, kBin); }

// ---- Lvl2Dryer ----

void Lvl2Dryer::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Target.Get()) return;
    StopFades();
    for (auto& sr : SR_To_FadeOut) steps::FadeAlpha(sr.Get(), 0, kDryTime);
    eng::StopRoutine(Co);
    Co = eng::StartRoutine(this, Progress());
}

void Lvl2Dryer::OnTriggerExit(eng::Collider2D& other) {
    if (isDone || &other.object() != Target.Get()) return;
    StopFades();
    eng::StopRoutine(Co);
    Co = {};
}

void Lvl2Dryer::StopFades() {
    for (auto& sr : SR_To_FadeOut)
        if (eng::SpriteRenderer* r = sr.Get()) tw::KillTweens(r);
}

eng::Routine Lvl2Dryer::Progress() {
    auto alpha = [this] {
        // Only the first renderer is measured for the whole layer; an empty list or a lost first
        // entry reads as 0, so Progress finishes at once.
        eng::SpriteRenderer* first = SR_To_FadeOut.empty() ? nullptr : SR_To_FadeOut.front().Get();
        return first ? first->color.a : 0.0f;
    };
    UI_Manager* ui = UI_Manager::instance.Get();
    // At alpha 0.4 the bar is sent to 0.6; below 0.1 the layer counts as dry.
    while (alpha() >= 0.1f) {
        if ((ui = UI_Manager::instance.Get())) ui->SetProgressBar(1 - alpha(), 0.25f);
        co_await eng::WaitSeconds(0.01f);
    }
    // Set before the last quick fade, so leaving the target can't cancel it and a new entry can't
    // add the release handler twice.
    isDone = true;
    StopFades();
    for (auto& sr : SR_To_FadeOut) steps::FadeAlpha(sr.Get(), 0, 0.01f);
    if ((ui = UI_Manager::instance.Get())) ui->SetProgressBar(1, 0.25f);
    if (BasicDrag* t = thisTool.Get()) t->OnMouseUpEvent.Add(this, &Lvl2Dryer::Done);
    Co = {};
}

void Lvl2Dryer::Done() {
    if (Level2* lvl = thisLevel.Get()) lvl->Step7Done();
}

void Lvl2Dryer::Reflect(eng::TypeBuilder<Lvl2Dryer>& t) {
    t.Field(ENG_FIELD(Lvl2Dryer, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl2Dryer, thisTool), eng::Required)
        .Field(ENG_FIELD(Lvl2Dryer, Target), eng::Required)
        .Field(ENG_FIELD(Lvl2Dryer, SR_To_FadeOut), eng::Required)
        .Field(ENG_FIELD(Lvl2Dryer, isDone))
        .Method("Done", &Lvl2Dryer::Done);
}

}  // namespace shine
