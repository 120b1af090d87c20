/*
 * Checks the walkable mesh of the booted level against the layout's points, the scene's colliders
 * and a moving agent. The fixture boots the level before each test, and the tests then reach the
 * mesh through the NavigationWorld singleton. Some ask it for paths between layout points, one
 * reads the raw Detour polygons behind its query object, and one reads the log lines that
 * LevelFixture captures. The last steps the engine and compares what an agent reports with a path
 * measured afresh on each frame.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "Layers.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "LogCheck.h"
#include "NPCs/BuyerSpawner.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace layout = content::layout;

class LevelNavigation : public LevelFixture {
protected:
    // The base SetUp must run first, since it creates the engine that BootLevel uses. A failed
    // assertion in BootLevel returns only from that helper, but gtest then skips the test body.
    void SetUp() override {
        LevelFixture::SetUp();
        BootLevel();
        eng->StepFrames(2, 1.0f / 60);
    }

    // World-space bounds, with min below max on both axes; the name is kept for failure messages.
    struct Solid {
        std::string name;
        Vector2 min, max;
    };
    // The boxes that stop the player and that the buyers must walk around.
    static std::vector<Solid> Solids() {
        std::vector<Solid> out;
        for (auto* box : engine::FindObjectsOfType<engine::BoxCollider2D>()) {
            // Triggers block nobody, and boxes on other layers are not counted as level solids.
            if (box->isTrigger() || box->gameObject().layer() != content::Layer::Default) continue;
            const Vector3 p = box->transform().position();
            const Vector3 s = box->transform().lossyScale();
            // The offset takes the signed scale, so a mirrored box shifts the other way, while the
            // half size takes the absolute scale, so min stays below max. With position 3, offset
            // 0.5, size 1 and scale -2, the centre is 2 and the box spans 1 to 3. Rotation is not
            // applied.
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
        // A path cannot be shorter than the straight line, bar rounding. For points 10 apart the
        // two checks accept a length from 9.99 to just under 24; the added 4 leaves room for
        // detours between close points.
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
    // With no solids the loops below would check nothing and pass.
    ASSERT_GT(solids.size(), 20u) << "walls and furniture";
    const dtNavMesh* mesh = engine::NavigationWorld::Get().query()->getAttachedNavMesh();
    ASSERT_NE(mesh, nullptr);
    int polygons = 0;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // Detour keeps a fixed number of tile slots, and an unused one has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links with two vertices, so they have no area to test.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            ++polygons;
            std::vector<Vector2> corners;
            Vector2 centroid{};
            for (int k = 0; k < poly.vertCount; ++k) {
                // Vertices lie in one flat array, three floats each: index 5 starts at float 15.
                const float* v = &tile->verts[poly.verts[k] * 3];
                corners.push_back({v[0], v[2]});  // Detour's (x, 0, z) is the game's (x, y)
                centroid = centroid + Vector2{v[0], v[2]} / static_cast<float>(poly.vertCount);
            }
            std::vector<Vector2> probes{centroid};
            // Corners may rightly touch a solid's edge, so each probe is moved 5% towards the
            // centroid: from 0 to 0.1 when the centroid is at 2.
            for (Vector2 c : corners) probes.push_back(Vector2::Lerp(c, centroid, 0.05f));
            for (Vector2 probe : probes)
                for (const Solid& s : solids) {
                    // Touching is allowed: a solid from 0 to 1 counts as entered only between 0.02
                    // and 0.98.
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

// The level's route points pass the check made when the scene is built; one inside a shelf's footprint
// is named in an error.
TEST_F(LevelNavigation, ARoutePointOffTheWalkableGroundIsNamedInAnError) {
    auto* spawner = engine::FindObjectOfType<BuyerSpawner>();
    ASSERT_NE(spawner, nullptr);
    // A separate list, so the points added below do not change the spawner's own.
    std::vector<engine::Ref<engine::Transform>> route = spawner->spawnPoints;
    for (const auto& p : {spawner->leftShelfPatrolPoint, spawner->rightShelfPatrolPoint, spawner->cashierPatrolPoint,
                          spawner->exitPatrolPoint})
        route.push_back(p);
    EXPECT_TRUE(content::CheckRoutePoints(route));
    // An empty log here means the single problem counted later comes from the stray point.
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());

    engine::GameObject& stray = engine::GameObject::Create("StrayPoint");
    stray.transform().SetPosition({layout::RIGHT_SHELF.x, layout::RIGHT_SHELF.y, 0});
    route.emplace_back(stray.transform());
    testing_support::ExpectLogError("\"StrayPoint\"", 1);
    EXPECT_FALSE(content::CheckRoutePoints(route));
    const std::vector<std::string> problems = Problems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // The coordinates are the text form of layout::RIGHT_SHELF, so moving that shelf means
    // changing this string too.
    EXPECT_NE(problems[0].find("\"StrayPoint\" at (3.2, 0.5)"), std::string::npos) << problems[0];
}

// On each leg of the buyers' road the remaining distance is the length of the path that is left, from
// the first frame to the arrival.
TEST_F(LevelNavigation, TheRemainingDistanceOnEveryLegIsThePathLeft) {
    auto& world = engine::NavigationWorld::Get();
    const struct {
        const char* name;
        Vector2 from, to;
    } legs[] = {{"to the shelf", layout::BUYER_SPAWN, layout::RIGHT_SHELF_POINT},
                {"to the cashier", layout::RIGHT_SHELF_POINT, layout::CASHIER_POINT},
                {"out", layout::CASHIER_POINT, layout::EXIT_POINT}};
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.name);
        engine::GameObject& go = engine::GameObject::Create("Walker");
        go.transform().SetPosition({leg.from.x, leg.from.y, 0});
        auto& agent = go.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(layout::BUYER_RADIUS);
        ASSERT_TRUE(agent.SetDestination({leg.to.x, leg.to.y, 0}));
        float worst = 0;
        int frames = 0;
        const bool arrived = eng->StepUntil(
            [&] {
                // Nothing is compared until the path is ready, and pending frames are not counted.
                if (agent.pathPending()) return false;
                ++frames;
                const float left = world.PathLength(go.transform().position(), {leg.to.x, leg.to.y, 0});
                // Keeps the largest error of the whole walk, so one bad frame is enough to fail
                // the leg.
                worst = std::max(worst, std::fabs(agent.remainingDistance() - left));
                return agent.remainingDistance() < 0.05f;
            },
            60 * 20, 1.0f / 60);
        EXPECT_TRUE(arrived);
        // Over 60 compared frames is more than a second of walking, so a leg that ends at once
        // cannot pass.
        EXPECT_GT(frames, 60);
        EXPECT_LT(worst, 0.02f);
        // The walker goes before the next leg creates its own.
        engine::DestroyImmediate(&go);
    }
}

}  // namespace
