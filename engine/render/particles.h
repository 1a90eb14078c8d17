#pragma once
// CPU particle systems: a cone emitter with rate and bursts, lifetime, speed, gravity, start size and
// colour, colour/alpha/size over life, local or world simulation. A stopped system with no live
// particles costs one branch per frame.
#include <cstdint>
#include <vector>

#include "engine/render/renderers.h"

namespace eng {

struct FloatRange {
    float min = 1, max = 1;
    static void Reflect(RecordBuilder<FloatRange>& r) { r.Field(ENG_FIELD(FloatRange, min)).Field(ENG_FIELD(FloatRange, max)); }
};

// What one system can hold: its particles are drawn in one batch of 16-bit indices (four vertices each).
inline constexpr int kMaxParticlesPerSystem = 16383;
// Particles a second one system may emit; more would only be capped by the above on the first frame.
inline constexpr float kMaxParticleRate = 100000.0f;

struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Reflect(RecordBuilder<ParticleBurst>& r) {
        r.Field(ENG_FIELD(ParticleBurst, time)).Field(ENG_FIELD(ParticleBurst, count));
        r.Range("count", 0, kMaxParticlesPerSystem);
    }
};

enum class SimulationSpace { Local = 0, World = 1 };
enum class StopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

}  // namespace eng

ENG_ENUM_NAMES(eng::SimulationSpace, "Local", "World")

namespace eng {

class ParticleSystem : public Renderer {
    ENG_COMPONENT(ParticleSystem, Renderer)
public:
    bool playOnStart = true;
    bool looping = true;
    float duration = 5;
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};
    FloatRange startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // each particle picks between startColor and this
    float gravity = 0;                     // multiples of 9.81 units/s^2, downwards
    bool emission = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25;  // degrees either side of the object's up direction
    float radius = 0;      // emitted from a disc of this radius
    Color endColor = Color::White();  // colour over life: start colour times white -> endColor
    Vec2 alphaOverLife{1, 1};         // alpha multiplier at birth and death
    Vec2 sizeOverLife{1, 1};          // size multiplier at birth and death
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    AssetRef sprite;       // empty: a soft round dot
    bool additive = false;
    int seed = 0;          // 0: seeded from the object

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    // Play, Stop and StopAndClear act on child systems too (like the editor's buttons).
    void Play();
    void Stop() { Stop(true, StopBehavior::StopEmitting); }
    void StopAndClear() { Stop(true, StopBehavior::StopEmittingAndClear); }
    void Stop(bool withChildren, StopBehavior behavior);
    void Clear();
    void Emit(int count);
    void SetEmission(bool on) { emission = on; }

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emission; }
    // Playing or still showing particles (this system or, when asked, any child).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void Simulate(float dt);

    void OnEnable() override;
    void OnFrame() override;
    Bounds bounds() const override;
    void Submit(DrawList& list) override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    float Random01();
    void Spawn(int count);
    std::vector<ParticleSystem*> Family(bool withChildren) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 0;
    std::vector<Vertex> verts_;
    std::vector<uint16_t> idx_;
};

// A soft white dot used by particle systems without a sprite.
std::shared_ptr<Texture> SoftDotTexture();

}  // namespace eng
