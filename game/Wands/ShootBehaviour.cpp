/*
 * Counts a timer down on every update and fires once it is at or below zero; spawning a projectile
 * is what restarts it. Initialization sets the timer to zero, so the first update already fires.
 * Each projectile starts at the wand's head, has its hit boxes tied to the wand and is turned to
 * the wand's heading.
 */
#include "Wands/ShootBehaviour.h"

#include <stdexcept>

#include "Triggers/Hitbox2D.h"
#include "Triggers/ProjectileManager.h"
#include "Wands/WandManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void ShootBehaviour::ExecuteInitializationBehaviour(WandManager&) { projectileTimer = 0; }

void ShootBehaviour::ExecuteUpdateBehaviour(WandManager& wandManager) {
    if (projectileTimer <= 0) {
        if (ProjectileBurstCount > 1) {
            // With a heading of 90, a burst of 3 and a spread of 25, the angles are 90, 115 and
            // 140, each replacing the heading SpawnProjectile set.
            const float heading = wandManager.transform().eulerAngles().z;
            // The fan opens to one side of the heading, not around it.
            for (int i = 0; i < ProjectileBurstCount; ++i)
                SpawnProjectile(wandManager)->SetZRotation(heading + ProjectileBurstSpread * static_cast<float>(i));
        } else {
            SpawnProjectile(wandManager);
        }
    }
    // Also runs on the firing frame: an interval of 1 and a frame of 0.02 leave 0.98.
    projectileTimer -= engine::Time::deltaTime();
}

ProjectileManager* ShootBehaviour::SpawnProjectile(WandManager& wandManager) {
    engine::GameObject& copy =
        engine::Instantiate(*ProjectilePrefab, wandManager.WandHeadPivot().position(), engine::Quaternion::identity());
    // Before the hit boxes' first frame, at which they take the wand as their dealer.
    for (Hitbox2D* hitbox : copy.GetComponentsInChildren<Hitbox2D>(false)) {
        hitbox->SetDamageDealerObj(wandManager.gameObject());
        wandManager.SubscribeHitboxListener(*hitbox);
    }
    ProjectileManager* projectile = copy.GetComponent<ProjectileManager>();
    if (!projectile) {
        engine::Destroy(copy);
        throw std::logic_error("ShootBehaviour '" + assetName() + "': the prefab \"" + ProjectilePrefab.name() +
                               "\" has no ProjectileManager on its root");
    }
    projectile->SetZRotation(wandManager.transform().eulerAngles().z);
    projectileTimer = ProjectileInterval;
    return projectile;
}
