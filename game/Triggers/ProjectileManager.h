#pragma once
#include <memory>

#include "Wands/ShootBehaviour.h"
#include "engine/core/Object.h"

// The root of a projectile: aimed once, flies straight along its own up axis at its behaviour's speed
// and removes itself when its life is over. Hits do not stop it; its hit boxes deliver the wand's hits.
class ProjectileManager : public engine::Behaviour {
public:
    // World rotation about z by rotationOffset + zRotation degrees.
    void SetZRotation(float zRotation);
    float ExpireTimer() const { return expireTimer; }

    // Editor data (on the template)
    std::shared_ptr<const ShootBehaviour> shootBehaviour;  // gives the speed
    float rotationOffset = 0;                              // lines the template's up axis with the wand's heading
    float timeToExpire = 5;                                // seconds of scaled game time

    void Awake() override;
    void Update() override;

private:
    float expireTimer = 0;
};
