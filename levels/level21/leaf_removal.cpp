/*
 * Matches each trigger contact against the list of leaves and sends the matching one flying. The
 * contact handler finds the index and switches the collider off, then LeafRemove plays the sound,
 * starts the tweens and reports.
 */
#include "levels/level21/leaf_removal.h"

#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

void Lvl21LeafRemove::OnTriggerEnter(eng::Collider2D& other) {
    for (size_t i = 0; i < Leafs.size(); ++i) {
        eng::SpriteRenderer* leaf = Leafs[i].Get();
        if (!leaf || &leaf->object() != &other.object()) continue;
        // Must come before LeafRemove, which keeps no record of blown leaves: the disabled
        // collider is what stops a second contact from reporting the same leaf again.
        other.SetEnabled(false);
        LeafRemove(static_cast<int>(i));
        return;
    }
}

void Lvl21LeafRemove::LeafRemove(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Leafs.size()) return;
    eng::SpriteRenderer* sr = Leafs[static_cast<size_t>(index)].Get();
    auto& rng = eng::Random::Global();
    if (!Clips.empty()) kit::PlaySfx(rng.Range(0, 3), Clips, 0);  // sources 0 to 2
    if (sr) {
        eng::Object* leaf = &sr->object();
        kit::SetPlainMaterial(leaf);
        const eng::Vec3 right = object().transform().right();
        // An axis of almost no length gives a zero direction, and the leaf then spins and fades
        // where it is.
        const eng::Vec3 dir = right.Length() > 0.00001f ? right.Normalized() : eng::Vec3{};
        const float distance = static_cast<float>(rng.Range(kMinDistance, kMaxDistance));
        const float spin = rng.Range(kMinSpin, kMaxSpin);
        // The fade runs on the renderer and the motion on its object, so tweens are cleared on
        // both.
        tw::KillTweens(sr);
        tw::KillTweens(leaf);
        // The fade waits 0.5 s and lasts 0.5 s, ending with the 1 s flight.
        steps::FadeAlpha(sr, 0, kFadeTime, kFadeDelay);
        tw::MoveLocal(leaf, leaf->transform().localPosition() + dir * distance, kFlight).SetEase(tw::Ease::OutQuad);
        tw::LocalRotate(leaf, {0, 0, spin}, kFlight);
    }
    // Reported at the start of the flight, and also for a valid index whose entry is null.
    OnComplete.Invoke();
    kit::MediumImpact();
}

void Lvl21LeafRemove::Reflect(eng::TypeBuilder<Lvl21LeafRemove>& t) {
    using C = Lvl21LeafRemove;
    t.Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Leafs))
        .MinCount(1)
        .Field(ENG_FIELD(C, Clips))
        .Method("LeafRemove", &C::LeafRemove);
}

}  // namespace shine
