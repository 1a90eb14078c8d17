/*
 * Handles the two hand-work parts of level 13's start: pulling nails and scrubbing rust. A nail is
 * driven by polling: a press stores the pointer position, then OnFrame turns the upward distance
 * from it into stretch, pop and final flight, and the level is told when the nail is gone. Rust is
 * driven by trigger contacts: a touched piece is faded and reported through OnComplete. Both spawn
 * their effects as copies.
 */
#include "levels/level13/nails_rust.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "levels/level13/level13.h"
#include "shell/vibration_manager.h"

namespace shine {

namespace tw = eng::tween;

namespace {
void Heavy() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->HeavyImpact();
}
void Medium() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->MediumImpact();
}
// A copy of an effect object, switched on at a world point (the original stays hidden as the pattern).
void SpawnCopy(eng::Object* fx, eng::Vec3 at) {
    // The effect fields are optional in both Reflect methods, so a missing one just means no
    // effect.
    if (!fx) return;
    if (eng::Object* copy = eng::Engine::Get().Instantiate(*fx)) {
        copy->transform().SetPosition(at);
        copy->SetActive(true);
    }
}
}  // namespace

// ---- Lvl13RemoveNail ----

Lvl13RemoveNail::Lvl13RemoveNail() = default;

// Stores the rest pose once. Later scales and heights are worked out from these values, not from
// the current ones, so repeated pulls do not add up.
void Lvl13RemoveNail::OnFirstFrame() {
    if (eng::Object* n = Nail.Get()) {
        headOriginalScale = n->transform().localScale();
        nailStartLocalPos = n->transform().localPosition();
    }
    if (eng::Object* t = NailTail.Get()) tailOriginalScale = t->transform().localScale();
}

void Lvl13RemoveNail::OnPress() {
    if (isDone || kit::IsOverUI() || kit::IsPaused()) return;
    isDragging = true;
    // Lift is measured anew from each press, so the finishing pull has to be made in a single
    // drag.
    startMousePos = kit::PointerWorld();
}

void Lvl13RemoveNail::OnFrame() {
    if (!isDragging || isDone) return;
    if (!eng::Input::pointerHeld()) {
        StopDragging();
        return;
    }
    // Pulling below the starting point counts as no lift, so the nail cannot be pushed in.
    const float lift = std::max(0.0f, kit::PointerWorld().y - startMousePos.y);
    ApplyStickyScale(lift);
    // The pop comes before the position is set, so the nail jumps free in the same frame. Keep
    // completeThreshold no lower than breakThreshold, or a nail could leave without popping.
    if (lift > breakThreshold && !hasPopped) HandleNailPop();
    if (eng::Object* n = Nail.Get()) {
        // While stuck, the nail follows at 0.3 of the finger's way: a lift of 0.5 raises it 0.04 +
        // 0.15 = 0.19, but 0.54 once popped.
        const float r = hasPopped ? lift : 0.3f * lift;
        n->transform().SetLocalPosition({nailStartLocalPos.x, nailStartLocalPos.y + 0.04f + r, nailStartLocalPos.z});
    }
    if (lift > completeThreshold) TriggerFinalSequence();
}

void Lvl13RemoveNail::ApplyStickyScale(float lift) {
    // While stuck, a lift of 0.05 gives a = 0.06: the head grows 0.06 in y and narrows 0.024 in x.
    // The limit of 0.12 is reached at a lift of 0.1, after the pop only at 2.4.
    const float k = hasPopped ? 0.05f : 1.2f;
    const float a = std::clamp(k * lift, 0.0f, 0.12f);
    if (eng::Object* n = Nail.Get())
        n->transform().SetLocalScale({headOriginalScale.x - 0.4f * a, headOriginalScale.y + a, headOriginalScale.z});
    // After the pop the tail is left alone, so that HandleNailPop's tween back to its original
    // scale is not overwritten each frame.
    if (eng::Object* tail = NailTail.Get(); tail && !hasPopped) {
        const float t = std::clamp(2.5f * lift, 0.0f, 0.35f);
        tail->transform().SetLocalScale({tailOriginalScale.x - 0.5f * t, tailOriginalScale.y + t, tailOriginalScale.z});
    }
}

void Lvl13RemoveNail::HandleNailPop() {
    hasPopped = true;
    if (eng::SpriteRenderer* bot = NailBot.Get()) bot->maskInteraction = eng::MaskInteraction::None;
    steps::StepKit::SetActive(NailMask.Get(), false);
    if (eng::Object* tail = NailTail.Get()) {
        tw::KillTweens(tail);
        tw::Scale(tail, tailOriginalScale, 0.1f);
    }
    SpawnMud();
    kit::PlaySfx(1, pickClip);
    Medium();
}

