#pragma once
// The virtual portrait screen and the world camera.
//
// Screen: a virtual 1080 x 1920 pixel screen, y pointing up, letterboxed into the real window. Pointer
// positions, pixel thresholds and UI layouts all use virtual pixels.
// Camera: orthographic; its transform gives position, orthographicSize is half the visible height in world
// units. A screen point at depth 0 lands at the camera's z.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

class Screen {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    static float width() { return kWidth; }
    static float height() { return kHeight; }
    static float aspect() { return kWidth / kHeight; }

    // The real window (or offscreen target) in pixels, y down as windows report it.
    static void SetWindowSize(int w, int h);
    static int windowWidth() { return windowW_; }
    static int windowHeight() { return windowH_; }
    // The letterboxed viewport inside the window (x, y from the window's top-left, in window pixels).
    static Rect viewport();
    // Window pixel (y down) -> virtual pixel (y up); points in the bars map outside 0..1080 / 0..1920.
    static Vec2 WindowToVirtual(Vec2 windowPx);
    static Vec2 VirtualToWindow(Vec2 virtualPx);

private:
    static inline int windowW_ = 540;
    static inline int windowH_ = 960;
};

class Camera : public Component {
    ENG_COMPONENT(Camera, Component)
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;  // present for completeness; no game path uses perspective
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.91f, 0.96f, 1.0f, 1};
    bool isMain = true;
    int depth = 0;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field(ENG_FIELD(Camera, orthographic))
            .Field(ENG_FIELD(Camera, orthographicSize))
            .Field(ENG_FIELD(Camera, fieldOfView))
            .Field(ENG_FIELD(Camera, nearClipPlane))
            .Field(ENG_FIELD(Camera, farClipPlane))
            .Field(ENG_FIELD(Camera, backgroundColor))
            .Field(ENG_FIELD(Camera, isMain))
            .Field(ENG_FIELD(Camera, depth));
    }

    // The first enabled main camera of the active scene, else of the persistent scene.
    static Camera* main();

    float aspect() const { return Screen::aspect(); }
    float halfWidth() const { return orthographicSize * aspect(); }
    // Screen point in virtual pixels (z = distance from the camera, ignored by the ortho camera).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 WorldToViewportPoint(Vec3 world) const;
    // World-space rectangle the camera sees.
    Rect worldRect() const;
    Mat4 viewProjection() const;
};

void RegisterCoreTypes();

}  // namespace eng
