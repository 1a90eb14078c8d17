/*
 * Turns a tap into a single hammer blow that breaks a glass, and registers the fields of both
 * glass components. OnPress gates the tap, DestroyGlass describes the swing as scene parts plus
 * two callbacks, and hammer::Swing runs them: blow for the moment the glass breaks, report for the
 * moment the work counts as done.
 */
#include "levels/level37/glass.h"

#include "engine/core/engine.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/glass_placement.h"
#include "levels/common/hammer.h"
#include "levels/common/step_kit.h"

namespace shine {

using steps::StepKit;

// ---- Lvl37GlassDestroy ----

void Lvl37GlassDestroy::OnPress() {
    // DestroyGlass tests neither flag itself and is also registered by name, so this gate covers
    // presses alone.
    if (hammer::Accept(isDone, canTap)) DestroyGlass();
}

void Lvl37GlassDestroy::DestroyGlass() {
    HammerSwing s{.self = this, .hammer = Hammer, .animator = HammerAnimator, .indication = Indication,
                  .sfx = GlassDestroySfx};
    s.blow = [this] {
        eng::Object* glass = Glass.Get();
        if (eng::Object* fx = GlassParticles.Get())
            if (eng::Object* burst = eng::Engine::Get().Instantiate(*fx)) {
                burst->SetActive(true);
                // The place is read before the glass is hidden; with no Glass set, the burst plays
                // at this component's own position.
                burst->transform().SetPosition((glass ? glass : &object())->transform().position());
                steps::DestroyWhenSpent(burst, kBurstLife);
            }
        StepKit::SetActive(glass, false);
    };
    s.report = [this] {
        // Set before OnComplete, so that its listeners already find the work done.
        isDone = true;
        OnComplete.Invoke();
        kit::SetProgressBar(1, 0.25f);
    };
    hammer::Swing(s, HammerRules::Glass());
}

void Lvl37GlassDestroy::Reflect(eng::TypeBuilder<Lvl37GlassDestroy>& t) {
    using C = Lvl37GlassDestroy;
    t.Field(ENG_FIELD(C, Glass), eng::Required)
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Hammer), eng::Required)
        .Field(ENG_FIELD(C, HammerAnimator))
        .Field(ENG_FIELD(C, GlassParticles))
        .Field(ENG_FIELD(C, GlassDestroySfx))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, canTap))
        .Method("DestroyGlass", &C::DestroyGlass);
}

// ---- Lvl37PlaceGlass ----

void Lvl37PlaceGlass::Reflect(eng::TypeBuilder<Lvl37PlaceGlass>& t) {
    t.Field(ENG_FIELD(Lvl37PlaceGlass, Detect), eng::Required);
}

}  // namespace shine
