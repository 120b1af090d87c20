#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleStopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};

// A 2D particle emitter simulated in the engine (world space) and drawn by the backend.
// Emission direction: the shape's arc is centred on +Y of the emitter, turned by the shape
// rotation's y angle from +Y toward +X (so a rotation of (0, 90, 0) emits toward +X) and by the
// transform's own rotation about z.
class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 1;
        bool loop = false;
        bool playOnAwake = true;
        float startLifetimeMin = 1, startLifetimeMax = 1;
        float startSpeedMin = 2, startSpeedMax = 2;
        float startSizeMin = 0.2f, startSizeMax = 0.2f;  // world units
        Color startColor = Color::white();
        Color endColor = Color{1, 1, 1, 0};              // colour at the end of a particle's life
        float endSizeFactor = 1;                         // size at the end of life, times the start size
        float gravity = 0;                               // world units per second squared, down
        float drag = 0;                                  // per second
        bool useUnscaledTime = false;
        int maxParticles = 500;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct EmissionModule {
        float rateOverTime = 0;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        float arc = 360;     // spread in degrees around the direction
        float radius = 0;    // particles start within this distance of the emitter
        Vector3 rotation{};  // Euler degrees; see the class comment
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0, lifetime = 1;
        float size = 0.2f;
        float rotation = 0;  // degrees
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    const Sprite* sprite = nullptr;  // null: the backend draws a soft dot
    const Material* material = Materials::Default();
    int sortingOrder = 0;

    ParticleSystem();

    void Play();
    // Stops emitting; particles in flight finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once.
    void Emit(int count);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its current age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    std::uint64_t sequence() const { return sequence_; }

    // Advances emission and particles; the frame loop calls it after Update.
    void Simulate(float seconds);
    void Update() override;

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    float RandomRange(float a, float b);
    void Finish();
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    std::uint64_t sequence_;
    bool playing_ = false;
    bool played_ = false;  // the stop action waits for a first play
    float cycleTime_ = 0;
    float rateAccumulator_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
