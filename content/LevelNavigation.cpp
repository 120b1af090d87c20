#include "LevelLayout.h"
#include "LevelScene.h"
#include "Utils/TextFormat.h"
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
    if (!engine::NavigationWorld::Get().Build(b.navigation, settings)) {
        engine::Log::Error("LevelScene: the buyers' navigation mesh could not be built");
        return;
    }
    CheckRoutePoints(b.routePoints);
}

bool CheckRoutePoints(const std::vector<engine::Ref<engine::Transform>>& points) {
    // Within a cell of the mesh: a route point inside furniture or a wall would leave its buyers short.
    constexpr float ON_MESH = 0.05f;
    bool all = true;
    for (const auto& point : points) {
        const engine::Vector3 at = point->position();
        engine::Vector3 hit;
        if (engine::NavigationWorld::Get().SamplePosition(at, ON_MESH, hit)) continue;
        engine::Log::Error("LevelScene: the buyers' route point \"" + point->gameObject().name() + "\" at (" +
                           TextFormat::Number(at.x) + ", " + TextFormat::Number(at.y) +
                           ") lies off the walkable ground");
        all = false;
    }
    return all;
}

}  // namespace content
