#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/uiparticles/UIParticleSystem.h"

namespace Quorvane::UIParticleImage {

// One place to play, aim and shape the UI particle emitter on the same object, relaying its events.
class UIParticleImageManager : public engine::Behaviour {
public:
    engine::Event<> OnParticleSystemStarted;
    engine::Event<> OnParticleSystemStopped;
    engine::Event<> OnFirstParticleFinished;
    engine::Event<> OnLastParticleFinished;
    engine::Event<> OnAnyParticleFinished;

    // The emitter on this object (set when the component is created).
    engine::UIParticleSystem& Particles() const { return *particles; }

    void Play(bool stopFirst);
    void Stop();
    void SetMainBurst(int count);
    void SetMainBurst(int time, int count);
    void SetAnyBurst(int index, int time, int count);
    void RemoveBurst(int index);
    void SetSize(float startValue);
    void SetSize(float xValue, float yValue, float zValue);
    void SetAttractorTarget(engine::Transform* target);
    void SetOriginPosition(const engine::Vector3& pos);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIParticleSystem> particles;
    // The handlers left on the emitter, which may outlive this component.
    engine::Event<>::Token startedToken = 0, stoppedToken = 0, firstToken = 0, lastToken = 0, anyToken = 0;
};

}  // namespace Quorvane::UIParticleImage
