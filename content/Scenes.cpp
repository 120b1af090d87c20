/*
 * Registers asset types, prefabs and the two scenes by name; each scene is passed as a build
 * function, so registering it does not build it.
 */
#include "Scenes.h"

#include "LevelScene.h"
#include "LevelSettings.h"
#include "Prefabs.h"
#include "Settings/GameAssetTypes.h"
#include "StartScene.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterContent() {
    RegisterGameAssetTypes();
    RegisterContentAssetTypes();
    RegisterPrefabs();
}

void RegisterScenes() {
    engine::SceneManager::RegisterScene(START_SCENE, {nullptr, BuildStartScene});
    engine::SceneManager::RegisterScene(LEVEL_SCENE, {nullptr, BuildLevelScene});
}

}  // namespace content
