#pragma once
// Drag clamps and tool rotation: components on or beside a BasicDrag that shape how it moves and looks.
//   Vorn_Clamp               hands the tool its rectangle of allowed positions (0.1 s after each enabling)
//   Vorn_Clamp_Dynamic       narrows or widens the tool's x range with its height while dragged
//   Vorn_ToolRotate(_Dynamic) turns a pivot between two angles as the tool crosses its x range
//   Vorn_Flip                mirrors a tool in the right half of the world (late in the frame)
//   Vorn_Disc                spins a disc up while the tool is held and lets it run down after release
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/tween/object_tweens.h"

namespace shine {

class BasicDrag;

class Vorn_Clamp : public eng::Component {
    ENG_COMPONENT(Vorn_Clamp, eng::Component)
public:
    static constexpr float kApplyDelay = 0.1f;
    float ClampX_L = -2.5f;
    float ClampX_H = 2.5f;
    float ClampY_L = -4;
    float ClampY_H = 4;
    eng::Ref<BasicDrag> Vorn;

    void OnEnable() override;
    static void Reflect(eng::TypeBuilder<Vorn_Clamp>& t);

private:
    eng::Routine Apply();
};

class Vorn_Clamp_Dynamic : public eng::Component {
    ENG_COMPONENT(Vorn_Clamp_Dynamic, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    float ClampX_L_Min = -2.5f;
    float ClampX_H_Min = 2.5f;
    float ClampX_L_Max = -2.5f;
    float ClampX_H_Max = 2.5f;
    float ClampY_L = -4;
    float ClampY_H = 4;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Clamp_Dynamic>& t);

private:
    eng::Routine FindTool();
};

// The shared core of the two rotators: everything but where the x range comes from.
class ToolRotateBase : public eng::Component {
    ENG_COMPONENT(ToolRotateBase, eng::Component)
public:
    float startDelay = 0;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Pivot;
    eng::Vec3 MinAngle{};
    eng::Vec3 MaxAngle{};
    float rotationSpeed = 20;
    bool canStart = false;
    float targetT = 0;
    float currentT = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<ToolRotateBase>& t);

protected:
    virtual void FindClamp() = 0;
    // The x range; false while there is no clamp.
    virtual bool Range(float& low, float& high) const = 0;

private:
    eng::Routine Begin();
};

class Vorn_Clamp;
class Vorn_ToolRotate : public ToolRotateBase {
    ENG_COMPONENT(Vorn_ToolRotate, ToolRotateBase)
public:
    eng::Ref<Vorn_Clamp> Clamp;
    static void Reflect(eng::TypeBuilder<Vorn_ToolRotate>& t);

protected:
    void FindClamp() override;
    bool Range(float& low, float& high) const override;
};

class Vorn_ToolRotate_Dynamic : public ToolRotateBase {
    ENG_COMPONENT(Vorn_ToolRotate_Dynamic, ToolRotateBase)
public:
    eng::Ref<Vorn_Clamp_Dynamic> Clamp;
    static void Reflect(eng::TypeBuilder<Vorn_ToolRotate_Dynamic>& t);

protected:
    void FindClamp() override;
    bool Range(float& low, float& high) const override;
};

class Vorn_Flip : public eng::Component {
    ENG_COMPONENT(Vorn_Flip, eng::Component)
public:
    eng::Ref<eng::Object> tool;

    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Flip>& t) { t.Field(ENG_FIELD(Vorn_Flip, tool)); }
};

class Vorn_Disc : public eng::Component {
    ENG_COMPONENT(Vorn_Disc, eng::Component)
public:
    // A signed factor on the speed.
    enum class RotationDirection { Clockwise = -1, AntiClockwise = 1 };

    eng::Ref<BasicDrag> Vorn;
    eng::Ref<eng::Object> Disc;
    RotationDirection direction = RotationDirection::Clockwise;
    float maxSpeed = 3000;
    float startDuration = 0.2f;
    float stopDuration = 1;
    float currentSpeed = 0;
    eng::tween::Tween speedTween;

    void DiscRotate();
    void DiscStop();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Disc>& t);

private:
    void SpeedTo(float to, float duration, eng::tween::Ease ease);
};

}  // namespace shine

// RotationDirection is a factor (-1, 1), so names map to those values rather than to positions.
template <> struct eng::Codec<shine::Vorn_Disc::RotationDirection> {
    static void Read(const json& j, shine::Vorn_Disc::RotationDirection& v, LoadContext& c, const std::string& p);
    static json Write(const shine::Vorn_Disc::RotationDirection& v, SaveContext&) { return int(v); }
};
