/*
 * Simulates a pool of UI images as confetti. Enabling the object calls Burst, which fills the pool
 * up to count and gives each piece a start point, velocity, spin and life; OnFrame then moves the
 * pieces and switches each one off when its life ends. The random numbers come from a private
 * generator restarted from seed at every burst, so the order of the Random01 calls is part of the
 * look.
 */
#include "shell/ui/ui_confetti.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace shine {

void UiConfetti::Reflect(eng::TypeBuilder<UiConfetti>& t) {
    t.Field(ENG_FIELD(UiConfetti, count))
        .Field(ENG_FIELD(UiConfetti, lifetime))
        .Field(ENG_FIELD(UiConfetti, gravity))
        .Field(ENG_FIELD(UiConfetti, speed))
        .Field(ENG_FIELD(UiConfetti, sprites))
        .Field(ENG_FIELD(UiConfetti, colors))
        .Field(ENG_FIELD(UiConfetti, seed));
}

float UiConfetti::Random01() {
    // A linear congruential step that relies on unsigned wrap-around. The low 8 bits are the least
    // random and are dropped; the other 24, divided by 2^24, give a value from 0 up to but not
    // including 1, which a float holds exactly.
    rng_ = rng_ * 1664525u + 1013904223u;
    return float(rng_ >> 8) / float(1u << 24);
}

void UiConfetti::OnEnable() { Burst(); }

void UiConfetti::Burst() {
    rng_ = uint32_t(seed) * 2654435761u + 1;
    static const eng::Color kPalette[] = {{0.18f, 0.50f, 0.93f, 1}, {0.36f, 0.78f, 0.42f, 1}, {1.0f, 0.82f, 0.25f, 1},
                                          {1.0f, 0.62f, 0.11f, 1},  {0.94f, 0.28f, 0.44f, 1}, {0.18f, 0.77f, 0.71f, 1},
                                          {1.0f, 0.56f, 0.69f, 1}};
    auto* area = GetComponent<eng::ui::RectTransform>();
    eng::Vec2 size = area ? area->size() : eng::Vec2{1080, 1920};
    // With no width both fountains would start from the same x, so an empty rect falls back to the
    // default canvas size.
    if (size.x <= 0 || size.y <= 0) size = {1080, 1920};
    // The pool only grows: a later burst finds it full and creates nothing, and lowering count
    // does not remove pieces.
    while (int(pieces_.size()) < count) {
        eng::Object* o = eng::Engine::Get().CreateObject("Confetti", &object());
        auto* rt = o->AddComponent<eng::ui::RectTransform>();
        rt->sizeDelta = {26, 42};
        auto* img = o->AddComponent<eng::ui::Image>();
        // Falling pieces must not catch pointer hits meant for the buttons beneath them.
        img->raycastTarget = false;
        pieces_.push_back({img});
    }
    for (int i = 0; i < int(pieces_.size()); ++i) {
        Piece& p = pieces_[size_t(i)];
        eng::ui::Image* img = p.image.Get();
        if (!img) continue;
        // With the default art every fifth piece is a sparkle, which makes 14 of 70; a custom
        // sprite list has none.
        bool sparkle = sprites.empty() ? i % 5 == 0 : false;
        img->sprite = sprites.empty() ? eng::AssetRef{sparkle ? "art:fx/sparkle" : "art:fx/confetti"}
                                      : sprites[size_t(i) % sprites.size()];
        eng::Color c = colors.empty() ? kPalette[size_t(i) % std::size(kPalette)] : colors[size_t(i) % colors.size()];
        img->SetColor(sparkle ? eng::Color{1, 0.95f, 0.7f, 1} : c);
        if (auto* rt = img->rectTransform()) rt->sizeDelta = sparkle ? eng::Vec2{70, 70} : eng::Vec2{26, 42};
        // Two fountains from the lower corners, aimed up and inwards.
        bool left = i % 2 == 0;
        p.pos = {(left ? -0.42f : 0.42f) * size.x, -0.5f * size.y - 20};
        // 90 degrees is straight up. The spread of 18 either way gives 42 to 78 degrees from the
        // left corner and 102 to 138 from the right.
        float angle = (left ? 60.0f : 120.0f) + (Random01() - 0.5f) * 36.0f;
        float rad = angle * 3.14159265f / 180.0f;
        float v = speed.x + (speed.y - speed.x) * Random01();
        p.vel = {std::cos(rad) * v, std::sin(rad) * v};
        p.spin = (Random01() - 0.5f) * 900;
        p.angle = Random01() * 360;
        p.age = -Random01() * 0.5f;  // a staggered start
        // Between 70 and 100 percent of lifetime, so 1.82 to 2.6 s by default, and the pieces do
        // not all vanish together.
        p.life = lifetime * (0.7f + 0.3f * Random01());
        img->object().SetActive(true);
        // Keeps the piece invisible until its negative age has run out; OnFrame sets its position
        // and alpha only from then on.
        img->SetAlpha(0);
    }
}

void UiConfetti::OnFrame() {
    float dt = eng::Time::deltaTime();
    for (Piece& p : pieces_) {
        eng::ui::Image* img = p.image.Get();
        if (!img || !img->object().activeSelf()) continue;
        p.age += dt;
        if (p.age < 0) continue;
        if (p.age >= p.life) {
            img->object().SetActive(false);
            continue;
        }
        p.vel.y -= gravity * dt;
        // At 60 frames per second a piece keeps 98.5 percent of its velocity per frame. The cap
        // stops a frame longer than about 1.1 s from reversing the direction.
        p.vel = p.vel * (1 - std::min(1.0f, 0.9f * dt));  // air drag, so the pieces drift down slowly
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
        float t = p.age / p.life;
        // Opaque for the first three quarters of the life, then a linear fade: at t = 0.9 the
        // alpha is 1 - 0.15 / 0.25 = 0.4.
        img->SetAlpha(t < 0.75f ? 1.0f : std::max(0.0f, 1 - (t - 0.75f) / 0.25f));
        eng::Transform& tf = img->transform();
        tf.SetLocalPosition({p.pos.x, p.pos.y, 0});
        tf.SetLocalEulerAngles({0, 0, p.angle});
    }
}

}  // namespace shine
