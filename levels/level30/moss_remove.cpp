/*
 * Turns a contact of the head into one removed piece of moss. OnTriggerEnter looks up the touched
 * sprite in Moss, switches its collider off and hands the index to MossRemove, which starts the
 * fall, the burst, the report and the sound, then hides the piece a second later. MossRemove is
 * also registered by name, and a call made that way leaves the collider as it is.
 */
#include "levels/level30/moss_remove.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

namespace {
// A burst copy lasts no longer than this (it goes sooner once its particles are spent).
constexpr float kBurstLife = 5;
}  // namespace

void Lvl30RemoveMoss::OnTriggerEnter(eng::Collider2D& other) {
    eng::Object* hit = &other.object();
    for (size_t i = 0; i < Moss.size(); ++i) {
        eng::SpriteRenderer* sr = Moss[i].Get();
        if (!sr || &sr->object() != hit) continue;
        // A falling piece stays active for up to a second, so its collider must go off before the
        // removal starts.
        other.SetEnabled(false);
        MossRemove(static_cast<int>(i));
        return;
    }
}

void Lvl30RemoveMoss::MossRemove(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Moss.size()) return;
    eng::SpriteRenderer* sr = Moss[static_cast<size_t>(index)].Get();
    if (!sr) return;
    eng::Object* piece = &sr->object();
    // Index 30 gives 30 > 30, false, and is hidden now; index 31 stays visible for its fall.
    piece->SetActive(index > kLastVanishing);
    tw::KillTweens(piece);
    tw::MoveY(piece, -3, 0.5f);
    const int r = eng::Random::Global().Range(-200, 200);
    tw::LocalRotate(piece, {0, 0, static_cast<float>(r)}, 0.5f);
    if (eng::Object* fx = ParticlePrefab.Get())
        if (eng::Object* burst = eng::Engine::Get().Instantiate(*fx)) {
            burst->SetActive(true);
            burst->transform().SetPosition(object().transform().position());
            steps::DestroyWhenSpent(burst, kBurstLife);
        }
    if (OnComplete.BindingCount() + OnComplete.ListenerCount() > 0) OnComplete.Invoke();
    // An exception from the sound or the haptic ends here, so the delayed hide below is still
    // scheduled.
    try {
        kit::PlaySfx(2 + eng::Random::Global().Range(0, 2), Clips, 0);
        kit::MediumImpact();
    } catch (...) {
    }
    eng::Ref<eng::Object> gone(piece);
    tw::DelayedCall(this, 1, [gone] { steps::StepKit::SetActive(gone.Get(), false); });
}

void Lvl30RemoveMoss::Reflect(eng::TypeBuilder<Lvl30RemoveMoss>& t) {
    using C = Lvl30RemoveMoss;
    t.Field(ENG_FIELD(C, Moss))
        .MinCount(1)
        .Field(ENG_FIELD(C, ParticlePrefab))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clips))
        .Method("MossRemove", &C::MossRemove);
}

}  // namespace shine
