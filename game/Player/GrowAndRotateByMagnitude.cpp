/*
 * Maps the stick's deflection to a wanted scale and a wanted spin speed, and eases toward both by
 * a fraction of the remaining gap each frame. Start must record the resting scale first, since
 * every wanted scale is a multiple of it.
 */
#include "Player/GrowAndRotateByMagnitude.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void GrowAndRotateByMagnitude::Start() { originalScale = transform().localScale(); }

void GrowAndRotateByMagnitude::Update() {
    // Canvas units: one unit of deflection already counts as full input.
    const float m = engine::Mathf::Clamp01(input->AxisMagnitude());
    ProcessScale(m);
    ProcessRotation(m);
}

void GrowAndRotateByMagnitude::ProcessScale(float inputMagnitude) {
    const float factor = minScale + (maxScale - minScale) * engine::Mathf::Clamp01(inputMagnitude);
    const engine::Vector3 wanted = originalScale * factor;
    const engine::Vector3 from = transform().localScale();
    // At rate 5 a 0.1 s frame closes half the gap; the clamp keeps frames longer than 0.2 s from
    // overshooting.
    target->SetLocalScale(from + (wanted - from) * engine::Mathf::Clamp01(scaleLerpSpeed * engine::Time::deltaTime()));
}

void GrowAndRotateByMagnitude::ProcessRotation(float inputMagnitude) {
    const float dt = engine::Time::deltaTime();
    const float wantedSpeed = maxRotationSpeed * inputMagnitude;
    currentRotationSpeed += (wantedSpeed - currentRotationSpeed) * engine::Mathf::Clamp01(rotationLerpSpeed * dt);
    transform().Rotate({0, 0, currentRotationSpeed * dt});
}
