/*
 * Walks a level's drag and scratch lists for the level code, skipping references that no longer
 * resolve. LevelData::Setup drives the three surface functions in the order hide, prepare, show,
 * with waits between them. The drag functions switch one tool's input, end running drags or report
 * whether one is under way. Nothing is stored here: the state lives in the level's lists and in
 * the kit components they point to.
 */
#include "shell/kit_link.h"

#include "engine/core/guard.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "shell/level_data.h"
#include "kit/scratch/scratch_card_manager.h"

namespace shine::kitlink {

namespace et = eng::tween;

void ReflectLevelLists(eng::TypeBuilder<LevelData>& t) {
    t.Field(ENG_FIELD(LevelData, AllDrags));
    t.Field(ENG_FIELD(LevelData, AllScratches));
}

namespace {
// Declared ahead because the surface functions use them before their definitions at the end.
bool IsRestore(ScratchCardManager& m);
eng::SpriteRenderer* SurfaceSprite(ScratchCardManager& m);
}  // namespace

void HideRestoreSurfaces(LevelData& level) {
    for (auto& ref : level.AllScratches)
        if (ScratchCardManager* m = ref.Get())
            if (IsRestore(*m))
                if (eng::SpriteRenderer* sr = SurfaceSprite(*m)) sr->SetAlpha(0);
}

void PrepareSurfaces(LevelData& level) {
    for (auto& ref : level.AllScratches) {
        ScratchCardManager* m = ref.Get();
        if (!m) continue;
        ScratchCard* card = m->Card.Get();
        if (card) card->PrepareStart(IsRestore(*m));
        // Passes the manager the mode it already holds, so the call is made for its effect and not
        // to change the value.
        m->SetMode(m->Mode);
        m->InputEnabled = false;
        if (card) card->InputEnabled = false;
    }
}

void ShowRestoreSurfaces(LevelData& level) {
    for (auto& ref : level.AllScratches)
        if (ScratchCardManager* m = ref.Get())
            if (IsRestore(*m))
                if (eng::SpriteRenderer* sr = SurfaceSprite(*m)) {
                    // An earlier tween on this sprite would go on writing alpha against the new
                    // one.
                    et::KillTweens(sr);
                    eng::Ref<eng::SpriteRenderer> r(sr);
                    // Runs from the current alpha to 1 in 0.001 seconds, in effect at once.
                    et::To<float>(sr, [r] { return r->color.a; }, [r](float a) { r->SetAlpha(a); }, 1.0f, 0.001f);
                }
}

bool SetDragInput(eng::Object& tool, bool on) {
    BasicDrag* drag = tool.GetComponent<BasicDrag>();
    if (!drag) return false;
    drag->canDrag = on;
    // A tool switched on before its object was first activated has not taken its collider yet.
    eng::Collider2D* c = drag->thisCollider.Get();
    if (!c) c = tool.GetComponent<eng::Collider2D>();
    if (c) c->SetEnabled(on);
    drag->SetEnabled(on);
    if (!on) {
        // The flag is cleared directly; StopTheDrag is not called on this path, unlike in
        // StopAllDrags.
        drag->isDragging = false;
        if (eng::AudioSource* loop = drag->ToolLoopClip.Get()) loop->Pause();
    }
    // True means a BasicDrag was found, even if the tool has no collider to switch.
    return true;
}

void StopAllDrags(LevelData& level) {
    for (auto& ref : level.AllDrags) {
        BasicDrag* d = ref.Get();
        if (!d) continue;  // a missing drag is skipped, the others still stop
        if (d->isDragging) eng::GuardCall(d, "StopTheDrag", [d] { d->StopTheDrag(); });
    }
}

bool AnyDragging(const LevelData& level) {
    for (auto& ref : level.AllDrags) {
        BasicDrag* d = ref.Get();
        if (!d) continue;
        // A drag flag left set on an inactive object, or on a tool whose input is off, does not
        // count.
        if (d->isDragging && d->object().activeInHierarchy() && d->canDrag) return true;
    }
    return false;
}

namespace {
bool IsRestore(ScratchCardManager& m) { return m.Mode == ScratchCard::ScratchMode::Restore; }
eng::SpriteRenderer* SurfaceSprite(ScratchCardManager& m) {
    eng::Object* o = m.SpriteCard.Get();
    // Null when the card object is gone or carries no sprite renderer; callers must check.
    return o ? o->GetComponent<eng::SpriteRenderer>() : nullptr;
}
}  // namespace

}  // namespace shine::kitlink
