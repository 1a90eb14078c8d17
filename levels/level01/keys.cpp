/*
 * Handles three pieces of a level: keys knocked out on touch, keys laid on their targets while the
 * player holds, and text typed out with sound. Removal starts from a trigger and ends in a delayed
 * event for that key. Placement keeps its timer and count between presses, so a released hold
 * resumes where it stopped, and its completion event fires once. Typing drives one counter by a
 * tween and derives both the visible text and the sounds from it.
 */
#include "levels/level01/keys.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/text.h"
#include "kit/kit_services.h"

namespace shine {

namespace tw = eng::tween;

namespace {
int EitherOf01() { return eng::Random::Global().Range(0, 2); }
}  // namespace

// Spends the saved time in whole intervals and carries the rest over. At an interval of 0.25, a
// frame of 0.625 places two items and leaves 0.125 in timer. It returns true only when it calls
// complete, and calls complete again if run after that, so the caller must stop or guard. A total
// of 0 completes at once.
bool PlaceAtPace(float& timer, float dt, float interval, int& placed, int total, const std::function<void(int)>& place,
                 const std::function<void()>& complete) {
    if (placed >= total) {
        complete();
        return true;
    }
    timer += dt;
    if (interval <= 0) interval = 1e-4f;  // a zero interval must not spin forever
    while (timer >= interval) {
        timer -= interval;
        // Reached when the last item was placed in this same loop and the time left covers one
        // more interval; otherwise completion waits for a later call.
        if (placed >= total) {
            complete();
            return true;
        }
        place(placed);
        ++placed;
    }
    return false;
}

// ---- Lvl1RemoveKey ----

void Lvl1RemoveKey::OnTriggerEnter(eng::Collider2D& other) {
    // The collider is matched to a key by its object, so anything else entering the trigger is
    // ignored.
    for (size_t i = 0; i < Keys.size(); ++i) {
        eng::SpriteRenderer* key = Keys[i].Get();
        if (!key || &key->object() != &other.object()) continue;
        other.SetEnabled(false);  // each key counts once
        RemoveKey(static_cast<int>(i));
        return;
    }
}

// Safe to call with an index out of range or an empty entry; it then does nothing.
void Lvl1RemoveKey::RemoveKey(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Keys.size()) return;
    eng::SpriteRenderer* key = Keys[static_cast<size_t>(index)].Get();
    if (!key) return;
    eng::Object* obj = &key->object();
    if (eng::Animator* a = PickerAnim.Get()) a->Play("anim", 0, 0.0f);
    if (eng::Object* fx = KeyParticles.Get())
        if (eng::Object* burst = eng::Engine::Get().Instantiate(*fx)) {
            burst->SetActive(true);
            burst->transform().SetPosition(obj->transform().position());
        }
    kit::SetPlainMaterial(obj);
    // Raised so the key draws above its neighbours in the same sorting layer as it flies off.
    key->sortingOrder += 3;
    tw::KillTweens(obj);
    eng::Vec3 local = obj->transform().localPosition();
    local.y = -17;
    // The end point is set in the parent's space but the jump gets a world position. Under an
    // unrotated, unscaled parent at y = 5, local -17 becomes world -12.
    const eng::Vec3 world = obj->parent() ? obj->parent()->transform().TransformPoint(local) : local;
    tw::Jump(obj, world, 10.1f, 1, 1).SetDelay(0.05f).SetEase(tw::Ease::Linear);
    try {
        // With no clip both the sound and the impact are skipped, and the removal carries on.
        if (Clips.empty()) throw std::runtime_error("no clip");
        kit::PlaySfx(EitherOf01(), Clips[0], 0);
        kit::MediumImpact();
    } catch (...) {
    }
    // Fires for each removed key, not once for the whole set, and keeps real time even if the
    // game's time scale is changed.
    tw::DelayedCall(this, 0.5f, [this] { OnComplete.Invoke(); }, tw::TimeMode::Unscaled);
}

void Lvl1RemoveKey::Reflect(eng::TypeBuilder<Lvl1RemoveKey>& t) {
    t.Field(ENG_FIELD(Lvl1RemoveKey, PickerAnim))
        .Field(ENG_FIELD(Lvl1RemoveKey, KeyParticles))
        .Field(ENG_FIELD(Lvl1RemoveKey, Keys), eng::Required)
        .Field(ENG_FIELD(Lvl1RemoveKey, Clips))
        .Field(ENG_FIELD(Lvl1RemoveKey, OnComplete))
        .Method("RemoveKey", &Lvl1RemoveKey::RemoveKey);
}

// ---- Lvl1PlaceKeys ----

void Lvl1PlaceKeys::OnPress() {
    // The UI test applies only to the start of a hold; a hold already running goes on.
    if (isDone || kit::IsOverUI()) return;
    isPlacing = true;
}

