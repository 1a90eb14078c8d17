/*
 * Limits where a dragged tool may go and turns its position into rotation, mirroring and spin. The
 * clamps wait a short delay, look up the BasicDrag on their own object and write bounds into it,
 * once per enabling for the fixed kind and on each dragged frame for the height-dependent one. The
 * rotators read an x range back from a clamp, map the tool's local x to 0..1 and ease a pivot
 * toward the matching angle. The disc listens to the tool's mouse events, which tween a speed that
 * its frame update turns into rotation.
 */
#include "kit/drag_clamps.h"

#include "engine/core/time.h"
#include "kit/basic_drag.h"

// Takes the number or the exact, case-sensitive name. Anything else is reported against its path
// and leaves v as it was.
void eng::Codec<shine::Vorn_Disc::RotationDirection>::Read(const json& j, shine::Vorn_Disc::RotationDirection& v,
                                                          LoadContext& c, const std::string& p) {
    using D = shine::Vorn_Disc::RotationDirection;
    // The value is tested before the cast because direction is later multiplied into the disc's
    // speed: a 0 would hold the disc still and a 2 would double its speed.
    if (j.is_number_integer() && (j.get<int>() == -1 || j.get<int>() == 1)) {
        v = D(j.get<int>());
        return;
    }
    if (j.is_string() && j.get<std::string>() == "Clockwise") {
        v = D::Clockwise;
        return;
    }
    if (j.is_string() && j.get<std::string>() == "AntiClockwise") {
        v = D::AntiClockwise;
        return;
    }
    c.Error(p, "expected Clockwise (-1) or AntiClockwise (1), got " + detail::Describe(j));
}

namespace shine {

// ---- Vorn_Clamp ----

void Vorn_Clamp::Reflect(eng::TypeBuilder<Vorn_Clamp>& t) {
    t.Field(ENG_FIELD(Vorn_Clamp, ClampX_L))
        .Field(ENG_FIELD(Vorn_Clamp, ClampX_H))
        .Field(ENG_FIELD(Vorn_Clamp, ClampY_L))
        .Field(ENG_FIELD(Vorn_Clamp, ClampY_H))
        .Field(ENG_FIELD(Vorn_Clamp, Vorn));
}

void Vorn_Clamp::OnEnable() { eng::StartRoutine(this, Apply()); }

// The bounds are read after the wait, so values changed during the delay are the ones handed over.
// Later changes to these fields reach the tool only at the next enabling.
eng::Routine Vorn_Clamp::Apply() {
    co_await eng::WaitSeconds(kApplyDelay);
    // Replaces any reference loaded from data; without a BasicDrag on this object nothing is
    // applied.
    Vorn = GetComponent<BasicDrag>();
    if (BasicDrag* d = Vorn.Get()) {
        d->ClampX_L = ClampX_L;
        d->ClampX_H = ClampX_H;
        d->ClampY_L = ClampY_L;
        d->ClampY_H = ClampY_H;
    }
}

// ---- Vorn_Clamp_Dynamic ----

void Vorn_Clamp_Dynamic::Reflect(eng::TypeBuilder<Vorn_Clamp_Dynamic>& t) {
    t.Field(ENG_FIELD(Vorn_Clamp_Dynamic, Vorn))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampX_L_Min))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampX_H_Min))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampX_L_Max))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampX_H_Max))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampY_L))
        .Field(ENG_FIELD(Vorn_Clamp_Dynamic, ClampY_H));
}

void Vorn_Clamp_Dynamic::OnFirstFrame() { eng::StartRoutine(this, FindTool()); }

// Waits as long as the fixed clamp does. Until then OnFrame works with whatever Vorn was loaded
// with.
eng::Routine Vorn_Clamp_Dynamic::FindTool() {
    co_await eng::WaitSeconds(Vorn_Clamp::kApplyDelay);
    Vorn = GetComponent<BasicDrag>();
}

