#pragma once
#include "engine/core/Scene.h"

namespace content {

// Builds the start scene: the splash that loads "LevelScene".
void BuildStartScene(engine::Scene& scene, const engine::SceneLoadContext& context);

}  // namespace content