void Lvl13RemoveNail::TriggerFinalSequence() {
    // Set first, so that OnFrame and OnPress ignore the nail while it flies out.
    isDone = true;
    isDragging = false;
    Heavy();
    kit::PlaySfx(1, placeClip);
    SpawnMud();
    eng::Object* n = Nail.Get();
    if (!n) return;
    tw::KillTweens(n);
    // The tween may outlive either object, so the callback holds refs and checks both before use.
    // The level is told only after the flight, when the nail is hidden.
    eng::Ref<eng::Object> nail(n);
    eng::Ref<Lvl13RemoveNail> self(this);
    tw::LocalMoveX(n, n->transform().localPosition().x + 5.5f, 0.3f)
        .SetEase(tw::Ease::InBack)
        .OnComplete([nail, self] {
            if (nail) nail->SetActive(false);
            if (Lvl13RemoveNail* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level13::NailRemovedStep2);
        });
    tw::Scale(n, headOriginalScale, 0.2f);
}

void Lvl13RemoveNail::StopDragging() {
    isDragging = false;
    if (isDone) return;
    eng::Object* n = Nail.Get();
    if (!n) return;
    tw::KillTweens(n);
    // A nail that is still stuck sinks back to its start; a popped one rests breakThreshold above
    // it.
    tw::LocalMoveY(n, nailStartLocalPos.y + (hasPopped ? breakThreshold : 0.0f), 0.2f).SetEase(tw::Ease::OutQuad);
    tw::Scale(n, headOriginalScale, 0.15f);
}

void Lvl13RemoveNail::SpawnMud() {
    const eng::Vec3 p = kit::PointerWorld();
    SpawnCopy(Mud.Get(), {p.x, p.y, 0});
}

void Lvl13RemoveNail::Reflect(eng::TypeBuilder<Lvl13RemoveNail>& t) {
    using C = Lvl13RemoveNail;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Nail), eng::Required)
        .Field(ENG_FIELD(C, NailTail))
        .Field(ENG_FIELD(C, NailBot), eng::Required)
        .Field(ENG_FIELD(C, NailMask))
        .Field(ENG_FIELD(C, Mud))
        .Field(ENG_FIELD(C, pickClip))
        .Field(ENG_FIELD(C, placeClip))
        .Field(ENG_FIELD(C, breakThreshold))
        .Field(ENG_FIELD(C, completeThreshold))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, isDragging))
        .Field(ENG_FIELD(C, hasPopped))
        .Field(ENG_FIELD(C, startMousePos))
        .Field(ENG_FIELD(C, nailStartLocalPos))
        .Field(ENG_FIELD(C, headOriginalScale))
        .Field(ENG_FIELD(C, tailOriginalScale));
}

// ---- Lvl13RemoveRust ----

void Lvl13RemoveRust::OnTriggerEnter(eng::Collider2D& other) {
    const eng::Object* hit = &other.object();
    for (size_t i = 0; i < Rust.size(); ++i) {
        const eng::SpriteRenderer* sr = Rust[i].Get();
        // Contacts with objects not in the Rust list are ignored, and empty entries are skipped.
        if (!sr || &sr->object() != hit) continue;
        other.SetEnabled(false);  // a piece counts once
        RemoveRust(static_cast<int>(i));
        return;
    }
}

void Lvl13RemoveRust::RemoveRust(int index) {
    // The effect appears at this component's own object, not at the piece's centre.
    SpawnCopy(MudParticles.Get(), transform().position());
    if (eng::SpriteRenderer* sr = Rust[static_cast<size_t>(index)].Get()) {
        kit::SetPlainMaterial(&sr->object());
        steps::StepKit::Fade(Rust[static_cast<size_t>(index)], 0, 0.5f);  // it stays, invisible
    }
    try {
        const int source = eng::Random::Global().Range(0, 4);  // sources 0 to 3
        // With no clip the sound and the vibration are both skipped, but the throw ends in the
        // catch below, so OnComplete still fires and the piece is counted.
        if (Clips.empty()) throw std::runtime_error("no scrape clip");
        kit::PlaySfx(source, Clips[0]);
        Medium();
    } catch (...) {
    }
    OnComplete.Invoke();
}

void Lvl13RemoveRust::Reflect(eng::TypeBuilder<Lvl13RemoveRust>& t) {
    using C = Lvl13RemoveRust;
    t.Field(ENG_FIELD(C, MudParticles))
        .Field(ENG_FIELD(C, Rust), eng::Required)
        .Field(ENG_FIELD(C, Clips))
        .Field(ENG_FIELD(C, OnComplete));
}

}  // namespace shine
