#pragma once
#include "Wands/WandBehaviour.h"

class ProjectileManager;

// Makes a wand ranged: fires projectiles from the wand's head every ProjectileInterval seconds, one at
// a time or as a fan that opens to one side of the heading.
class ShootBehaviour : public WandBehaviour {
public:
    float ProjectileSpeed = 2;        // world units per second
    float ProjectileInterval = 1;     // seconds between two shots
    int ProjectileBurstCount = 1;     // projectiles per shot; above 1 they form a fan
    float ProjectileBurstSpread = 25; // degrees between two neighbours of a fan
    engine::PrefabRef ProjectilePrefab;

    template <class F>
    void Fields(F& f) {
        using engine::FieldRule;
        f("ProjectileSpeed", ProjectileSpeed, FieldRule::Positive(500));
        // Each shot makes its burst at once: a few dozen projectiles a second at most.
        f("ProjectileInterval", ProjectileInterval, FieldRule::Between(0.05, 60));
        f("ProjectileBurstCount", ProjectileBurstCount, FieldRule::Between(1, 32));
        f("ProjectileBurstSpread", ProjectileBurstSpread, FieldRule::Between(0, 360));
        f("ProjectilePrefab", ProjectilePrefab);
    }

    void ExecuteInitializationBehaviour(WandManager& wandManager) override;
    void ExecuteUpdateBehaviour(WandManager& wandManager) override;

private:
    ProjectileManager* SpawnProjectile(WandManager& wandManager);
    float projectileTimer = 0;  // seconds until the next shot
};
