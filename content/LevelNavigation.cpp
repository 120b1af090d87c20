#include <algorithm>
#include <cmath>

#include "Constructions/CashierLogic.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Utils/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace content {
namespace {

// The floor marks that sell something (the upgrade rugs, the areas' price pads), built or not yet, each an
// interaction trigger on a box: buyers keep their feet off them, so that a crowd never stands on a price
// or covers a rug. The mesh keeps a buyer's radius clear of what is cut out; cutting the mark shrunk by
// that radius less a margin keeps the feet just that margin off it and leaves the floor round it open.
void KeepBuyersOffTheMarks(LevelBuild& b) {
    constexpr float kMargin = 0.15f;
    const float shrink = std::max(0.0f, layout::BUYER_RADIUS - kMargin);
    // The spot behind the counter is where the player stands to serve, away from the buyers' side.
    InteractionTrigger2D* serving = b.cashier ? b.cashier->cashierTrigger.get() : nullptr;
    for (engine::Transform* root : {b.shop.get(), b.areas.get()}) {
        if (!root) continue;
        for (InteractionTrigger2D* trigger : root->gameObject().GetComponentsInChildren<InteractionTrigger2D>(true)) {
            auto* box = trigger->GetComponent<engine::BoxCollider2D>();
            if (!box || trigger == serving) continue;
            const engine::Vector3 at = box->transform().position();
            const engine::Vector3 scale = box->transform().lossyScale();
            const engine::Vector2 center{at.x + box->offset().x * scale.x, at.y + box->offset().y * scale.y};
            const engine::Vector2 size{box->size().x * std::fabs(scale.x) - 2 * shrink,
                                       box->size().y * std::fabs(scale.y) - 2 * shrink};
            if (size.x > 0 && size.y > 0) b.navigation.AddObstacleRectangle(center, size);
        }
    }
}

}  // namespace

void BuildNavigation(LevelBuild& b) {
    // Buyers walk the shop floor and the street; the walls and furniture collected by the other
    // sections are cut out, and the mesh keeps a buyer's radius clear of them.
    b.navigation.AddWalkableRectangle(layout::SHOP.center(), layout::SHOP.size());
    b.navigation.AddWalkableRectangle(layout::STREET.center(), layout::STREET.size());
    KeepBuyersOffTheMarks(b);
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
