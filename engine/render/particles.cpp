/*
 * Simulates particles on the CPU and turns them into one mesh of quads per system. Each frame
 * Simulate advances the emission clock, lets Spawn add particles, then ages and moves the whole
 * list and drops the expired ones. Submit later reads that list to build vertices. Play and Stop
 * only switch emission, so particles already alive go on until their lifetime ends unless they are
 * cleared.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace eng {

std::shared_ptr<Texture> SoftDotTexture() {
    static const std::shared_ptr<Texture> t = [] {
        constexpr int n = 32;
        std::vector<uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is full out to half the radius, then falls in a straight line to zero at
                // the edge. At d = 0.75, (1 - 0.75) * 2 gives 0.5, stored as 127.
                px[(y * n + x) * 4 + 3] = uint8_t(255 * mathf::Clamp01((1 - d) * 2.0f));
            }
        auto tex = Texture::Create(n, n, TextureFormat::RGBA8, px.data());
        tex->name = "soft_dot";
        return tex;
    }();
    return t;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    // The cast on Stop picks the overload without arguments, as the name alone would be ambiguous.
    t.Field(ENG_FIELD(ParticleSystem, playOnStart))
        .Field(ENG_FIELD(ParticleSystem, looping))
        .Field(ENG_FIELD(ParticleSystem, duration))
        .Field(ENG_FIELD(ParticleSystem, startLifetime))
        .Field(ENG_FIELD(ParticleSystem, startSpeed))
        .Field(ENG_FIELD(ParticleSystem, startSize))
        .Field(ENG_FIELD(ParticleSystem, startColor))
        .Field(ENG_FIELD(ParticleSystem, startColorMax))
        .Field(ENG_FIELD(ParticleSystem, gravity))
        .Field(ENG_FIELD(ParticleSystem, emission))
        .Field(ENG_FIELD(ParticleSystem, rateOverTime))
        .Field(ENG_FIELD(ParticleSystem, bursts))
        .Field(ENG_FIELD(ParticleSystem, coneAngle))
        .Field(ENG_FIELD(ParticleSystem, radius))
        .Field(ENG_FIELD(ParticleSystem, endColor))
        .Field(ENG_FIELD(ParticleSystem, alphaOverLife))
        .Field(ENG_FIELD(ParticleSystem, sizeOverLife))
        .Field(ENG_FIELD(ParticleSystem, simulationSpace))
        .Field(ENG_FIELD(ParticleSystem, maxParticles))
        .Field(ENG_FIELD(ParticleSystem, sprite))
        .Field(ENG_FIELD(ParticleSystem, additive))
        .Field(ENG_FIELD(ParticleSystem, seed))
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("StopAndClear", &ParticleSystem::StopAndClear)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("SetEmission", &ParticleSystem::SetEmission);
    t.Range("maxParticles", 0, kMaxParticlesPerSystem).Range("rateOverTime", 0, kMaxParticleRate);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return object().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play() {
    for (ParticleSystem* p : Family(true)) {
        // A system already playing keeps its clock and burst position, so calling Play again does
        // not restart it. Particles left from an earlier run are kept too.
        if (p->playing_) continue;
        p->playing_ = true;
        p->time_ = 0;
        p->emitDebt_ = 0;
        p->nextBurst_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Family(withChildren))
        if (p->playing_ || !p->particles_.empty()) return true;
    return false;
}

float ParticleSystem::Random01() {
    // Zero means not seeded yet. The xorshift steps below never turn a non-zero state into zero,
    // and the "| 1u" keeps the derived seed non-zero, so seeding happens once and Play does not
    // rewind the sequence.
    if (rng_ == 0) rng_ = seed ? uint32_t(seed) : (handleId().index * 2654435761u) | 1u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 8) / float(1 << 24);
}

void ParticleSystem::Emit(int count) { Spawn(count); }

// Adds up to count particles and drops the rest once the cap is reached; zero or negative counts
// add none. The order of the Random01 calls decides what a fixed seed produces, so reordering them
// changes its look.
void ParticleSystem::Spawn(int count) {
    const bool world = simulationSpace == SimulationSpace::World;
    const Transform& t = transform();
    // Set from code, the fields may still be past what a system can hold.
    const int cap = std::clamp(maxParticles, 0, kMaxParticlesPerSystem);
    for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
        Particle p;
        float a = (Random01() * 2 - 1) * coneAngle * kDeg2Rad;
        // Angle 0 points along +y. With coneAngle 25 the angle lies between -25 and 25 degrees.
        Vec2 dir{-std::sin(a), std::cos(a)};
        Vec2 offset = radius > 0 ? Vec2{(Random01() * 2 - 1) * radius, 0} : Vec2{};
        float speed = mathf::LerpUnclamped(startSpeed.min, startSpeed.max, Random01());
        p.position = offset;
        p.velocity = dir * speed;
        // World particles are converted once, at birth, so moving the object later leaves them
        // behind. Local ones stay in object space and are converted when drawn.
        if (world) {
            p.position = t.TransformPoint({offset.x, offset.y, 0}).xy();
            p.velocity = t.TransformDirection({p.velocity.x, p.velocity.y, 0}).xy();
        }
        // The floor keeps the division by lifetime in Submit away from zero.
        p.lifetime = std::max(0.001f, mathf::LerpUnclamped(startLifetime.min, startLifetime.max, Random01()));
        p.size = mathf::LerpUnclamped(startSize.min, startSize.max, Random01());
        p.color = Color::Lerp(startColor, startColorMax, Random01());
        particles_.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnStart) Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (!playing_ && particles_.empty()) return;
    if (dt < 0) dt = 0;
    if (playing_) {
        // A duration of zero or less would keep the loop below from advancing when looping.
        const float dur = duration > 0 ? duration : 0.0001f;
        float from = time_, to = time_ + dt;
        // One pass per cycle touched by this step. With duration 5, time 4.9 and dt 0.3, the first
        // pass emits for 0.1 s up to the end, and the second starts at 0 and emits for 0.2 s.
        while (playing_) {
            const float end = std::min(to, dur);
            // Bursts are listed by time; each fires once per cycle.
            for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
                Spawn(bursts[nextBurst_].count);
            if (emission && rateOverTime > 0) {
                // Bounded before the conversion to int, which is undefined past its range.
                const float rate = std::min(rateOverTime, kMaxParticleRate);
                emitDebt_ = std::min(emitDebt_ + (end - from) * rate, float(kMaxParticlesPerSystem));
                // The fraction is carried over so that low rates still emit. At rate 10 and dt
                // 0.016 each frame adds 0.16; the seventh reaches 1.12, spawns one and keeps 0.12.
                int n = int(emitDebt_);
                emitDebt_ -= float(n);
                Spawn(n);
            }
            if (to < dur) {
                time_ = to;
                break;
            }
            if (!looping) {
                time_ = dur;
                playing_ = false;
                break;
            }
            // Next cycle; its bursts fire again.
            from = 0;
            to -= dur;
            nextBurst_ = 0;
            time_ = 0;
            // A step ending exactly on the cycle's end stops here; bursts at time 0 then fire on
            // the next call.
            if (to <= 0) break;
        }
    }
    const float g = gravity * 9.81f;
    // Particles spawned in this call also age by the full dt, so one whose lifetime is no longer
    // than dt is removed before it is drawn.
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {transform().position(), {}};
    const bool world = simulationSpace == SimulationSpace::World;
    Bounds b{};
    bool first = true;
    for (auto& p : particles_) {
        Vec3 w = world ? Vec3{p.position, 0} : transform().TransformPoint({p.position.x, p.position.y, 0});
        Vec3 e{p.size * 0.5f, p.size * 0.5f, 0};
        // The first particle replaces the default box, which would otherwise pull the origin into
        // the result.
        if (first) b = Bounds::FromMinMax(w - e, w + e);
        b.Encapsulate(w - e);
        b.Encapsulate(w + e);
        first = false;
    }
    return b;
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty()) return;
    auto s = sprite.empty() ? nullptr : sprites::Get(sprite.path);
    DrawParams params = Params(s ? s->texture : SoftDotTexture());
    // Picked only when the renderer names no shader of its own.
    if (shader.empty()) params.material = SharedMaterialFor(additive ? "particle_add" : "particle");
    const bool world = simulationSpace == SimulationSpace::World;
    const Mat4& m = transform().localToWorld();
    const Vec3 scale = transform().lossyScale();
    const Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
    verts_.clear();
    idx_.clear();
    for (auto& p : particles_) {
        // Keeps vertex numbers within 16 bits: 16383 quads use 65532 vertices, and one more would
        // pass the limit.
        if (verts_.size() + 4 > 65535) break;
        float life = mathf::Clamp01(p.age / p.lifetime);
        Color c = p.color;
        Color over = Color::Lerp(Color::White(), endColor, life);
        // With alphaOverLife (1, 0), a particle a quarter through its life has its alpha
        // multiplied by 0.75.
        c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a * mathf::LerpUnclamped(alphaOverLife.x, alphaOverLife.y, life)};
        float h = p.size * 0.5f * mathf::LerpUnclamped(sizeOverLife.x, sizeOverLife.y, life);
        Vec2 centre = p.position;
        if (!world) {
            centre = m.MultiplyPoint({p.position.x, p.position.y, 0}).xy();
            // Only the centre goes through the full matrix. The quad stays axis-aligned and takes
            // its size from the x scale, made positive so a mirrored object does not flip it.
            h *= std::fabs(scale.x);
        }
        const uint16_t base = uint16_t(verts_.size());
        verts_.push_back(MakeVertex(centre + Vec2{-h, -h}, {uv.x, uv.y}, c));
        verts_.push_back(MakeVertex(centre + Vec2{h, -h}, {uv.xMax(), uv.y}, c));
        verts_.push_back(MakeVertex(centre + Vec2{h, h}, {uv.xMax(), uv.yMax()}, c));
        verts_.push_back(MakeVertex(centre + Vec2{-h, h}, {uv.x, uv.yMax()}, c));
        // Two triangles share the diagonal; the second particle, with base 4, gives 4, 5, 6, 6, 7,
        // 4.
        for (uint16_t i : {0, 1, 2, 2, 3, 0}) idx_.push_back(uint16_t(base + i));
    }
    list.AddMesh(params, verts_, idx_);
}

}  // namespace eng
