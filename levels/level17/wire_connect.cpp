/*
 * Each frame polls the pointer and turns one press into a pick, a drag and a release of a single
 * wire. The pick stores selectedWire, the drag changes that wire's angle and stretch by the
 * movement since lastMousePos, and the release asks CheckWirePlacement whether it connects.
 * Colours() ties each wire to its terminal, pieces, lights and placed flag, so the same code
 * serves all four. A connection is not undone here: the flag stays set and the wire's collider
 * stays off.
 */
#include "levels/level17/wire_connect.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"

namespace shine {

namespace tw = eng::tween;

namespace {
// A vertical move of 100 pixels swings the wire by 10 degrees.
constexpr float kSwingPerPixel = 0.1f;     // degrees per screen pixel of vertical movement
// A sideways move of 300 pixels covers the whole range from 1 to 2.2.
constexpr float kStretchPerPixel = 0.004f;  // stretch per screen pixel of sideways movement
constexpr float kMinStretch = 1, kMaxStretch = 2.2f;
}  // namespace

// The table is built anew on each call, because its object pointers are raw and meant for
// immediate use. The other pointers lead to this component's own fields, so writing through placed
// sets the real flag. Row order must match the members of Colour; the stretch handles all end in
// _blue, and only the row tells their colour.
std::vector<Level17_WireConnect::Colour> Level17_WireConnect::Colours() {
    return {{blue_wire.Get(), blueTarget.Get(), streach_H_blue.Get(), &blue_parts, &blueIndicatore, &blue_Glow,
             &bluePlaced},
            {red_wire.Get(), redTarget.Get(), streach_R_blue.Get(), &red_parts, &redIndicatore, &red_Glow, &redPlaced},
            {yellow_wire.Get(), yellowTarget.Get(), streach_Y_blue.Get(), &yellow_parts, &yellowIndicatore,
             &yellow_Glow, &yellowPlaced},
            {green_wire.Get(), greenTarget.Get(), streach_G_blue.Get(), &green_parts, &greenIndicatore, &green_Glow,
             &greenPlaced}};
}

void Level17_WireConnect::OnFrame() {
    const kit::PolledPress::Frame f = press_.Update();
    const eng::Vec2 p = eng::Input::pointerPosition();
    if (f.began) {
        const eng::Vec3 w = kit::ScreenToWorld(p);
        eng::Collider2D* hit = eng::PhysicsWorld::Get().OverlapPoint({w.x, w.y});
        // A collider without a body is ignored, and a connected wire has its collider off, so
        // neither can be picked.
        if (hit && hit->attachedBody()) {
            selectedWire = eng::Ref<eng::Object>(&hit->object());
            isDragging = true;
            // Both limits are written again on each pick, replacing values loaded through Reflect.
            minRot = -10;
            maxRot = 7;
            // Starting from the press point keeps the wire from jumping on the first dragged
            // frame.
            lastMousePos = p;
            kit::MediumImpact();
            kit::PlaySfx(3, TapSfx);
        }
    }
    eng::Object* wire = selectedWire.Get();
    if (isDragging && wire && f.held) {
        float angle = wire->transform().localEulerAngles().z + (p.y - lastMousePos.y) * kSwingPerPixel;
        // Angles read back as 0 to 360 have to be folded before the clamp. A wire at 352 moved up
        // 10 pixels gives 353, which becomes -7 and fits the limits; unfolded it would be clamped
        // to 7.
        if (angle > 180) angle -= 360;
        angle = std::clamp(angle, minRot, maxRot);
        wire->transform().SetLocalEulerAngles({0, 0, angle});
        for (const Colour& c : Colours()) {
            if (c.wire != wire) continue;
            for (auto& part : *c.parts)
                if (eng::Object* o = part.Get()) o->transform().SetLocalEulerAngles({0, 0, angle});
            // Sideways jitter of 0.1 pixel or less is dropped, not saved up, since lastMousePos
            // moves on anyway.
            if (std::fabs(p.x - lastMousePos.x) > 0.1f) ApplyHorizontalStretch(c.stretch, p.x - lastMousePos.x,
                                                                                kStretchPerPixel);
            break;
        }
        lastMousePos = p;
    }
    if (f.ended) {
        // The check needs selectedWire, so it comes before the clearing below. A connected wire
        // keeps its stretch.
        if (wire && !CheckWirePlacement(wire))
            for (const Colour& c : Colours())
                if (c.wire == wire) ResetStretch(c.stretch);
        selectedWire = {};
        isDragging = false;
    }
}

void Level17_WireConnect::ApplyHorizontalStretch(eng::Object* handle, float deltaX, float speed) {
    if (!handle) return;
    eng::Vec3 l = handle->transform().localPosition();
    // From 2.0, a move of 100 pixels to the right would give 2.4 and stops at 2.2.
    l.x = std::clamp(l.x + deltaX * speed, kMinStretch, kMaxStretch);
    handle->transform().SetLocalPosition(l);
}

void Level17_WireConnect::ResetStretch(eng::Object* handle) {
    if (!handle) return;
    tw::LocalMoveX(handle, kMinStretch, 0.3f).SetEase(tw::Ease::OutQuad);
}

// A missing object or collider counts as not touching.
bool Level17_WireConnect::IsTouchingTarget(eng::Object* wire, eng::Object* target) {
    auto* a = wire ? wire->GetComponent<eng::Collider2D>() : nullptr;
    auto* b = target ? target->GetComponent<eng::Collider2D>() : nullptr;
    return a && b && eng::PhysicsWorld::Get().AreOverlapping(*a, *b);
}

bool Level17_WireConnect::CheckWirePlacement(eng::Object* wire) {
    bool matched = false;
    for (const Colour& c : Colours()) {
        // Each row pairs a wire with its own terminal, so resting on another colour's terminal is
        // a miss.
        if (!wire || c.wire != wire || !IsTouchingTarget(wire, c.target)) continue;
        *c.placed = true;
        SetGlow(*c.indicators, *c.glow);
        // With the collider off the wire can't be picked again, so its quarter is added once. Four
        // steps of 0.25 sum to exactly 1 in floating point.
        if (auto* col = wire->GetComponent<eng::Collider2D>()) col->SetEnabled(false);
        for (auto& part : *c.parts)
            if (eng::Object* o = part.Get()) o->transform().SetLocalEulerAngles({0, 0, 0});
        progress += 0.25f;
        kit::SetProgressBar(progress, 0.25f);
        kit::MediumImpact();
        matched = true;
        break;
    }
    // When the fourth wire connects, this runs before its lights glow, as Glow is still waiting.
    if (bluePlaced && redPlaced && yellowPlaced && greenPlaced) OnComplete.Invoke();
    if (matched) kit::PlaySfx(1, WirePlaceSfx1);
    return matched;
}

void Level17_WireConnect::SetGlow(const std::vector<eng::Ref<eng::SpriteRenderer>>& indicators,
                                  const eng::AssetRef& glow) {
    eng::StartRoutine(this, Glow(indicators, glow));
}

// The parameters are taken by value so that the coroutine owns them across the wait.
eng::Routine Level17_WireConnect::Glow(std::vector<eng::Ref<eng::SpriteRenderer>> indicators, eng::AssetRef glow) {
    co_await eng::WaitSeconds(0.5f);
    for (auto& r : indicators)
        if (eng::SpriteRenderer* s = r.Get()) s->sprite = glow;
    kit::PlaySfx(2, WirePlaceSfx2);
}

// Wires and terminals are required. Pieces and stretch handles are optional, hence the null checks
// where they are used.
void Level17_WireConnect::Reflect(eng::TypeBuilder<Level17_WireConnect>& t) {
    using C = Level17_WireConnect;
    t.Field(ENG_FIELD(C, WirePlaceSfx1))
        .Field(ENG_FIELD(C, WirePlaceSfx2))
        .Field(ENG_FIELD(C, TapSfx))
        .Field(ENG_FIELD(C, blueIndicatore))
        .Field(ENG_FIELD(C, redIndicatore))
        .Field(ENG_FIELD(C, yellowIndicatore))
        .Field(ENG_FIELD(C, greenIndicatore))
        .Field(ENG_FIELD(C, blue_Glow))
        .Field(ENG_FIELD(C, red_Glow))
        .Field(ENG_FIELD(C, yellow_Glow))
        .Field(ENG_FIELD(C, green_Glow))
        .Field(ENG_FIELD(C, blue_wire), eng::Required)
        .Field(ENG_FIELD(C, red_wire), eng::Required)
        .Field(ENG_FIELD(C, yellow_wire), eng::Required)
        .Field(ENG_FIELD(C, green_wire), eng::Required)
        .Field(ENG_FIELD(C, blue_parts))
        .Field(ENG_FIELD(C, red_parts))
        .Field(ENG_FIELD(C, yellow_parts))
        .Field(ENG_FIELD(C, green_parts))
        .Field(ENG_FIELD(C, streach_H_blue))
        .Field(ENG_FIELD(C, streach_R_blue))
        .Field(ENG_FIELD(C, streach_Y_blue))
        .Field(ENG_FIELD(C, streach_G_blue))
        .Field(ENG_FIELD(C, blueTarget), eng::Required)
        .Field(ENG_FIELD(C, redTarget), eng::Required)
        .Field(ENG_FIELD(C, yellowTarget), eng::Required)
        .Field(ENG_FIELD(C, greenTarget), eng::Required)
        .Field(ENG_FIELD(C, minRot))
        .Field(ENG_FIELD(C, maxRot))
        .Field(ENG_FIELD(C, bluePlaced))
        .Field(ENG_FIELD(C, redPlaced))
        .Field(ENG_FIELD(C, yellowPlaced))
        .Field(ENG_FIELD(C, greenPlaced))
        .Field(ENG_FIELD(C, lastMousePos))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, progress));
}

}  // namespace shine
