/*
 * Maps points between window pixels (y down), virtual screen pixels (y up) and world units. The
 * Screen half rests on one shared window size, from which viewport() derives the letterbox that
 * both pixel conversions use. The Camera half turns virtual pixels into world positions and back
 * through the camera's transform and orthographicSize. So a tap goes through WindowToVirtual
 * first, then ScreenToWorldPoint.
 */
#include "engine/core/camera.h"

#include <algorithm>

#include "engine/core/activator.h"
#include "engine/core/keep_across_scenes.h"
#include "engine/core/engine.h"

namespace eng {

void Screen::SetWindowSize(int w, int h) {
    // At least one pixel each way, or a window reported as 0 x 0 would make WindowToVirtual divide
    // by zero.
    windowW_ = std::max(1, w);
    windowH_ = std::max(1, h);
}

Rect Screen::viewport() {
    float ww = static_cast<float>(windowW_), wh = static_cast<float>(windowH_);
    // The tighter axis decides: a 1080 x 1080 window gives min(1, 0.5625), so the viewport is
    // 607.5 x 1080 with bars 236.25 wide.
    float scale = std::min(ww / kWidth, wh / kHeight);
    float vw = kWidth * scale, vh = kHeight * scale;
    return {(ww - vw) * 0.5f, (wh - vh) * 0.5f, vw, vh};
}

Vec2 Screen::WindowToVirtual(Vec2 p) {
    Rect v = viewport();
    float s = v.width / kWidth;
    return {(p.x - v.x) / s, kHeight - (p.y - v.y) / s};
}

Vec2 Screen::VirtualToWindow(Vec2 p) {
    Rect v = viewport();
    float s = v.width / kWidth;
    return {v.x + p.x * s, v.y + (kHeight - p.y) * s};
}

Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Scene* s : {&e->activeScene(), &e->persistentScene()})
        for (Object* r : s->roots()) {
            if (!r->activeSelf()) continue;
            for (Camera* c : r->GetComponentsInChildren<Camera>())
                if (c->isMain && c->isActiveAndEnabled()) return c;
        }
    return nullptr;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 cam = transform().position();
    // Virtual x 0..1080 becomes -halfWidth..halfWidth; 540 gives 0.
    float wx = (s.x / Screen::kWidth - 0.5f) * 2.0f * halfWidth();
    float wy = (s.y / Screen::kHeight - 0.5f) * 2.0f * orthographicSize;
    // The camera's own z rotation turns the view.
    Vec3 off = transform().rotation().Rotate({wx, wy, 0});
    return {cam.x + off.x, cam.y + off.y, cam.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 cam = transform().position();
    Vec3 off = transform().rotation().Inverse().Rotate(w - cam);
    return {(off.x / (2.0f * halfWidth()) + 0.5f) * Screen::kWidth,
            (off.y / (2.0f * orthographicSize) + 0.5f) * Screen::kHeight, w.z - cam.z};
}

Vec2 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 s = WorldToScreenPoint(w);
    return {s.x / Screen::kWidth, s.y / Screen::kHeight};
}

Rect Camera::worldRect() const {
    Vec3 c = transform().position();
    return {c.x - halfWidth(), c.y - orthographicSize, 2 * halfWidth(), 2 * orthographicSize};
}

Mat4 Camera::viewProjection() const {
    Vec3 c = transform().position();
    // The near plane is -farClipPlane, so things behind the camera's z are drawn too.
    Mat4 proj = Mat4::Ortho(-halfWidth(), halfWidth(), -orthographicSize, orthographicSize, -farClipPlane, farClipPlane);
    Mat4 view = Mat4::TRS(c, transform().rotation(), {1, 1, 1}).Inverse();
    return proj * view;
}

void RegisterCoreTypes() {
    auto& r = TypeRegistry::Instance();
    // The Find checks let this be called repeatedly without registering a type twice.
    if (!r.Find("Camera")) r.Register<Camera>();
    if (!r.Find("Activator")) r.Register<Activator>();
    if (!r.Find("KeepAcrossScenes")) r.Register<KeepAcrossScenes>();
}

}  // namespace eng
