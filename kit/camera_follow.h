#pragma once
// Camera followers of a dragged tool, through the camera controller.
//   Vorn_CameraFollow       aims at its pivot while the tool moves; while enabled and its tool is not held it
//                           stops every camera position move, so levels disable it before they reframe.
//   Vorn_CameraFollow_Pool  also zooms in and scales the tool up as the pivot rises.
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "kit/basic_drag.h"

namespace shine {

class Vorn_CameraFollow : public eng::Component {
    ENG_COMPONENT(Vorn_CameraFollow, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Pivot;
    float FOV = 5;
    float Y_L = 0, Y_H = 0;
    float X_L = 0, X_R = 0;
    float startDelay = 0;
    float duration = 1;
    eng::Vec3 tempPos{};
    bool canStart = false;

    void DisableFollow();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_CameraFollow>& t);

private:
    eng::Routine Begin();
};

class Vorn_CameraFollow_Pool : public eng::Component {
    ENG_COMPONENT(Vorn_CameraFollow_Pool, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Vec3 ScaleLow{1, 1, 1};
    eng::Vec3 ScaleHigh{1.5f, 1.5f, 1.5f};
    eng::Ref<eng::Object> Pivot;
    float MinZoom = 4.5f;
    float MaxZoom = 6.5f;
    float Zoom_Y_Low = -2;
    float Zoom_Y_High = 2;
    float Clamp_Y_Min = -5, Clamp_Y_Max = 5;
    float Clamp_X_Left = -10, Clamp_X_Right = 10;
    float startDelay = 0;
    float duration = 0.5f;
    eng::Vec3 tempPos{};
    bool canStart = false;
    float normalT = 0;

    void DisableFollow();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_CameraFollow_Pool>& t);

private:
    eng::Routine Begin();
};

}  // namespace shine
