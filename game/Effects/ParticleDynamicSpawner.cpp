#include "Effects/ParticleDynamicSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

void ParticleDynamicSpawner::SpawnLookingAtDirection(engine::Vector2 direction) {
    // Measured from +Y toward +X, which is how the emission shape turns: (1, 0) gives 90.
    const float angle = std::atan2(direction.x, direction.y) * engine::Mathf::Rad2Deg;
    // No parent: the effect stays where the hit was instead of following the target.
    engine::GameObject& copy = engine::Instantiate(*effectPrefab, positionTarget->position());
    auto* particles = copy.GetComponentInChildren<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::Error("ParticleDynamicSpawner: the effect '" + effectPrefab->name + "' has no particle system");
        return;
    }
    // Read back as Euler angles, which brings the angle into 0..360.
    particles->shape.rotation = engine::Quaternion::Euler(0, angle, 0).eulerAngles();
}
