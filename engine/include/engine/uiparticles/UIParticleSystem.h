#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// `count` particles emitted when the emission cycle reaches `time` seconds.
struct UIParticleBurst {
    float time = 0;
    int count = 0;
};

struct UIParticle {
    Vector3 position;      // world space of the emitter's canvas
    Vector3 freePosition;  // where it would be without the attractor
    Vector3 velocity;      // world units per second
    Vector3 size;          // world units per axis
    Color color;
    float rotation = 0;    // degrees
    float age = 0;
    float lifetime = 1;
};

// Particles drawn in the UI layer, emitted from this object's position in bursts and, with an
// attractor target, drawn onto that target, where they finish. Advanced in Update.
class UIParticleSystem : public Behaviour {
public:
    // Main settings (editor data).
    float duration = 1;        // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    float startLifetime = 1;   // seconds
    float startSpeed = 200;    // canvas units per second, in a random direction within `spreadAngle`
    float spreadAngle = 360;   // degrees, centred on the object's up direction
    float damping = 2;         // per second, slows the free motion
    float startRotation = 0;   // degrees
    Color startColor = Color::white();
    const Sprite* sprite = nullptr;  // null: plain squares
    // Fraction of a particle's lifetime spent flying free before the attractor takes over.
    float attractorDelay = 0.3f;

    // Start size: one value for all axes, or one per axis.
    void SetStartSize(float size);
    void SetStartSize(const Vector3& size);
    bool startSize3D() const { return startSize3D_; }
    Vector3 startSize() const { return startSize_; }

    // Bursts. SetBurst replaces the burst at `index` when it exists and does nothing at or past the
    // end; a negative index, and RemoveBurst outside the list, throw std::out_of_range.
    const std::vector<UIParticleBurst>& bursts() const { return bursts_; }
    int burstCount() const { return static_cast<int>(bursts_.size()); }
    void SetBursts(std::vector<UIParticleBurst> bursts);
    void AddBurst(const UIParticleBurst& burst);
    void SetBurst(int index, const UIParticleBurst& burst);
    void RemoveBurst(int index);

    Transform* attractorTarget() const { return attractorTarget_.get(); }
    void SetAttractorTarget(Transform* target) { attractorTarget_ = target; }

    const Material* material() const { return material_; }
    void SetMaterial(const Material* m) { material_ = m ? m : Materials::Default(); }

    // Starts a new emission (a playing emitter goes on as it is); raises the start event.
    void Play();
    // Ends the emission; particles in flight go on to finish. Raises the stop event.
    void Stop();
    // Removes the particles in flight without finishing them.
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<UIParticle>& particles() const { return particles_; }

    // Advances the emission and the particles by `dt` seconds.
    void Simulate(float dt);

    Event<> onParticleSystemStarted;
    Event<> onParticleSystemStopped;
    Event<> onFirstParticleFinished;  // the first particle of a play has finished
    Event<> onLastParticleFinished;   // the emission is over and the play's last particle has finished
    Event<> onAnyParticleFinished;    // once per particle

protected:
    void Awake() override;
    void Update() override;
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    void Emit(int count);
    void EndEmission(bool raiseStop);
    void FinishIfDone();

    std::vector<UIParticleBurst> bursts_;
    std::vector<bool> burstDone_;
    std::vector<UIParticle> particles_;
    Vector3 startSize_{10, 10, 10};
    bool startSize3D_ = false;
    Ref<Transform> attractorTarget_;
    const Material* material_ = Materials::Default();
    float time_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool firstFinishedRaised_ = false;
    bool stopRaised_ = false;
    int finishedThisPlay_ = 0;
};

// The enabled emitters of one engine, for drawing.
class UIParticleRegistry final : public EngineSystem {
public:
    std::vector<UIParticleSystem*> emitters;
};

}  // namespace engine
