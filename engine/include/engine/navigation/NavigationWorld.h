#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

// Walkable ground of a level in game coordinates (x, y): simple polygons of either winding, and
// obstacles cut out of them before the mesh is shrunk by the agent radius.
struct NavMeshSource {
    std::vector<std::vector<Vector2>> walkable;
    std::vector<std::vector<Vector2>> obstacles;

    static std::vector<Vector2> Rectangle(Vector2 center, Vector2 size);
    NavMeshSource& AddWalkable(std::vector<Vector2> outline);
    NavMeshSource& AddWalkableRectangle(Vector2 center, Vector2 size);
    NavMeshSource& AddObstacle(std::vector<Vector2> outline);
    NavMeshSource& AddObstacleRectangle(Vector2 center, Vector2 size);
};

struct NavMeshBuildSettings {
    float agentRadius = 0.15f;  // the mesh keeps this far from every edge and obstacle
    float cellSize = 0.05f;     // ground resolution; a third of the radius or finer keeps corners tight
    int maxAgents = 128;
    float maxAgentRadius = 0;   // 0: four times agentRadius
};

// The engine's navigation mesh and its one crowd. Game (x, y) is Detour's (x, 0, y). The crowd moves
// in FramePhase::AfterUpdate (after Update and routines, before LateUpdate), and each agent then
// writes its position to its transform.
class NavigationWorld final : public EngineSystem {
public:
    static constexpr int kHookOrder = 100;

    NavigationWorld();
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Get();

    // Builds the mesh (replacing an earlier one); agents already enabled are placed on it. Returns false
    // and logs when nothing walkable results.
    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    void Clear();
    bool isBuilt() const { return crowd_ != nullptr; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // Nearest point of the mesh within `maxDistance` of `position` (NavMesh.SamplePosition).
    bool SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) const;
    // Length of the shortest path between two points, or a negative value when there is none.
    float PathLength(const Vector3& from, const Vector3& to) const;

    // Moves the crowd by `seconds` and writes the agents' transforms (the frame loop calls it).
    void Tick(float seconds);

    dtCrowd* crowd() { return crowd_; }
    dtNavMeshQuery* query() const { return query_; }

    // The crowd's two avoidance settings, in these slots: shared among equals, and giving way. Public so
    // that a bare Detour crowd can be measured against this one on equal terms.
    static constexpr unsigned char kShareAvoidance = 0, kYieldAvoidance = 1;
    static void SetAvoidanceParams(dtCrowd& crowd);

private:
    friend class NavMeshAgent;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    void ApplyParams(NavMeshAgent& agent, int mode);
    void UpdatePriorities();
    void ApplyBraking(NavMeshAgent& agent, float seconds);
    bool ProjectTarget(const Vector3& target, std::uint32_t& ref, float* nearest) const;
    void Release();

    Engine* engine_;
    Engine::HookToken hook_ = 0;
    NavMeshBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents
    std::vector<NavMeshAgent*> byIndex_;  // crowd slot -> agent
    std::uint64_t tick_ = 0;
};

}  // namespace engine
