#include "engine/uiparticles/UIParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void ThrowOutOfRange(int index) {
    throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection. "
                            "(Parameter 'index')\nActual value was " + std::to_string(index) + ".");
}

float SmoothStep(float u) { return u * u * (3 - 2 * u); }

}  // namespace

void InstallUIParticleDrawer();  // UIParticleDraw.cpp

void UIParticleSystem::SetStartSize(float size) {
    startSize_ = {size, size, size};
    startSize3D_ = false;
}

void UIParticleSystem::SetStartSize(const Vector3& size) {
    startSize_ = size;
    startSize3D_ = true;
}

void UIParticleSystem::SetBursts(std::vector<UIParticleBurst> bursts) {
    bursts_ = std::move(bursts);
    burstDone_.assign(bursts_.size(), false);
}

void UIParticleSystem::AddBurst(const UIParticleBurst& burst) {
    bursts_.push_back(burst);
    burstDone_.push_back(false);
}

void UIParticleSystem::SetBurst(int index, const UIParticleBurst& burst) {
    if (index < 0) ThrowOutOfRange(index);
    if (index >= burstCount()) return;
    bursts_[static_cast<std::size_t>(index)] = burst;
}

void UIParticleSystem::RemoveBurst(int index) {
    if (index < 0 || index >= burstCount()) ThrowOutOfRange(index);
    bursts_.erase(bursts_.begin() + index);
    burstDone_.erase(burstDone_.begin() + index);
}

void UIParticleSystem::Play() {
    if (playing_ && emitting_) return;
    time_ = 0;
    burstDone_.assign(bursts_.size(), false);
    playing_ = true;
    emitting_ = true;
    firstFinishedRaised_ = false;
    stopRaised_ = false;
    finishedThisPlay_ = 0;
    onParticleSystemStarted.Raise();
}

void UIParticleSystem::Stop() {
    if (!emitting_) return;
    EndEmission(true);
}

void UIParticleSystem::EndEmission(bool raiseStop) {
    emitting_ = false;
    if (raiseStop && !stopRaised_) {
        stopRaised_ = true;
        onParticleSystemStopped.Raise();
    }
    FinishIfDone();
}

// The play is over once nothing more is emitted and nothing is in flight; its last particle may
// have finished before the emission ended.
void UIParticleSystem::FinishIfDone() {
    if (!playing_ || emitting_ || !particles_.empty()) return;
    playing_ = false;
    if (finishedThisPlay_ > 0) onLastParticleFinished.Raise();
}

void UIParticleSystem::Clear() { particles_.clear(); }

void UIParticleSystem::Emit(int count) {
    const Vector3 origin = transform().position();
    const Vector3 scale = transform().lossyScale();
    const float unit = std::fabs(scale.x) > 0 ? std::fabs(scale.x) : 1.0f;
    const float baseAngle = transform().eulerAngles().z + 90.0f;
    for (int i = 0; i < count; ++i) {
        UIParticle p;
        p.position = p.freePosition = origin;
        const float angle = (baseAngle + Random::Range(-0.5f, 0.5f) * spreadAngle) * Mathf::Deg2Rad;
        p.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * (startSpeed * unit);
        p.size = Vector3::Scale(startSize_, Vector3{unit, unit, unit});
        p.color = startColor;
        p.rotation = startRotation;
        p.lifetime = std::max(startLifetime, 1e-4f);
        particles_.push_back(p);
    }
}

void UIParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;
    if (emitting_) {
        time_ += dt;
        for (std::size_t i = 0; i < bursts_.size(); ++i) {
            if (!burstDone_[i] && bursts_[i].time <= time_) {
                burstDone_[i] = true;
                Emit(std::max(0, bursts_[i].count));
            }
        }
        if (time_ >= duration) {
            if (looping && duration > 0) {
                time_ = std::fmod(time_, duration);
                burstDone_.assign(bursts_.size(), false);  // the next cycle's bursts fire from the next step
            } else {
                EndEmission(false);
            }
        }
    }

    Transform* target = attractorTarget_.get();
    const Vector3 targetPos = target ? target->position() : Vector3{};
    const float keep = std::exp(-std::max(0.0f, damping) * dt);
    int finished = 0;
    for (auto& p : particles_) {
        p.age += dt;
        p.freePosition += p.velocity * dt;
        p.velocity *= keep;
        const float delayAge = p.lifetime * Mathf::Clamp01(attractorDelay);
        if (target && p.age > delayAge) {
            const float u = Mathf::Clamp01((p.age - delayAge) / std::max(1e-4f, p.lifetime - delayAge));
            p.position = Vector3::LerpUnclamped(p.freePosition, targetPos, SmoothStep(u));
        } else {
            p.position = p.freePosition;
        }
        if (p.age >= p.lifetime) ++finished;
    }
    if (finished == 0) {
        FinishIfDone();
        return;
    }
    std::erase_if(particles_, [](const UIParticle& p) { return p.age >= p.lifetime; });
    for (int i = 0; i < finished; ++i) {
        ++finishedThisPlay_;
        if (!firstFinishedRaised_) {
            firstFinishedRaised_ = true;
            onFirstParticleFinished.Raise();
        }
        onAnyParticleFinished.Raise();
    }
    FinishIfDone();
}

void UIParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void UIParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void UIParticleSystem::EngineOnEnable() {
    InstallUIParticleDrawer();
    auto& list = Engine::Current().System<UIParticleRegistry>().emitters;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UIParticleSystem::EngineOnDisable() {
    if (auto* reg = Engine::Current().FindSystem<UIParticleRegistry>()) std::erase(reg->emitters, this);
}

}  // namespace engine
