/*
 * Simulates a strip of tape that is cut loose node by node, falls and fades out. One node is kept
 * per bone, all pinned at first, with the link lengths measured once from the starting pose. Each
 * frame cuts nodes near the tip, moves the free ones, writes the result back to the bones and then
 * checks for the fade. That order lets a node cut this frame start to fall in the same frame.
 */
#include "kit/rope/tape.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "kit/rope/pipes.h"

namespace shine {

using eng::Vec2;

void TapeController::Reflect(eng::TypeBuilder<TapeController>& t) {
    t.Field(ENG_FIELD(TapeController, cutterTip))
        .Field(ENG_FIELD(TapeController, bones))
        .Field(ENG_FIELD(TapeController, OnComplete))
        .Field(ENG_FIELD(TapeController, CutClip))
        .Field(ENG_FIELD(TapeController, canCut))
        .Field(ENG_FIELD(TapeController, airResistance))
        .Field(ENG_FIELD(TapeController, gravity))
        .Field(ENG_FIELD(TapeController, cutRadius))
        .Field(ENG_FIELD(TapeController, rotationSmoothing))
        .Field(ENG_FIELD(TapeController, fadeDuration))
        .Field(ENG_FIELD(TapeController, customDistances))
        .Field(ENG_FIELD(TapeController, spriteRenderer))
        .Field(ENG_FIELD(TapeController, isFullyCut))
        .Field(ENG_FIELD(TapeController, isFading))
        .Field(ENG_FIELD(TapeController, nodes))
        .Field(ENG_FIELD(TapeController, lastVibrationTime))
        .Field(ENG_FIELD(TapeController, vibrationInterval));
}

// Until this succeeds ready_ stays false and OnFrame does nothing, so a strip with missing bones
// can never report completion.
void TapeController::OnFirstFrame() {
    spriteRenderer = GetComponent<eng::SpriteRenderer>();
    customDistances.clear();
    nodes.clear();
    size_t live = 0;
    for (auto& b : bones) live += b ? 1 : 0;
    // A strip needs two ends; with less there is nothing to cut, and nothing may count as cut.
    if (bones.size() < 2 || live != bones.size()) {
        eng::log::Error("TapeController on " + object().path() + ": bones needs at least 2 set bones, has " +
                        std::to_string(live) + " of " + std::to_string(bones.size()));
        return;
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        Vec2 p = bones[i]->transform().position().xy();
        if (i + 1 < bones.size()) customDistances.push_back(Vec2::Distance(p, bones[i + 1]->transform().position().xy()));
        // Current and previous position are equal, so a node has no speed when it is released.
        nodes.push_back(Node{p, p, true, bones[i]->transform().rotation(), -1});
    }
    ready_ = true;
}

void TapeController::OnFrame() {
    // Bones changed under a running tape (a level swapped the strip) stop it rather than index past the end.
    if (!ready_ || nodes.size() != bones.size() || customDistances.size() + 1 != nodes.size()) return;
    if (canCut) HandleCutting();
    SimulatePhysics();
    UpdateBones();
    CheckCompletion();
}

void TapeController::HandleCutting() {
    eng::Object* tip = cutterTip.Get();
    if (!tip || isFullyCut) return;
    const Vec2 p = tip->transform().position().xy();
    const float now = eng::Time::time();
    bool anyPinned = false;
    for (Node& n : nodes) {
        if (n.isPinned && Vec2::Distance(p, n.pos) < cutRadius) {
            n.isPinned = false;
            n.unpinTime = now;
            // Several nodes can come loose in one frame; the first stamps the time, so the rest
            // stay silent until the interval has passed.
            if (now - lastVibrationTime > vibrationInterval) {
                kit::PlaySfx(0, CutClip, 0);
                kit::MediumImpact();
                lastVibrationTime = now;
            }
        }
        anyPinned = anyPinned || n.isPinned;
    }
    if (anyPinned) return;
    // Set before the event, so completion is reported once even if a listener leads back here.
    isFullyCut = true;
    OnComplete.Invoke();
    eng::log::Info("Tape Fully Released");
}

void TapeController::SimulatePhysics() {
    const float dt = eng::Time::deltaTime();
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& n = nodes[i];
        if (n.isPinned) {
            // A pinned node follows its bone, so the uncut part of the strip moves with whatever
            // carries it.
            n.pos = n.prevPos = bones[i] ? bones[i]->transform().position().xy() : n.pos;
            continue;
        }
        Vec2 old = n.pos;
        // Velocity is the last step scaled by airResistance: 1 keeps all of it, 0.9 loses a tenth
        // per frame. Gravity is signed, so a negative value pulls down.
        n.pos = n.pos + (n.pos - n.prevPos) * airResistance + Vec2{0, gravity} * (dt * dt);
        n.prevPos = old;
    }
    // Fixing one link disturbs its neighbours, so repeated passes bring the whole strip closer to
    // its lengths.
    for (int pass = 0; pass < kPasses; ++pass) {
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            Node& a = nodes[i];
            Node& b = nodes[i + 1];
            if (a.isPinned && b.isPinned) continue;
            Vec2 diff = a.pos - b.pos;
            float d = diff.Length();
            if (d == 0) continue;
            // Half of the correction. For a at (2,0), b at (0,0) and length 1, e is (-0.5,0) and
            // free nodes meet at 1.5 and 0.5. If one is pinned, the other takes double, moving the
            // full 1.
            Vec2 e = diff * ((customDistances[i] - d) / d * 0.5f);
            if (a.isPinned) b.pos -= e * 2;
            else if (b.isPinned) a.pos += e * 2;
            else {
                a.pos += e;
                b.pos -= e;
            }
        }
    }
}

void TapeController::UpdateBones() {
    const float now = eng::Time::time();
    for (size_t i = 0; i < nodes.size(); ++i) {
        eng::Object* b = bones[i].Get();
        if (!b) continue;
        const Node& n = nodes[i];
        b->transform().SetPosition({n.pos.x, n.pos.y, 0});
        if (i + 1 == nodes.size()) continue;
        if (n.isPinned) {
            b->transform().SetRotation(n.initialRotation);
            continue;
        }
        eng::Quat target = rope::ZRotation(rope::HeadingDeg(nodes[i + 1].pos - n.pos));
        // Blends by time since the cut, always from the initial rotation, so the bone does not
        // snap. At smoothing 2 the turn is complete after 0.5 s.
        float k = eng::mathf::Clamp01((now - n.unpinTime) * rotationSmoothing);
        b->transform().SetRotation(eng::Quat::Slerp(n.initialRotation, target, k));
    }
}

void TapeController::CheckCompletion() {
    // Waits for the first node alone to drop below the height limit.
    if (!isFullyCut || isFading || nodes.empty() || nodes[0].pos.y >= kFadeBelowY) return;
    isFading = true;
    // The fade may outlast this component, so the callback holds a reference it can check instead
    // of a bare pointer.
    eng::Ref<TapeController> self(this);
    eng::SpriteRenderer* sr = spriteRenderer.Get();
    // With no sprite to fade, the component switches off at once.
    if (!sr) {
        SetEnabled(false);
        return;
    }
    eng::Ref<eng::SpriteRenderer> r(sr);
    eng::tween::To(sr, [r] { return r->color.a; }, [r](float a) { r->SetAlpha(a); }, 0.0f, fadeDuration)
        .OnComplete([self] {
            if (TapeController* c = self.Get()) c->SetEnabled(false);
        });
}

}  // namespace shine
