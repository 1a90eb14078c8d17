/*
 * Compares the touched collider's object with the leaves of Leafs and sends the matching one off
 * by tweens; a collider that belongs to none of them is ignored. Blow raises OnComplete as the
 * flight starts, not when it ends, so a counter bound to it runs ahead of the picture by about a
 * second.
 */
#include "levels/level22/leaf_remove.h"

#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

void Lvl22LeafRemove::OnTriggerEnter(eng::Collider2D& other) {
    for (auto& l : Leafs)
        if (eng::SpriteRenderer* leaf = l.Get(); leaf && &leaf->object() == &other.object()) {
            other.SetEnabled(false);  // blown once
            Blow(*leaf);
            return;
        }
}

void Lvl22LeafRemove::Blow(eng::SpriteRenderer& leaf) {
    auto& rng = eng::Random::Global();
    kit::PlaySfx(rng.Range(2, 4), Clips);
    eng::Object* o = &leaf.object();
    kit::SetPlainMaterial(o);
    eng::Vec3 d = transform().right();
    const float len = d.Length();
    d = len < 0.00001f ? eng::Vec3{} : d * (1 / len);
    const float r = rng.Range(10.0f, 15.0f);
    // The flight tweens belong to the object and the fade to its renderer, so both are cleared
    // first.
    tw::KillTweens(o);
    tw::KillTweens(&leaf);
    steps::FadeAlpha(&leaf, 0, 0.5f, 0.5f);
    tw::MoveLocal(o, o->transform().localPosition() + d * r, 1);
    const eng::Vec3 e = o->transform().localEulerAngles();
    tw::LocalRotate(o, {e.x, e.y, rng.Range(-270.0f, -150.0f)}, 1, tw::TweenManager::RotateMode::Raw);
    OnComplete.Invoke();
    kit::MediumImpact();
}

void Lvl22LeafRemove::Reflect(eng::TypeBuilder<Lvl22LeafRemove>& t) {
    using C = Lvl22LeafRemove;
    t.Field(ENG_FIELD(C, OnComplete)).Field(ENG_FIELD(C, Leafs)).Field(ENG_FIELD(C, Clips));
}

}  // namespace shine