void Vorn_Clamp_Dynamic::OnFrame() {
    BasicDrag* d = Vorn.Get();
    // While the tool is not dragged, its last bounds stay in force.
    if (!d || !d->isDragging) return;
    const float y = transform().position().y;
    // t is 0 at ClampY_L and 1 at ClampY_H; equal heights would divide by zero, so they count as
    // the bottom.
    const float t = ClampY_L == ClampY_H ? 0.0f : eng::mathf::Clamp01((y - ClampY_L) / (ClampY_H - ClampY_L));
    // Inverted, so the _Max fields apply at the bottom and the _Min fields at the top. With
    // heights -4..4 and y = 2, t is 0.75 and s is 0.25; a left bound going from -2.5 (min) to -1
    // (max) becomes -2.125.
    const float s = eng::mathf::Clamp01(1 - t);
    d->ClampX_L = ClampX_L_Min + (ClampX_L_Max - ClampX_L_Min) * s;
    d->ClampX_H = ClampX_H_Min + (ClampX_H_Max - ClampX_H_Min) * s;
    d->ClampY_L = ClampY_L;
    d->ClampY_H = ClampY_H;
}

// ---- Vorn_ToolRotate / Vorn_ToolRotate_Dynamic ----

void ToolRotateBase::Reflect(eng::TypeBuilder<ToolRotateBase>& t) {
    t.Field(ENG_FIELD(ToolRotateBase, startDelay))
        .Field(ENG_FIELD(ToolRotateBase, Tool))
        .Field(ENG_FIELD(ToolRotateBase, Pivot))
        .Field(ENG_FIELD(ToolRotateBase, MinAngle))
        .Field(ENG_FIELD(ToolRotateBase, MaxAngle))
        .Field(ENG_FIELD(ToolRotateBase, rotationSpeed))
        .Field(ENG_FIELD(ToolRotateBase, canStart))
        .Field(ENG_FIELD(ToolRotateBase, targetT))
        .Field(ENG_FIELD(ToolRotateBase, currentT));
}

void ToolRotateBase::OnFirstFrame() { eng::StartRoutine(this, Begin()); }

// The clamp is searched for once, before the delay, and OnFrame stays idle until canStart is set
// after it.
eng::Routine ToolRotateBase::Begin() {
    if (!Pivot) Pivot = &object();
    FindClamp();
    co_await eng::WaitSeconds(startDelay);
    canStart = true;
}

void ToolRotateBase::OnFrame() {
    BasicDrag* tool = Tool.Get();
    float low, high;
    if (!canStart || !tool || !Range(low, high)) return;
    const float x = tool->transform().localPosition().x;
    // An x of 1.25 in a range of -2.5..2.5 gives 3.75 / 5 = 0.75. An empty range would divide by
    // zero and maps to MinAngle instead.
    targetT = low == high ? 0.0f : eng::mathf::Clamp01((x - low) / (high - low));
    // The clamp keeps a long frame from overshooting: at speed 20 a frame of 0.05 s or more lands
    // exactly on the target.
    const float k = eng::mathf::Clamp01(rotationSpeed * eng::Time::deltaTime());
    currentT = currentT + (targetT - currentT) * k;
    // currentT can be loaded from data, so it is limited again before it selects an angle.
    const float c = eng::mathf::Clamp01(currentT);
    eng::Object* pivot = Pivot ? Pivot.Get() : &object();
    pivot->transform().SetLocalEulerAngles(MinAngle + (MaxAngle - MinAngle) * c);
}

void Vorn_ToolRotate::Reflect(eng::TypeBuilder<Vorn_ToolRotate>& t) { t.Field(ENG_FIELD(Vorn_ToolRotate, Clamp)); }

// A clamp assigned in the data wins; otherwise only the tool's own object is searched.
void Vorn_ToolRotate::FindClamp() {
    if (!Clamp && Tool) Clamp = Tool->GetComponent<Vorn_Clamp>();
}

