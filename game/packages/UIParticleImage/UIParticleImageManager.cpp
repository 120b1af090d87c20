/*
 * Forwards playing, stopping and shaping calls to the UI particle emitter on the same object and
 * raises the emitter's events again as its own. Awake has to run first, since it sets the
 * reference that the forwarding calls go through without a check. The tokens it keeps let
 * OnDestroy take its handlers off again.
 */
#include "packages/UIParticleImage/UIParticleImageManager.h"

namespace Quorvane::UIParticleImage {

void UIParticleImageManager::Awake() {
    particles = GetComponent<engine::UIParticleSystem>();
    // The handler captures this, so its token is kept for removal; the four below do the same.
    startedToken = particles->onParticleSystemStarted.Add([this] { OnParticleSystemStarted.Raise(); });
    stoppedToken = particles->onParticleSystemStopped.Add([this] { OnParticleSystemStopped.Raise(); });
    firstToken = particles->onFirstParticleFinished.Add([this] { OnFirstParticleFinished.Raise(); });
    lastToken = particles->onLastParticleFinished.Add([this] { OnLastParticleFinished.Raise(); });
    anyToken = particles->onAnyParticleFinished.Add([this] { OnAnyParticleFinished.Raise(); });
}

void UIParticleImageManager::OnDestroy() {
    // This component can go before the emitter: its handlers must not outlive it.
    engine::UIParticleSystem* emitter = particles.get();
    // With no emitter left there is nothing to unhook.
    if (!emitter) return;
    emitter->onParticleSystemStarted.Remove(startedToken);
    emitter->onParticleSystemStopped.Remove(stoppedToken);
    emitter->onFirstParticleFinished.Remove(firstToken);
    emitter->onLastParticleFinished.Remove(lastToken);
    emitter->onAnyParticleFinished.Remove(anyToken);
}

void UIParticleImageManager::Play(bool stopFirst) {
    if (stopFirst) Stop();
    particles->Play();
}

void UIParticleImageManager::Stop() { particles->Stop(); }

// A count alone means burst 0 at time 0: SetMainBurst(5) becomes SetAnyBurst(0, 0, 5).
void UIParticleImageManager::SetMainBurst(int count) { SetAnyBurst(0, 0, count); }

void UIParticleImageManager::SetMainBurst(int time, int count) { SetAnyBurst(0, time, count); }

void UIParticleImageManager::SetAnyBurst(int index, int time, int count) {
    // Times come in as whole numbers; the cast is needed because brace initialisation refuses to
    // narrow int to float.
    particles->SetBurst(index, engine::UIParticleBurst{static_cast<float>(time), count});
}

void UIParticleImageManager::RemoveBurst(int index) { particles->RemoveBurst(index); }

void UIParticleImageManager::SetSize(float startValue) { particles->SetStartSize(startValue); }

void UIParticleImageManager::SetSize(float xValue, float yValue, float zValue) {
    particles->SetStartSize(engine::Vector3{xValue, yValue, zValue});
}

void UIParticleImageManager::SetAttractorTarget(engine::Transform* target) { particles->SetAttractorTarget(target); }

// Moves the object that this component and the emitter share, not a setting of the emitter.
void UIParticleImageManager::SetOriginPosition(const engine::Vector3& pos) { transform().SetPosition(pos); }

}  // namespace Quorvane::UIParticleImage
