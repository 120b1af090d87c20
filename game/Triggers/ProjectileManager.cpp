/*
 * Moves a projectile each frame and destroys its object when its timer has run out.
 */
#include "Triggers/ProjectileManager.h"

#include <stdexcept>

#include "engine/core/Time.h"

void ProjectileManager::SetZRotation(float zRotation) {
    transform().SetRotation(engine::Quaternion::Euler(0, 0, rotationOffset + zRotation));
}

void ProjectileManager::Awake() {
    if (!shootBehaviour)
        throw std::logic_error("ProjectileManager on '" + gameObject().name() + "': shootBehaviour is not set");
    expireTimer = timeToExpire;
}

void ProjectileManager::Update() {
    // Tested before moving, so the frame that uses up the timer still moves the projectile: with 5
    // seconds and steps of 0.5, ten frames move it and the eleventh destroys it.
    if (expireTimer <= 0) {
        engine::Destroy(gameObject());
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Along its own up axis: the aim decides the flight.
    transform().Translate(
        transform().TransformDirection(engine::Vector3::up() * (shootBehaviour->ProjectileSpeed * dt)));
    expireTimer -= dt;
}
