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

// ---- Lvl2DetectBin ----

void Lvl2DetectBin::OnFirstFrame() { kit::HookDrop(*this); }
void Lvl2DetectBin::OnTriggerEnter(eng::Collider2D& other) { kit::TrackDrop(*this, other, true); }
void Lvl2DetectBin::OnTriggerExit(eng::Collider2D& other) { kit::TrackDrop(*this, other, false); }

void Lvl2DetectBin::PlayVibration() { kit::MediumImpact(); }

// The outline is on the item itself.
void Lvl2DetectBin::PlaceItemInBin() {
    if (!kit::DropInBin(*this, {.outlineOnChild = false})) return;
    if (Level2* lvl = thisLevel.Get()) lvl->TrashThrown();
}

void Lvl2DetectBin::Reflect(eng::TypeBuilder<Lvl2DetectBin>& t) {
    t.Field(ENG_FIELD(Lvl2DetectBin, thisLevel), eng::Required)
        .Field(ENG_FIELD(Lvl2DetectBin, targetBinScript), eng::Required)
        .Field(ENG_FIELD(Lvl2DetectBin, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl2DetectBin, DustbinTarget), eng::Required)
        .Field(ENG_FIELD(Lvl2DetectBin, isInsideCollider))
        .Field(ENG_FIELD(Lvl2DetectBin, clipIndex))
        .Field(ENG_FIELD(Lvl2DetectBin, isPlaced))
        .Method("PlaceItemInBin", &Lvl2DetectBin::PlaceItemInBin)
        .Method("PlayVibration", &Lvl2DetectBin::PlayVibration);
}

// ---- Lvl2AddTrash ----

void Lvl2AddTrash::PlaceItem(eng::Object* item, int clipIndex) {
    eng::Object* mouth = Target.Get();
    if (!item || !mouth) return;
    eng::Ref<eng::Object> itemRef(item);
    eng::Ref<Lvl2AddTrash> self(this);
    tw::KillTweens(item);
    tw::Move(item, mouth->transform().position(), 0.25f).SetEase(tw::Ease::Linear).OnComplete([itemRef, self, clipIndex] {
        eng::Object* it = itemRef.Get();
        Lvl2AddTrash* bin = self.Get();
        if (!it || !bin) return;
        if (eng::ParticleSystem* p = bin->Particle.Get()) p->Play();
        if (clipIndex >= 0 && size_t(clipIndex) < bin->TrashThrowClip.size())
            kit::PlaySfx(2, bin->TrashThrowClip[size_t(clipIndex)], 0);
        kit::MediumImpact();
        Safely([&] {
            if (auto* sr = it->GetComponent<eng::SpriteRenderer>()) {
                sr->sortingOrder = bin->orderOfSpriteWhilePlacing;
                sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
            }
        });
        tw::KillTweens(it);
        tw::Scale(it, 0, 0.25f).SetEase(tw::Ease::Linear);
        if (eng::Object* inside = bin->Target2.Get())
            tw::Move(it, inside->transform().position(), 0.25f).SetEase(tw::Ease::Linear);
    });
    tw::DelayedCall(this, 0.9f, [itemRef] {
        if (eng::Object* it = itemRef.Get()) it->SetActive(false);
    });
}

void Lvl2AddTrash::Reflect(eng::TypeBuilder<Lvl2AddTrash>& t) {
    t.Field(ENG_FIELD(Lvl2AddTrash, orderOfSpriteWhilePlacing))
        .Field(ENG_FIELD(Lvl2AddTrash, Target), eng::Required)
        .Field(ENG_FIELD(Lvl2AddTrash, Target2), eng::Required)
        .Field(ENG_FIELD(Lvl2AddTrash, Particle))
        .Field(ENG_FIELD(Lvl2AddTrash, TrashThrowClip));
}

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
        eng::SpriteRenderer* first = SR_To_FadeOut.empty() ? nullptr : SR_To_FadeOut.front().Get();
        return first ? first->color.a : 0.0f;
    };
    UI_Manager* ui = UI_Manager::instance.Get();
    while (alpha() >= 0.1f) {
        if ((ui = UI_Manager::instance.Get())) ui->SetProgressBar(1 - alpha(), 0.25f);
        co_await eng::WaitSeconds(0.01f);
    }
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
