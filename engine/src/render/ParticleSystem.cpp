/*
 * Simulates a particle effect on the CPU. Update passes a time step to Simulate, which ages and
 * moves live particles, then walks the emission cycle and calls Emit for bursts and for the steady
 * rate. Play starts a cycle and Stop ends emission, while particles in flight go on until their
 * lifetime is over unless they are cleared. Once a system that has emitted or played is stopped
 * and empty, Finish carries out its stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
std::atomic<std::uint32_t> g_seed{0x2545F491u};
}

// Each system draws from its own generator so effects never shift the game's shared random sequence.
ParticleSystem::ParticleSystem() : rng_(g_seed.fetch_add(0x9E3779B9u) | 1u), sequence_(NextDrawSequence()) {}

void ParticleSystem::EngineOnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().particles, this);
    RenderRegistry::Get().Touch();
    if (main.playOnAwake) Play();
}

void ParticleSystem::EngineOnDisable() {
    if (auto* r = RenderRegistry::Find()) {
        RenderRegistry::Remove(r->particles, this);
        r->Touch();
    }
}

void ParticleSystem::Play() {
    // Playing again while already playing does not restart the cycle. A restart needs Stop first.
    if (playing_) return;
    playing_ = true;
    played_ = true;
    cycleTime_ = 0;
    rateAccumulator_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::RandomRange(float a, float b) {
    if (b <= a) return a;
    std::uniform_real_distribution<float> d(a, b);
    return d(rng_);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // A direct Emit counts as having played, so a system that was never started by Play still
    // reaches its stop action.
    played_ = true;
    const Vector3 origin = transform().position();
    // The z rotation is subtracted because it turns counterclockwise, while the angles here run
    // clockwise from +Y.
    const float baseAngle = (shape.rotation.y - transform().eulerAngles().z) * Mathf::Deg2Rad;
    // The arc is centred on the base angle: an arc of 90 spreads 45 degrees to either side.
    const float halfArc = std::clamp(shape.arc, 0.0f, 360.0f) * 0.5f * Mathf::Deg2Rad;
    const auto room = static_cast<std::size_t>(std::max(0, main.maxParticles));
    // Particles beyond the maximum are dropped, not queued for later.
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        Particle p;
        const float a = baseAngle + RandomRange(-halfArc, halfArc);
        const Vector2 dir{std::sin(a), std::cos(a)};  // measured from +Y toward +X
        // The square root spreads particles evenly over the area. A draw of 0.25 gives half the
        // radius, and the inner half-radius disc holds a quarter of the area.
        const float r = shape.radius > 0 ? shape.radius * std::sqrt(RandomRange(0, 1)) : 0.0f;
        p.position = Vector2{origin.x, origin.y} + dir * r;
        p.velocity = dir * RandomRange(main.startSpeedMin, main.startSpeedMax);
        p.lifetime = std::max(0.001f, RandomRange(main.startLifetimeMin, main.startLifetimeMax));
        p.size = RandomRange(main.startSizeMin, main.startSizeMax);
        p.rotation = RandomRange(0, 360);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    // Age and move what is in flight first, so particles emitted this step start at their origin.
    const float dragFactor = main.drag > 0 ? std::exp(-main.drag * seconds) : 1.0f;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= main.gravity * seconds;
        // The exponential factor composes, so two half steps damp the speed as much as one full
        // step.
        p.velocity *= dragFactor;
        p.position += p.velocity * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (playing_) {
        const float duration = main.duration > 0 ? main.duration : 0.0001f;
        float remaining = seconds;
        // The emission list may be in any order, and nextBurst_ counts positions in this sorted
        // copy.
        std::vector<ParticleBurst> bursts = emission.bursts;
        std::stable_sort(bursts.begin(), bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
        // Walk the cycle in pieces so a long step still fires every burst of every cycle it spans.
        for (int guard = 0; guard < 1000 && playing_; ++guard) {
            // With a duration of 1, a cycle time of 0.9 and 0.3 left, this piece ends at 1.0 and
            // the other 0.2 goes to the next cycle.
            const float stepEnd = std::min(cycleTime_ + remaining, duration);
            while (nextBurst_ < bursts.size()) {
                // stepEnd never passes the duration, so a burst timed later than that does not
                // fire.
                if (bursts[nextBurst_].time > stepEnd) break;
                Emit(bursts[nextBurst_].count);
                ++nextBurst_;
            }
            if (emission.rateOverTime > 0) {
                // The fraction is carried between steps. A rate of 10 with 0.016 s steps adds 0.16
                // each time: the seventh step reaches 1.12, emits one particle and keeps 0.12.
                rateAccumulator_ += (stepEnd - cycleTime_) * emission.rateOverTime;
                const int n = static_cast<int>(std::floor(rateAccumulator_));
                if (n > 0) {
                    Emit(n);
                    rateAccumulator_ -= static_cast<float>(n);
                }
            }
            remaining -= stepEnd - cycleTime_;
            cycleTime_ = stepEnd;
            if (cycleTime_ < duration) break;
            if (main.loop) {
                cycleTime_ = 0;
                nextBurst_ = 0;
                if (remaining <= 1e-6f) break;  // a boundary's next-cycle bursts fire in the next step
            } else {
                playing_ = false;
            }
        }
    }
    if (played_ && !playing_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    if (main.stopAction == ParticleStopAction::None) return;
    const ParticleStopAction action = main.stopAction;
    main.stopAction = ParticleStopAction::None;  // once
    if (action == ParticleStopAction::Destroy)
        Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(main.startColor, main.endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
    // Size 2 with an end factor of 0.5 is 2 * 0.75 = 1.5 at half life.
    return p.size * Mathf::LerpUnclamped(1.0f, main.endSizeFactor, t);
}

}  // namespace engine
