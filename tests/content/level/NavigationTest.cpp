#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "Layers.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace layout = content::layout;

class LevelNavigation : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        BootLevel();
        eng->StepFrames(2, 1.0f / 60);
    }

    struct Solid {
        std::string name;
        Vector2 min, max;
    };
    // The boxes that stop the player and that the buyers must walk around.
    static std::vector<Solid> Solids() {
        std::vector<Solid> out;
        for (auto* box : engine::FindObjectsOfType<engine::BoxCollider2D>()) {
            if (box->isTrigger() || box->gameObject().layer() != content::Layer::Default) continue;
            const Vector3 p = box->transform().position();
            const Vector3 s = box->transform().lossyScale();
            const Vector2 c{p.x + box->offset().x * s.x, p.y + box->offset().y * s.y};
            const Vector2 half{box->size().x * std::fabs(s.x) / 2, box->size().y * std::fabs(s.y) / 2};
            out.push_back({box->gameObject().name(), {c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y}});
        }
        return out;
    }
};

TEST_F(LevelNavigation, EveryRoutePointIsReachableFromTheSpawnPoint) {
    auto& world = engine::NavigationWorld::Get();
    ASSERT_TRUE(world.isBuilt());
    const Vector3 spawn{layout::BUYER_SPAWN.x, layout::BUYER_SPAWN.y, 0};
    const struct {
        const char* name;
        Vector2 at;
    } points[] = {{"right shelf", layout::RIGHT_SHELF_POINT},
                  {"left shelf", layout::LEFT_SHELF_POINT},
                  {"cashier", layout::CASHIER_POINT},
                  {"exit", layout::EXIT_POINT}};
    Vector3 hit;
    ASSERT_TRUE(world.SamplePosition(spawn, 0.05f, hit)) << "the spawn point is off the mesh";
    for (const auto& point : points) {
        SCOPED_TRACE(point.name);
        const Vector3 at{point.at.x, point.at.y, 0};
        // On the mesh itself, not merely near it, so a buyer arrives within its 0.25 arrival radius.
        ASSERT_TRUE(world.SamplePosition(at, 0.05f, hit));
        const float length = world.PathLength(spawn, at);
        EXPECT_GE(length, Vector3::Distance(spawn, at) - 0.01f);
        // No detour round the whole map: the road runs along the street and in at the front.
        EXPECT_LT(length, 2.0f * Vector3::Distance(spawn, at) + 4);
    }
    // The walk from shelf to cashier to exit, as a buyer takes it.
    EXPECT_GT(world.PathLength({layout::RIGHT_SHELF_POINT.x, layout::RIGHT_SHELF_POINT.y, 0},
                               {layout::CASHIER_POINT.x, layout::CASHIER_POINT.y, 0}),
              0);
    EXPECT_GT(world.PathLength({layout::CASHIER_POINT.x, layout::CASHIER_POINT.y, 0},
                               {layout::EXIT_POINT.x, layout::EXIT_POINT.y, 0}),
              0);
}

TEST_F(LevelNavigation, NoWalkablePolygonLiesInsideASolidCollider) {
    const std::vector<Solid> solids = Solids();
    ASSERT_GT(solids.size(), 20u) << "walls and furniture";
    const dtNavMesh* mesh = engine::NavigationWorld::Get().query()->getAttachedNavMesh();
    ASSERT_NE(mesh, nullptr);
    int polygons = 0;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            ++polygons;
            std::vector<Vector2> corners;
            Vector2 centroid{};
            for (int k = 0; k < poly.vertCount; ++k) {
                const float* v = &tile->verts[poly.verts[k] * 3];
                corners.push_back({v[0], v[2]});  // Detour's (x, 0, z) is the game's (x, y)
                centroid = centroid + Vector2{v[0], v[2]} / static_cast<float>(poly.vertCount);
            }
            std::vector<Vector2> probes{centroid};
            for (Vector2 c : corners) probes.push_back(Vector2::Lerp(c, centroid, 0.05f));
            for (Vector2 probe : probes)
                for (const Solid& s : solids) {
                    const float margin = 0.02f;
                    const bool inside = probe.x > s.min.x + margin && probe.x < s.max.x - margin &&
                                        probe.y > s.min.y + margin && probe.y < s.max.y - margin;
                    EXPECT_FALSE(inside) << "polygon " << p << " of tile " << t << " reaches into " << s.name << " at ("
                                         << probe.x << ", " << probe.y << ")";
                }
        }
    }
    EXPECT_GT(polygons, 10);
}

}  // namespace
