/*
 * Turns a dragged handle and converts the time it spends turning into progress of paused tweens.
 * OnFrame first advances or holds the objects by the isRotating left from the frame before, then
 * lets Press and Turn set it anew, so the objects follow the handle by one frame. Advance builds
 * an object's sequence when it first needs it and scrubs it with Goto. itemSeq, itemProgress and
 * ItemsStatus run parallel to Items and are sized in OnFirstFrame, which has to come before the
 * first turn.
 */
#include "levels/level22/jack_crank.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"

namespace shine {

namespace tw = eng::tween;

namespace {
constexpr float kRad2Deg = 57.2957795f;

// The normalised linear blend of two rotations, the short way round.
eng::Quat Nlerp(eng::Quat a, eng::Quat b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot product means the blend
    // would go the long way, so b is negated.
    if (eng::Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    eng::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
}
}  // namespace

// Shifts by half a turn, folds into 0..360 and shifts back: 270 gives 450, then 90, then -90.
// Exactly 180 comes out as -180.
float Lvl22JackController::NormalizeAngle(float a) { return eng::mathf::Repeat(a + 180, 360) - 180; }

float Lvl22JackController::MeanProgress() const {
    if (itemProgress.empty()) return 0;
    float sum = 0;
    for (float p : itemProgress) sum += p;
    return sum / static_cast<float>(itemProgress.size());
}

float Lvl22JackController::HandleZ() const { return eng::mathf::Repeat(transform().eulerAngles().z, 360); }

void Lvl22JackController::OnFirstFrame() {
    thisCamera = eng::Camera::main();
    previousZ = HandleZ();
    // The tweens start empty, and an empty one is what tells Advance to call Build.
    itemSeq.assign(Items.size(), {});
    itemProgress.assign(Items.size(), 0);
    ItemsStatus.assign(Items.size(), false);
    if (Items.empty())
        eng::log::Error(object().path() + " Lvl22JackController: Items is empty; the crank completes at its first turn");
}

bool Lvl22JackController::PointerOnHandle() const {
    auto* c = GetComponent<eng::Collider2D>();
    if (!c || !c->isActiveAndEnabled()) return false;
    const eng::Vec3 w = kit::PointerWorld(0);
    return c->OverlapPoint({w.x, w.y});
}

float Lvl22JackController::PointerAngle() const {
    eng::Vec3 p;
    if (eng::Camera* cam = thisCamera.Get()) {
        const eng::Vec2 s = eng::Input::pointerPosition();
        p = cam->ScreenToWorldPoint({s.x, s.y, 0});
    } else {
        p = kit::PointerWorld(0);
    }
    p.z = 0;
    eng::Vec3 d = p - transform().position();
    d.z = 0;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // With the finger on the pivot there is no direction, so 0 is returned instead of dividing by
    // almost nothing.
    if (len <= 0.00001f) return 0;
    return std::atan2(d.y / len, d.x / len) * kRad2Deg;
}

void Lvl22JackController::OnFrame() {
    const kit::PolledPress::Frame f = press_.Update();
    if (isRotating) Advance(eng::Time::deltaTime());
    else Hold();
    // Advance may just have completed the crank, so isDone is tested after it and before a new
    // press is taken.
    if (isDone) return;
    if (f.began && PointerOnHandle()) Press();
    if (!f.held) isDragging = false;  // lifted anywhere, or paused
    if (isDragging) {
        Turn(eng::Time::deltaTime());
    } else {
        // The free handle's angle is tracked, so a change between two drags does not count as
        // turning at the next grab.
        previousZ = NormalizeAngle(HandleZ());
        isRotating = false;
    }
}

void Lvl22JackController::Press() {
    isDragging = true;
    // Keeps the handle from jumping to the finger. With the finger at 10 and the handle at -30,
    // read as 330, the offset is -320; Turn then gets 10 + 320 = 330, which NormalizeAngle brings
    // back to -30.
    initialAngleOffset = PointerAngle() - eng::mathf::Repeat(transform().localEulerAngles().z, 360);
    if (eng::Object* h = handIndication.Get()) h->SetActive(false);
    kit::MediumImpact();
    isRotating = true;  // a press alone advances the objects by a frame
}

void Lvl22JackController::Turn(float dt) {
    const float target = std::clamp(NormalizeAngle(PointerAngle() - initialAngleOffset), RotationMin, RotationMax);
    const eng::Quat goal = eng::Quat::FromEuler({0, 0, target});
    // At speed 20 and a frame of 0.02 s the handle covers 0.4 of the remaining way; the cap at 1
    // keeps a long frame from overshooting.
    transform().SetRotation(Nlerp(transform().rotation(), goal, std::min(rotationSpeed * dt, 1.0f)));
    const float current = NormalizeAngle(HandleZ());
    // Measured on the handle, not on the finger: at a limit, or with the finger still, the
    // handle's steps shrink below the threshold and the objects halt.
    isRotating = std::fabs(eng::mathf::DeltaAngle(previousZ, current)) > RotationDetectThreshold;
    previousZ = current;
    const float m = MeanProgress();
    kit::SetProgressBar(m > 0.95f ? 1 : m, 0.25f);
}

void Lvl22JackController::Build(size_t i) {
    eng::Object* item = Items[i].Get();
    eng::Object* target = i < ItemsTargets.size() ? ItemsTargets[i].Get() : nullptr;
    // No sequence is stored then, and Advance takes the empty slot as arrived, so a missing object
    // cannot hold up the completion.
    if (!item || !target) return;
    eng::tween::Sequence seq = tw::NewSequence(tw::OwnerOf(this));
    seq.Append(tw::Move(item, target->transform().position(), animDuration));
    seq.Join(tw::Rotate(item, target->transform().eulerAngles(), animDuration));
    seq.Join(tw::Scale(item, target->transform().localScale(), animDuration));
    // The sequence has to outlast its own completion and stay paused, since Advance moves it by
    // Goto and CompleteCrank kills it.
    seq.SetAutoKill(false);
    seq.OnComplete([this, i] {
        if (i < ItemsStatus.size()) ItemsStatus[i] = true;
        allArrived_ = std::all_of(ItemsStatus.begin(), ItemsStatus.end(), [](bool b) { return b; });
    });
    seq.Pause();
    itemSeq[i] = seq;
}

void Lvl22JackController::Advance(float dt) {
    if (isDone) return;
    if (Items.empty()) {
        CompleteCrank();
        return;
    }
    // With animDuration 5 and a frame of 0.02 s the step is 0.004, so 250 turning frames bring an
    // object home. A duration of zero or less does it in one.
    const float step = animDuration > 0 ? dt / animDuration : 1;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (ItemsStatus[i]) continue;
        itemProgress[i] = std::min(itemProgress[i] + step, 1.0f);
        if (!itemSeq[i]) Build(i);
        eng::tween::Tween& seq = itemSeq[i];
        if (!seq) {  // an object or target missing: it counts as arrived
            ItemsStatus[i] = true;
            allArrived_ = std::all_of(ItemsStatus.begin(), ItemsStatus.end(), [](bool b) { return b; });
            continue;
        }
        seq.Goto(itemProgress[i] * animDuration);
        if (itemProgress[i] >= 1) seq.Complete();
    }
    // With movingUp the sounds may come again after 0.7 s; without it nothing here turns
    // canPlaySfx back on.
    if (canPlaySfx) {
        canPlaySfx = false;
        if (!AllAudios.empty()) kit::PlaySfx(1, AllAudios[0]);
        if (movingUp) {
            if (AllAudios.size() > 1) kit::PlaySfx(2, AllAudios[1], 0.25f);
            tw::DelayedCall(this, 0.7f, [this] { canPlaySfx = true; });
        }
    }
    kit::MediumImpact();
    // Tested after the loop, because CompleteCrank kills the sequences that the loop works on.
    if (allArrived_) CompleteCrank();
}

void Lvl22JackController::Hold() {
    for (size_t i = 0; i < itemSeq.size(); ++i)
        if (i < ItemsStatus.size() && !ItemsStatus[i] && itemSeq[i].IsPlaying()) itemSeq[i].Pause();
}

void Lvl22JackController::CompleteCrank() {
    if (isDone) return;
    // Set first, so a call back into this method during the kills or the event returns at once.
    isDone = true;
    isRotating = false;
    isDragging = false;
    press_.Cancel();
    Hold();
    for (auto& s : itemSeq) s.Kill();
    for (auto& o : Items) tw::KillTweens(o.Get());
    OnComplete.Invoke();
    tw::KillTweens(&object());
}

void Lvl22JackController::Reflect(eng::TypeBuilder<Lvl22JackController>& t) {
    using C = Lvl22JackController;
    t.Field(ENG_FIELD(C, rotationSpeed))
        .Field(ENG_FIELD(C, movingUp))
        .Field(ENG_FIELD(C, AllAudios))
        .Field(ENG_FIELD(C, RotationMin))
        .Field(ENG_FIELD(C, RotationMax))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, isRotating))
        .Field(ENG_FIELD(C, Items), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(C, ItemsTargets), eng::Required)
        .AlignedWith("Items")
        .Field(ENG_FIELD(C, animDuration))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isDragging))
        .Field(ENG_FIELD(C, canPlaySfx))
        .Field(ENG_FIELD(C, handIndication));
}

}  // namespace shine
