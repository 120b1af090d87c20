#include "LevelLayout.h"
#include "LevelScene.h"
#include "engine/core/Log.h"

namespace content {

void BuildNavigation(LevelBuild& b) {
    // Buyers walk the shop floor and the street; the walls and furniture collected by the other
    // sections are cut out, and the mesh keeps a buyer's radius clear of them.
    b.navigation.AddWalkableRectangle(layout::SHOP.center(), layout::SHOP.size());
    b.navigation.AddWalkableRectangle(layout::STREET.center(), layout::STREET.size());
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = layout::BUYER_RADIUS;
    settings.cellSize = 0.1f;
    if (!engine::NavigationWorld::Get().Build(b.navigation, settings))
        engine::Log::Error("LevelScene: the buyers' navigation mesh could not be built");
}

}  // namespace content
