/*
 * Sends two taps down the same path: OnPress shows the hammer and shuts canTap, a delayed Blow
 * counts the tap and picks the shards, and Fall drops one shard. canTap opens again after the
 * first blow and stays shut after the second, where isDone takes over. The shuffle has to come
 * before the taps, since Blow splits the list by index.
 */
#include "levels/level22/glass_destroy.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

Lvl22GlassDestroy::Lvl22GlassDestroy() { canTap = true; }

// Shuffles in place: slot i swaps with one drawn from i onward, so the two blows drop random
// groups and a shard still keeps exactly one slot.
void Lvl22GlassDestroy::OnFirstFrame() {
    auto& rng = eng::Random::Global();
    const int n = static_cast<int>(GlassParts.size());
    for (int i = 0; i < n; ++i) std::swap(GlassParts[size_t(i)], GlassParts[size_t(rng.Range(i, n))]);
}

void Lvl22GlassDestroy::OnPress() {
    // The blow comes 0.25 s after the tap and canTap opens 0.5 s after the blow, so a second tap
    // counts from 0.75 s on.
    if (isDone || !canTap || kit::IsOverUI() || kit::IsPaused()) return;
    canTap = false;
    if (eng::Object* h = Hammer.Get()) {
        const eng::Vec3 p = transform().position();
        h->transform().SetPosition({p.x, p.y, 0});
        h->SetActive(true);
    }
    if (eng::Animator* a = HammerAnimator.Get()) a->Play("Hammer");
    StepKit::SetActive(Indication.Get(), false);
    kit::MediumImpact();
    tw::DelayedCall(this, 0.25f, [this] { Blow(); });
}

void Lvl22GlassDestroy::Blow() {
    if (CameraController* cam = CameraController::Instance.Get()) cam->Camera_Shake();
    ++currentTap;
    const int n = static_cast<int>(GlassParts.size());
    // With 7 shards h is 3: the first blow drops 0 to 3, the second 4 to 6. With 8 the groups are
    // five and three; with one, the second blow drops none.
    const int h = n / 2;
    if (currentTap == 1) {
        // Shards 0 to h, as many as there are (a window without shards still smashes).
        for (int i = 0; i <= h && i < n; ++i) Fall(GlassParts[size_t(i)].Get(), 0.05f * static_cast<float>(i));
        tw::DelayedCall(this, 0.5f, [this] {
            canTap = true;
            StepKit::SetActive(Indication.Get(), true);
        });
        kit::SetProgressBar(0.5f, 0.25f);
    } else {
        // k counts from 0 again, so the delays of this group start at zero instead of carrying on
        // from the first group's.
        for (int i = h + 1, k = 0; i < n; ++i, ++k) Fall(GlassParts[size_t(i)].Get(), 0.05f * static_cast<float>(k));
        isDone = true;
        if (auto* c = GetComponent<eng::Collider2D>()) c->SetEnabled(false);
        tw::DelayedCall(this, 1, [this] { OnComplete.Invoke(); });
        kit::SetProgressBar(1, 0.25f);
    }
    if (eng::ParticleSystem* p = BurstParticles.Get()) p->Play();
    // The callback keeps its own Ref and tests it when it fires, half a second after the tap.
    eng::Ref<eng::Object> hammer = Hammer;
    tw::DelayedCall(this, 0.25f, [hammer] {
        if (eng::Object* h = hammer.Get()) h->SetActive(false);
    });
    kit::PlaySfx(eng::Random::Global().Range(0, 4), GlassDestroySfx);
}

void Lvl22GlassDestroy::Fall(eng::Object* shard, float delay) {
    if (!shard) return;
    auto& rng = eng::Random::Global();
    // Earlier tweens would compete with the fall, so they end first.
    tw::KillTweens(shard);
    const eng::Vec3 e = shard->transform().localEulerAngles();
    tw::LocalRotate(shard, {e.x, e.y, rng.Range(-45.0f, 45.0f)}, 1).SetDelay(delay);
    tw::LocalMoveY(shard, rng.Range(-8.0f, -7.5f), 1).SetDelay(delay);
    if (auto* sr = shard->GetComponent<eng::SpriteRenderer>()) {
        kit::SetPlainMaterial(shard);
        steps::FadeAlpha(sr, 0, 0.5f, 0.5f);
    }
}

void Lvl22GlassDestroy::Reflect(eng::TypeBuilder<Lvl22GlassDestroy>& t) {
    using C = Lvl22GlassDestroy;
    t.Field(ENG_FIELD(C, GlassDestroySfx))
        .Field(ENG_FIELD(C, GlassParts))
        .Field(ENG_FIELD(C, BurstParticles))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, Hammer))
        .Field(ENG_FIELD(C, HammerAnimator))
        .Field(ENG_FIELD(C, currentTap))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, canTap));
}

}  // namespace shine