// Called every frame, so edits to the clamp's bounds reach the rotation at once.
bool Vorn_ToolRotate::Range(float& low, float& high) const {
    const Vorn_Clamp* c = Clamp.Get();
    if (!c) return false;
    low = c->ClampX_L;
    high = c->ClampX_H;
    return true;
}

void Vorn_ToolRotate_Dynamic::Reflect(eng::TypeBuilder<Vorn_ToolRotate_Dynamic>& t) {
    t.Field(ENG_FIELD(Vorn_ToolRotate_Dynamic, Clamp));
}

void Vorn_ToolRotate_Dynamic::FindClamp() {
    if (!Clamp && Tool) Clamp = Tool->GetComponent<Vorn_Clamp_Dynamic>();
}

// With the default fields both bounds are -2.5, which OnFrame treats as an empty range and eases
// to MinAngle.
bool Vorn_ToolRotate_Dynamic::Range(float& low, float& high) const {
    const Vorn_Clamp_Dynamic* c = Clamp.Get();
    if (!c) return false;
    // The two left bounds (top and bottom of the range), as the levels built on it expect.
    low = c->ClampX_L_Min;
    high = c->ClampX_L_Max;
    return true;
}

// ---- Vorn_Flip ----

void Vorn_Flip::OnLateFrame() {
    eng::Object* t = tool.Get();
    if (!t) return;
    eng::Vec3 e = t->transform().localEulerAngles();
    // An x of exactly 0 counts as the right half. Only y is replaced; the x and z angles are
    // written back as read.
    e.y = t->transform().position().x >= 0 ? 180.0f : 0.0f;
    t->transform().SetLocalEulerAngles(e);
}

// ---- Vorn_Disc ----

void Vorn_Disc::Reflect(eng::TypeBuilder<Vorn_Disc>& t) {
    t.Field(ENG_FIELD(Vorn_Disc, Vorn))
        .Field(ENG_FIELD(Vorn_Disc, Disc))
        .Field(ENG_FIELD(Vorn_Disc, direction))
        .Field(ENG_FIELD(Vorn_Disc, maxSpeed))
        .Field(ENG_FIELD(Vorn_Disc, startDuration))
        .Field(ENG_FIELD(Vorn_Disc, stopDuration))
        .Field(ENG_FIELD(Vorn_Disc, currentSpeed))
        .Method("DiscRotate", &Vorn_Disc::DiscRotate)
        .Method("DiscStop", &Vorn_Disc::DiscStop);
}

// Vorn must be assigned by now, since it is not looked up here.
void Vorn_Disc::OnFirstFrame() {
    if (BasicDrag* d = Vorn.Get()) {
        d->OnMouseDownEvent.Add(this, &Vorn_Disc::DiscRotate);
        d->OnMouseUpEvent.Add(this, &Vorn_Disc::DiscStop);
    }
}

void Vorn_Disc::SpeedTo(float to, float duration, eng::tween::Ease ease) {
    // Two live tweens would both write currentSpeed, so the old one goes first. The new one starts
    // from the speed as it stands: a release at 1500 runs down from 1500.
    speedTween.Kill();
    eng::Ref<Vorn_Disc> self(this);
    speedTween = eng::tween::To(this, [self] { return self->currentSpeed; }, [self](float v) { self->currentSpeed = v; },
                                to, duration)
                     .SetEase(ease);
}

void Vorn_Disc::DiscRotate() { SpeedTo(maxSpeed, startDuration, eng::tween::Ease::InQuad); }
void Vorn_Disc::DiscStop() { SpeedTo(0, stopDuration, eng::tween::Ease::OutQuad); }

void Vorn_Disc::OnFrame() {
    eng::Object* disc = Disc.Get();
    if (currentSpeed == 0 || !disc) return;
    // At speed 3000, direction -1 and a frame of 0.02 s this turns the disc by -60 about z.
    disc->transform().Rotate({0, 0, currentSpeed * float(int(direction)) * eng::Time::deltaTime()});
}

}  // namespace shine
