#pragma once

namespace content {

// Physics layers of the level. Everything not listed as meeting in ConfigureCollisionMatrix ignores
// everything else, so a trigger only ever wakes the components that care about it.
namespace Layer {
inline constexpr int Default = 0;         // walls, furniture, station and pad triggers
inline constexpr int Player = 1;          // the player's solid body
inline constexpr int PlayerDelivery = 2;  // the player's delivery trigger (a child of the player)
inline constexpr int Wand = 3;            // the melee head and the projectiles
inline constexpr int WandDetector = 4;    // the wand's enemy-area detector
inline constexpr int EnemyArea = 5;       // the enemy areas' triggers
inline constexpr int Enemy = 6;           // enemy bodies
inline constexpr int EnemyHurtbox = 7;    // enemy hurt boxes
inline constexpr int EnemyBounds = 8;     // walls only enemies run into
}  // namespace Layer

// Sets the collision matrix of the current engine's physics world for the level.
void ConfigureCollisionMatrix();

}  // namespace content
