#include "Scenes.h"

#include "LevelScene.h"
#include "LevelSettings.h"
#include "Prefabs.h"
#include "Constructions/CashierSettingsDatabase.h"
#include "Constructions/TentSettingsDatabase.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "StartScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterContent() {
    using engine::AssetStore;
    AssetStore::RegisterType<TentSettingsDatabase>("TentSettingsDatabase");
    AssetStore::RegisterType<CashierSettingsDatabase>("CashierSettingsDatabase");
    AssetStore::RegisterType<BuyerSettingsDatabase>("BuyerSettingsDatabase");
    AssetStore::RegisterType<UniqueEnemyDatabase>("UniqueEnemyDatabase");
    AssetStore::RegisterType<EnemySpawnerSettings>("EnemySpawnerSettings");
    RegisterContentAssetTypes();
    RegisterPrefabs();
}

void RegisterScenes() {
    engine::SceneManager::RegisterScene(START_SCENE, {nullptr, BuildStartScene});
    engine::SceneManager::RegisterScene(LEVEL_SCENE, {nullptr, BuildLevelScene});
}

}  // namespace content