void Lvl1PlaceKeys::OnRelease() {
    if (isDone) return;
    StopPlacing();
}

void Lvl1PlaceKeys::OnFrame() {
    if (!isPlacing || isDone) return;
    const int total = static_cast<int>(Keys.size());
    // keysPlaced and placeTimer are passed by reference and carry the progress from frame to
    // frame.
    PlaceAtPace(
        placeTimer, eng::Time::deltaTime(), placeInterval, keysPlaced, total,
        [this, total](int i) {
            PlaceKey(i);
            // The third of four keys sets the bar to 0.75.
            kit::SetProgressBar(static_cast<float>(i + 1) / static_cast<float>(total), 0.25f);
        },
        [this] { Completed(); });
}

// A missing key or target is skipped but still counted by the caller, so a gap in either list
// cannot block completion. The target is read once, so a key does not follow a target that moves
// later.
void Lvl1PlaceKeys::PlaceKey(int index) {
    const auto i = static_cast<size_t>(index);
    eng::Object* key = i < Keys.size() ? Keys[i].Get() : nullptr;
    eng::Object* target = i < KeysTarget.size() ? KeysTarget[i].Get() : nullptr;
    if (!key || !target) return;
    tw::KillTweens(key);
    tw::Move(key, target->transform().position(), moveDuration).SetEase(tw::Ease::Linear);
    tw::RotateTo(key, target->transform().rotation(), moveDuration).SetEase(tw::Ease::Linear);
    try {
        kit::PlaySfx(EitherOf01(), Clip, 0);
        kit::MediumImpact();
    } catch (...) {
    }
}

void Lvl1PlaceKeys::Completed() {
    if (isDone) return;
    // Set before the event, so a listener that leads back here cannot fire it twice.
    isDone = true;
    isPlacing = false;
    kit::SetProgressBar(1, 0.25f);
    OnComplete.Invoke();
}

void Lvl1PlaceKeys::Reflect(eng::TypeBuilder<Lvl1PlaceKeys>& t) {
    using P = Lvl1PlaceKeys;
    t.Field(ENG_FIELD(P, Keys), eng::Required)
        .Field(ENG_FIELD(P, KeysTarget), eng::Required)
        .Field(ENG_FIELD(P, placeInterval))
        .Field(ENG_FIELD(P, moveDuration))
        .Field(ENG_FIELD(P, Clip))
        .Field(ENG_FIELD(P, OnComplete))
        .Field(ENG_FIELD(P, keysPlaced))
        .Field(ENG_FIELD(P, placeTimer))
        .Field(ENG_FIELD(P, isPlacing))
        .Field(ENG_FIELD(P, isDone))
        .Method("StartPlacing", &P::StartPlacing)
        .Method("StopPlacing", &P::StopPlacing);
}

// ---- Lvl1TypeEffect ----

void Lvl1TypeEffect::OnFirstFrame() {
    if (!textMesh) {
        eng::log::Error("TextMeshPro reference missing.");
        return;
    }
    StartTyping();
}

void Lvl1TypeEffect::StartTyping() {
    eng::ui::Text* text = textMesh.Get();
    if (!text) return;
    // Read once: text changed during the typing does not alter the end of the count.
    const float count = static_cast<float>(text->characterCount());
    text->SetMaxVisibleCharacters(0);
    // No real count equals -1, so the first update registers as a change even at 0 characters.
    lastVisibleChar = -1;
    typed_ = 0;
    tw::To(this, [this] { return typed_; }, [this](float v) { typed_ = v; }, count, duration)
        .SetDelay(startDelay)
        .SetEase(tw::Ease::Linear)
        .OnUpdate([this] {
            // Cut down to whole characters: 10.7 shows 10. A frame that passes several characters
            // plays one sound, not one for each.
            const int visible = static_cast<int>(typed_);
            if (eng::ui::Text* t = textMesh.Get()) t->SetMaxVisibleCharacters(visible);
            if (visible != lastVisibleChar) {
                lastVisibleChar = visible;
                if (!Clip.empty()) kit::PlaySfx(EitherOf01(), Clip, 0);
            }
        });
}

void Lvl1TypeEffect::Reflect(eng::TypeBuilder<Lvl1TypeEffect>& t) {
    t.Field(ENG_FIELD(Lvl1TypeEffect, textMesh), eng::Required)
        .Field(ENG_FIELD(Lvl1TypeEffect, Clip))
        .Field(ENG_FIELD(Lvl1TypeEffect, duration))
        .Field(ENG_FIELD(Lvl1TypeEffect, startDelay))
        .Field(ENG_FIELD(Lvl1TypeEffect, lastVisibleChar))
        .Method("StartTyping", &Lvl1TypeEffect::StartTyping);
}

}  // namespace shine
