#pragma once

// The level's prefabs, registered by name so that scenes and settings assets can name them.
namespace content {

inline constexpr const char* POTION_PURPLE = "PotionPurple";
inline constexpr const char* POTION_ORANGE = "PotionOrange";
inline constexpr const char* HIT_EFFECT = "HitEffect";
inline constexpr const char* DEATH_EFFECT = "DeathEffect";
inline constexpr const char* PROJECTILE = "Projectile";
inline constexpr const char* BUYER = "Buyer";
inline constexpr const char* ENEMY_PURPLE_SLIME = "EnemyPurpleSlime";
inline constexpr const char* ENEMY_ORANGE_IMP = "EnemyOrangeImp";
inline constexpr const char* ENEMY_PURPLE_BRUTE = "EnemyPurpleBrute";

// Registers every prefab with the engine's prefab registry. Runs before the settings assets load, since
// they name prefabs.
void RegisterPrefabs();

}  // namespace content
