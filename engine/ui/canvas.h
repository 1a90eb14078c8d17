#pragma once
// Canvases, the scaler, canvas groups and the UI screen.
//
// A root Canvas lays out the RectTransforms below it and draws their graphics after the world.
//  - ScreenSpaceOverlay: the canvas fills the UI screen; its object's world pose is set so that world
//    coordinates are UI screen pixels.
//  - ScreenSpaceCamera: the canvas fills the view of `worldCamera` (or the main camera) at
//    `planeDistance`; world coordinates are world units. Without any camera it behaves as an overlay.
//  - WorldSpace: the canvas keeps its object's transform; its root rectangle is its own sizeDelta.
// Draw order between canvases: world-space canvases, then camera canvases, then overlays; inside each
// group by sortingOrder; on a tie, canvases kept across scenes (loading screen, toasts) come last, so they
// stay on top when a new scene is loaded. Canvases nested in another canvas are plain containers.
//
// The UI screen is the virtual 1080 x 1920 screen (the same pixels the pointer reports). A port that
// draws the UI edge to edge on a screen of another shape sets its size with SetScreenSize; the scaler then
// fits the reference layout to it.
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// UI screen size in pixels (default: the virtual screen).
Vec2 ScreenSize();
void SetScreenSize(Vec2 size);
void ResetScreenSize();

class RectTransform;

class Canvas : public Component {
    ENG_COMPONENT(Canvas, Component)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    static void Reflect(TypeBuilder<Canvas>& t);
    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // The camera that sees the canvas (camera and world modes): worldCamera, else the main camera; null for
    // overlays and when there is none.
    Camera* EffectiveCamera() const;
    // The scaler's factor (1 without a CanvasScaler): canvas units -> UI screen pixels.
    float scaleFactor() const;
    RectTransform* rectTransform() const;

    // Every enabled canvas in an active object, in registration order.
    static const std::vector<Ref<Canvas>>& All();

private:
    uint64_t serial_ = 0;
    friend class UiSystem;
};

// Scales an overlay or camera canvas so that a layout made for `referenceResolution` fits the screen.
// matchWidthOrHeight 0 keeps the reference width, 1 the reference height; in between blends the two in
// log space (the usual way: 0.5 on a screen twice as wide and as tall as the reference gives 2).
class CanvasScaler : public Component {
    ENG_COMPONENT(CanvasScaler, Component)
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    static void Reflect(TypeBuilder<CanvasScaler>& t);
    float ComputeScaleFactor(Vec2 screenSize) const;
};

// Alpha, interactivity and ray blocking for a subtree. Nested groups multiply their alphas and AND their
// flags, unless ignoreParentGroups.
class CanvasGroup : public Component {
    ENG_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t);
    void SetAlpha(float a) { alpha = a; }
};

// What the canvas groups above an object (itself included) say.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object& obj);

// ---- Points between the world, the screen and canvases --------------------------------------------
// The root canvas an object is drawn by (the outermost enabled Canvas above it); null when none.
Canvas* RootCanvasOf(const Object& obj);
// A world point of something drawn by `canvas` -> UI screen pixels.
Vec2 CanvasWorldToScreen(const Canvas& canvas, Vec3 world);
// World point -> UI screen pixels through an orthographic camera (null camera: x and y taken as they are).
Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
// UI screen pixels -> world point at the camera's depth (null camera: x and y, z 0).
Vec3 ScreenToWorldPoint(const Camera* cam, Vec2 screen);
// Screen point -> a point in `rt`'s own space (the space of rt.rect()). `cam` is ignored for elements of
// overlay canvases; for the others null means the canvas's camera. False when the element is in no canvas.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& out);
// True when the screen point is inside the element's rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen);
// A world position (of a world object seen by `worldCam`, null: the main camera) as a point in the
// canvas's root rectangle, the space that a direct child's anchoredPosition uses when its anchors sit at the
// centre. Works for all three modes; false when the canvas has no usable camera.
bool WorldToCanvasPoint(const Canvas& canvas, Vec3 world, Vec2& out, const Camera* worldCam = nullptr);
// The element's world position -> UI screen pixels.
Vec2 ElementScreenPosition(const RectTransform& rt);

}  // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
ENG_ENUM_NAMES(eng::ui::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
