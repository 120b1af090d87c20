#include "Scenes.h"

#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() {
    // The start scene is empty until the splash screen exists.
    engine::SceneManager::RegisterScene(START_SCENE, {nullptr, [](engine::Scene&, const engine::SceneLoadContext&) {}});
}

}  // namespace content
