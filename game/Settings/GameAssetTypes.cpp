/*
 * Registers the game's settings types with the asset store, each under a text name that equals its
 * class name.
 */
#include "Settings/GameAssetTypes.h"

#include "Constructions/CashierSettingsDatabase.h"
#include "Constructions/TentSettingsDatabase.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/SpinDamageBehaviour.h"
#include "Wands/UniqueWandDatabase.h"
#include "engine/assets/AssetStore.h"

void RegisterGameAssetTypes() {
    using engine::AssetStore;
    // The name is a literal and is not derived from the type, so renaming a class leaves its
    // registered name as it was. A new settings type needs its own line here.
    AssetStore::RegisterType<TentSettingsDatabase>("TentSettingsDatabase");
    AssetStore::RegisterType<CashierSettingsDatabase>("CashierSettingsDatabase");
    AssetStore::RegisterType<BuyerSettingsDatabase>("BuyerSettingsDatabase");
    AssetStore::RegisterType<UniqueWandDatabase>("UniqueWandDatabase");
    AssetStore::RegisterType<ShootBehaviour>("ShootBehaviour");
    AssetStore::RegisterType<SpinDamageBehaviour>("SpinDamageBehaviour");
    AssetStore::RegisterType<UniqueEnemyDatabase>("UniqueEnemyDatabase");
    AssetStore::RegisterType<EnemySpawnerSettings>("EnemySpawnerSettings");
}
