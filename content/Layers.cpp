/*
 * Builds the level's collision matrix as an allow list: every layer pair is switched off, then the
 * listed ones are switched on again.
 */
#include "Layers.h"

#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace content {

void ConfigureCollisionMatrix() {
    auto& world = engine::PhysicsWorld::Get();
    // Starting b at a visits each unordered pair once, a layer with itself included. This must run
    // before the list below, or it would wipe it.
    for (int a = 0; a < engine::PhysicsWorld::kLayerCount; ++a)
        for (int b = a; b < engine::PhysicsWorld::kLayerCount; ++b) world.IgnoreLayerCollision(a, b, true);
    const std::pair<int, int> meets[] = {
        {Layer::Default, Layer::Default},
        {Layer::Player, Layer::Default},          // walls, and the pads, counter and upgrade areas
        {Layer::PlayerDelivery, Layer::Default},  // tents and shelves
        {Layer::Wand, Layer::EnemyHurtbox},
        {Layer::WandDetector, Layer::EnemyArea},
        {Layer::Enemy, Layer::EnemyBounds},
        {Layer::Enemy, Layer::Enemy},
    };
    for (auto [a, b] : meets) world.IgnoreLayerCollision(a, b, false);
}

}  // namespace content
