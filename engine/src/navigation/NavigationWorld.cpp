#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Triangulation.h"

namespace engine {
namespace {

// Avoidance modes that stand in for priorities, which Detour lacks.
enum Mode { kShare = 0, kYield = 1, kKeep = 2, kStopped = 3 };
constexpr unsigned char kShareAvoidance = NavigationWorld::kShareAvoidance;
constexpr unsigned char kYieldAvoidance = NavigationWorld::kYieldAvoidance;
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxStraight = 256;
constexpr std::size_t kCrowdPath = 256;  // polygons in a crowd agent's corridor (dtCrowd's path result)
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "agents keep corridor polygons as 32-bit refs");
// A path ending farther than this from the destination only gets near it.
constexpr float kReachTolerance = 0.01f;
// Share of the acceleration a braking agent plans with; the rest is left for turning on the way.
constexpr float kBrakeShare = 0.75f;

struct RcDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcDeleter>;

// Game (x, y) on Detour's ground plane.
void ToDetour(Vector2 p, float* out) {
    out[0] = p.x;
    out[1] = 0;
    out[2] = p.y;
}

float StraightLength(const float* points, int count) {
    float sum = 0;
    for (int i = 1; i < count; ++i) sum += std::sqrt(dtVdist2DSqr(points + (i - 1) * 3, points + i * 3));
    return sum;
}

// Length of the agent's corridor from where it stands to its end, along the corners; negative on failure.
float CorridorLength(const dtNavMeshQuery& query, const dtCrowdAgent& ag, int* corners = nullptr) {
    float straight[kMaxStraight * 3];
    int count = 0;
    if (dtStatusFailed(query.findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                              ag.corridor.getPathCount(), straight, nullptr, nullptr, &count,
                                              kMaxStraight)))
        return -1;
    if (corners) *corners = std::max(0, count - 1);  // the first point is where the agent stands
    return StraightLength(straight, count);
}

}  // namespace

std::vector<Vector2> NavMeshSource::Rectangle(Vector2 center, Vector2 size) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    return {{center.x - hx, center.y - hy}, {center.x + hx, center.y - hy}, {center.x + hx, center.y + hy}, {center.x - hx, center.y + hy}};
}
NavMeshSource& NavMeshSource::AddWalkable(std::vector<Vector2> outline) {
    walkable.push_back(std::move(outline));
    return *this;
}
NavMeshSource& NavMeshSource::AddWalkableRectangle(Vector2 center, Vector2 size) { return AddWalkable(Rectangle(center, size)); }
NavMeshSource& NavMeshSource::AddObstacle(std::vector<Vector2> outline) {
    obstacles.push_back(std::move(outline));
    return *this;
}
NavMeshSource& NavMeshSource::AddObstacleRectangle(Vector2 center, Vector2 size) { return AddObstacle(Rectangle(center, size)); }

NavigationWorld::NavigationWorld() : engine_(&Engine::Current()), filter_(std::make_unique<dtQueryFilter>()) {
    hook_ = engine_->AddPhaseHook(FramePhase::AfterUpdate, kHookOrder, [this] { Tick(Time::deltaTime()); });
}

NavigationWorld::~NavigationWorld() {
    engine_->RemovePhaseHook(hook_);
    for (NavMeshAgent* a : agents_) {
        a->index_ = -1;
        a->world_ = nullptr;
    }
    agents_.clear();
    Release();
}

NavigationWorld& NavigationWorld::Get() { return Engine::Current().System<NavigationWorld>(); }

void NavigationWorld::Release() {
    for (NavMeshAgent* a : agents_) {
        a->index_ = -1;
        a->mode_ = -1;
    }
    byIndex_.clear();
    if (crowd_) dtFreeCrowd(crowd_);
    if (query_) dtFreeNavMeshQuery(query_);
    if (mesh_) dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
}

void NavigationWorld::Clear() {
    // Agents keep their destinations and are placed again by the next Build.
    for (NavMeshAgent* a : agents_)
        if (a->hasDestination_) a->requestQueued_ = true;
    Release();
}

bool NavigationWorld::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Clear();
    settings_ = settings;
    const float cs = settings.cellSize > 0 ? settings.cellSize : 0.05f;
    const float ch = cs;
    const float radius = std::max(0.0f, settings.agentRadius);

    // Walkable triangles, wound so Recast sees their normal pointing up (+Y).
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {std::numeric_limits<float>::max(), -1.0f, std::numeric_limits<float>::max()};
    float bmax[3] = {std::numeric_limits<float>::lowest(), 1.0f, std::numeric_limits<float>::lowest()};
    for (const auto& outline : source.walkable) {
        auto pieces = Triangulate(outline);
        if (pieces.empty()) continue;
        int base = static_cast<int>(verts.size() / 3);
        for (Vector2 p : outline) {
            verts.insert(verts.end(), {p.x, 0.0f, p.y});
            bmin[0] = std::min(bmin[0], p.x);
            bmin[2] = std::min(bmin[2], p.y);
            bmax[0] = std::max(bmax[0], p.x);
            bmax[2] = std::max(bmax[2], p.y);
        }
        // Counter-clockwise in (x, y) faces -Y once y becomes Detour's z: swap two corners.
        for (const auto& t : pieces)
            tris.insert(tris.end(), {base + static_cast<int>(t[0]), base + static_cast<int>(t[2]), base + static_cast<int>(t[1])});
    }
    if (tris.empty()) {
        Log::Error("Navigation mesh: no walkable shape to build from");
        return false;
    }
    const float pad = cs * 2;
    bmin[0] -= pad;
    bmin[2] -= pad;
    bmax[0] += pad;
    bmax[2] += pad;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = 45.0f;
    cfg.walkableHeight = 3;
    cfg.walkableClimb = 1;
    cfg.walkableRadius = static_cast<int>(std::ceil(radius / cs));
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.0f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL) {
        Log::Error("Navigation mesh: the walkable area is too large for the cell size");
        return false;
    }

    rcContext ctx(false);
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    bool ok = solid && chf && cset && pmesh && dmesh &&
              rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb) &&
              rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    if (ok) {
        // Obstacles are cut out first, so the erosion below keeps agents a radius away from them too.
        for (const auto& outline : source.obstacles) {
            for (const auto& t : Triangulate(outline)) {
                float poly[9];
                for (int k = 0; k < 3; ++k) ToDetour(outline[t[static_cast<std::size_t>(k)]], poly + k * 3);
                rcMarkConvexPolyArea(&ctx, poly, 3, bmin[1], bmax[1], RC_NULL_AREA, *chf);
            }
        }
        ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
             rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
             rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    if (!ok || pmesh->npolys == 0) {
        Log::Error("Navigation mesh: nothing walkable is left after carving and shrinking by the agent radius");
        return false;
    }
    // Detour's default filter passes only polygons with a flag set.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * ch;
    params.walkableRadius = radius;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * ch;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navigation mesh: Detour could not take the built polygons");
        return false;
    }
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!mesh_) dtFree(data);
        Release();
        Log::Error("Navigation mesh: Detour could not load the mesh");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    const float maxRadius = settings.maxAgentRadius > 0 ? settings.maxAgentRadius : std::max(radius, cs) * 4;
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048)) || !crowd_ ||
        !crowd_->init(std::max(1, settings.maxAgents), maxRadius, mesh_)) {
        Release();
        Log::Error("Navigation mesh: could not set up the crowd");
        return false;
    }
    byIndex_.assign(static_cast<std::size_t>(std::max(1, settings.maxAgents)), nullptr);

    SetAvoidanceParams(*crowd_);

    for (NavMeshAgent* a : agents_) Place(*a);
    return true;
}

void NavigationWorld::SetAvoidanceParams(dtCrowd& crowd) {
    dtObstacleAvoidanceParams share = *crowd.getObstacleAvoidanceParams(0);
    share.velBias = 0.5f;
    share.adaptiveDivs = 7;
    share.adaptiveRings = 2;
    share.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(kShareAvoidance, &share);
    // Giving way: care more about not meeting the others than about keeping the desired velocity.
    dtObstacleAvoidanceParams yield = share;
    yield.weightDesVel = 1.0f;
    yield.weightSide = 2.0f;
    yield.weightToi = 4.0f;
    yield.horizTime = 3.0f;
    crowd.setObstacleAvoidanceParams(kYieldAvoidance, &yield);
}

bool NavigationWorld::ProjectTarget(const Vector3& target, std::uint32_t& ref, float* nearest) const {
    if (!query_ || !crowd_) return false;
    float pos[3];
    ToDetour({target.x, target.y}, pos);
    dtPolyRef found = 0;
    if (dtStatusFailed(query_->findNearestPoly(pos, crowd_->getQueryHalfExtents(), filter_.get(), &found, nearest)) || !found)
        return false;
    ref = found;
    return true;
}

bool NavigationWorld::SamplePosition(const Vector3& position, float maxDistance, Vector3& hit) const {
    if (!query_) return false;
    float pos[3], ext[3] = {maxDistance, 1.0f, maxDistance}, nearest[3];
    ToDetour({position.x, position.y}, pos);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(pos, ext, filter_.get(), &ref, nearest)) || !ref) return false;
    if (dtVdist2DSqr(pos, nearest) > maxDistance * maxDistance) return false;
    hit = {nearest[0], nearest[2], position.z};
    return true;
}

float NavigationWorld::PathLength(const Vector3& from, const Vector3& to) const {
    std::uint32_t startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!ProjectTarget(from, startRef, start) || !ProjectTarget(to, endRef, end)) return -1;
    dtPolyRef path[kMaxStraight];
    int npath = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, filter_.get(), path, &npath, kMaxStraight)) || npath == 0)
        return -1;
    if (path[npath - 1] != endRef) return -1;
    float straight[kMaxStraight * 3];
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &count, kMaxStraight)))
        return -1;
    return StraightLength(straight, count);
}

// ---------------------------------------------------------------- agents

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    Place(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    Unplace(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationWorld::Place(NavMeshAgent& agent) {
    if (!crowd_ || agent.index_ >= 0) return;
    Vector3 p = agent.transform().position();
    float pos[3];
    ToDetour({p.x, p.y}, pos);
    agent.mode_ = -1;
    dtCrowdAgentParams params{};
    params.radius = agent.radius_;
    params.height = std::max(agent.radius_ * 2, 0.1f);
    int idx = crowd_->addAgent(pos, &params);
    if (idx < 0) {
        Log::Warning("Navigation: the crowd is full; agent \"" + agent.gameObject().name() + "\" does not move");
        return;
    }
    agent.index_ = idx;
    byIndex_[static_cast<std::size_t>(idx)] = &agent;
    ApplyParams(agent, agent.stopped_ ? kStopped : kShare);
    agent.written_ = {p.x, p.y};
    agent.distanceTick_ = ~std::uint64_t{0};
    agent.cornersTick_ = ~std::uint64_t{0};
    // Room for the longest corridor the crowd keeps, so that following the path never allocates.
    agent.cornersPath_.reserve(kCrowdPath);
    if (agent.hasDestination_ && !agent.requestFailed_) {
        agent.requestQueued_ = false;
        std::uint32_t ref = 0;
        float nearest[3];
        if (ProjectTarget(agent.destination_, ref, nearest)) {
            agent.meshDestination_ = {nearest[0], nearest[2]};
            crowd_->requestMoveTarget(idx, ref, nearest);
        } else {
            agent.requestFailed_ = true;
        }
    }
}

void NavigationWorld::Unplace(NavMeshAgent& agent) {
    if (agent.index_ < 0) return;
    if (crowd_) crowd_->removeAgent(agent.index_);
    if (static_cast<std::size_t>(agent.index_) < byIndex_.size()) byIndex_[static_cast<std::size_t>(agent.index_)] = nullptr;
    agent.index_ = -1;
    agent.mode_ = -1;
}

void NavigationWorld::ApplyParams(NavMeshAgent& agent, int mode) {
    if (!crowd_ || agent.index_ < 0) return;
    agent.mode_ = mode;
    dtCrowdAgentParams p{};
    // The crowd's collisions keep agents their radii apart: a stopped agent's larger one keeps the others off.
    p.radius = agent.radius_ + (mode == kStopped ? agent.stoppedSpacing_ * 0.5f : 0.0f);
    p.height = std::max(agent.radius_ * 2, 0.1f);
    // A stopped agent drops its speed within one update instead of sliding on at its acceleration.
    p.maxAcceleration = mode == kStopped ? std::numeric_limits<float>::max() : agent.acceleration_;
    p.maxSpeed = mode == kStopped ? 0.0f : agent.speed_;
    p.collisionQueryRange = agent.radius_ * 12;
    p.pathOptimizationRange = agent.radius_ * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (mode == kShare || mode == kYield) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = mode == kYield ? 3.0f : 1.0f;
    p.obstacleAvoidanceType = mode == kYield ? kYieldAvoidance : kShareAvoidance;
    p.queryFilterType = 0;
    p.userData = &agent;
    crowd_->updateAgentParameters(agent.index_, &p);
}

void NavigationWorld::UpdatePriorities() {
    // From the neighbours the crowd found last frame: an agent gives way when a more important one
    // (lower value) is near, shares avoidance with equals, and keeps its way before less important ones.
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        int mode = kKeep;
        if (a->stopped_) {
            mode = kStopped;
        } else {
            const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
            for (int j = 0; j < ag->nneis; ++j) {
                NavMeshAgent* other = byIndex_[static_cast<std::size_t>(ag->neis[j].idx)];
                if (!other) continue;
                if (other->priority_ < a->priority_) {
                    mode = kYield;
                    break;
                }
                if (other->priority_ == a->priority_) mode = kShare;
            }
        }
        if (mode != a->mode_) ApplyParams(*a, mode);
    }
}

void NavigationWorld::ApplyBraking(NavMeshAgent& agent, float seconds) {
    if (agent.mode_ == kStopped) return;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.index_);
    // Detour slows down only within two radii of the end, far too late to shed a walking speed at the
    // agent's acceleration: cap the speed so that braking ends at the path's end, never let one frame's
    // step carry the agent past it, and halt it once it is there.
    float cap = agent.speed_;
    const float a = agent.acceleration_ * kBrakeShare;
    const unsigned char state = ag->targetState;
    const bool valid = state == DT_CROWDAGENT_TARGET_VALID;
    const bool pending = state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    if (a > 0 && cap > 0 && (valid || pending)) {
        // Pending, the straight line to the requested point stands in for the path (never longer than it).
        const float* end = valid ? ag->corridor.getTarget() : ag->targetPos;
        const float straight = std::sqrt(dtVdist2DSqr(ag->npos, end));
        const float reach = cap * cap / (2 * a) + cap * seconds;
        int corners = 0;
        float d = -1;
        if (straight >= reach) {
            // Too far off for braking to matter.
        } else if (!valid) {
            d = straight;
        } else if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            // The end is among the corners the crowd found last update: no path query needed.
            corners = ag->ncorners;
            d = std::sqrt(dtVdist2DSqr(ag->npos, ag->cornerVerts));
            for (int i = 1; i < corners; ++i)
                d += std::sqrt(dtVdist2DSqr(ag->cornerVerts + (i - 1) * 3, ag->cornerVerts + i * 3));
        } else {
            d = CorridorLength(*query_, *ag, &corners);
        }
        if (d >= 0) {
            float want = d < kReachTolerance ? 0.0f : std::min({cap, std::sqrt(2 * a * d), d / seconds});
            // Once the end is among Detour's next corners it scales the speed by the straight distance to it
            // over two radii; undo that so the two slow-downs do not multiply into a long creep.
            const float slowRadius = 2 * ag->params.radius;
            if (valid && corners <= DT_CROWDAGENT_MAX_CORNERS && straight > 0 && straight < slowRadius)
                want = std::min(cap, want * slowRadius / straight);
            cap = want;
        }
    }
    if (cap != ag->params.maxSpeed) {
        dtCrowdAgentParams p = ag->params;
        p.maxSpeed = cap;
        crowd_->updateAgentParameters(agent.index_, &p);
    }
}

void NavigationWorld::Tick(float seconds) {
    if (!crowd_ || !(seconds > 0)) return;
    ++tick_;
    // A transform moved by code takes its agent along.
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        Vector3 p = a->transform().position();
        if (p.x != a->written_.x || p.y != a->written_.y) {
            Unplace(*a);
            Place(*a);
        }
    }
    UpdatePriorities();
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        ApplyBraking(*a, seconds);
        // What the update finds its corners from, so that reading the remaining distance can tell
        // whether they still describe the path.
        const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
        const dtPolyRef* path = ag->corridor.getPath();
        a->cornersPath_.assign(path, path + ag->corridor.getPathCount());
        a->cornersFrom_ = {ag->npos[0], ag->npos[2]};
        a->cornersTick_ = tick_;
    }
    crowd_->update(seconds, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->index_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
        Transform& t = a->transform();
        Vector3 cur = t.position();
        t.SetPosition({ag->npos[0], ag->npos[2], cur.z});
        Vector3 back = t.position();
        a->written_ = {back.x, back.y};
    }
}

// ---------------------------------------------------------------- NavMeshAgent

NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::EngineOnEnable() {
    if (!world_) world_ = &NavigationWorld::Get();
    world_->AddAgent(*this);
}

void NavMeshAgent::EngineOnDisable() {
    if (world_) world_->RemoveAgent(*this);
    // A switched-off agent drops its path, as a fresh one would have none.
    hasDestination_ = false;
    requestQueued_ = false;
    requestFailed_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasDestination_ = true;
    requestFailed_ = false;
    distanceTick_ = ~std::uint64_t{0};
    if (!world_ || !world_->crowd_ || index_ < 0) {
        requestQueued_ = true;
        return true;
    }
    requestQueued_ = false;
    std::uint32_t ref = 0;
    float nearest[3];
    if (!world_->ProjectTarget(target, ref, nearest) || !world_->crowd_->requestMoveTarget(index_, ref, nearest)) {
        // No way there: the old path is dropped too, so the agent does not walk on to a stale target.
        world_->crowd_->resetMoveTarget(index_);
        requestFailed_ = true;
        return false;
    }
    meshDestination_ = {nearest[0], nearest[2]};
    return true;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || requestFailed_) return false;
    if (requestQueued_) return true;
    if (index_ < 0 || !world_ || !world_->crowd_) return false;
    unsigned char s = world_->crowd_->getAgent(index_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    return hasDestination_ && index_ >= 0 && world_ && world_->crowd_ &&
           world_->crowd_->getAgent(index_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::EndGap() const {
    // Measured to the destination's point on the mesh: the gap between a destination off the mesh and
    // the mesh is no way left to walk, and counting it would keep the agent from ever arriving.
    const float* end = world_->crowd_->getAgent(index_)->corridor.getTarget();
    float dest[3];
    ToDetour(meshDestination_, dest);
    return std::sqrt(dtVdist2DSqr(end, dest));
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (requestFailed_ || !hasPath()) return NavMeshPathStatus::PathInvalid;
    return EndGap() > kReachTolerance ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::CornersLength() const {
    // The crowd found its corners before it moved the agent. They still make the path when they reach
    // its end, the corridor only lost polygons the agent left behind, and the agent has not passed the
    // first corner (the path still bends there the same way); otherwise the path is measured afresh.
    const dtCrowdAgent& ag = *world_->crowd_->getAgent(index_);
    const int n = ag.ncorners;
    if (cornersTick_ != world_->tick_ || n <= 0 || !(ag.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) return -1;
    const auto count = static_cast<std::size_t>(ag.corridor.getPathCount());
    if (count == 0 || count > cornersPath_.size() ||
        !std::equal(ag.corridor.getPath(), ag.corridor.getPath() + count, cornersPath_.end() - static_cast<std::ptrdiff_t>(count)))
        return -1;
    const float* c = ag.cornerVerts;
    if (n > 1) {
        // Still short of the first corner (not yet beyond it towards the next one) and on the side
        // of the next leg the path came from: the corner still blocks the straight way on.
        const float tx = c[3] - c[0], tz = c[5] - c[2];
        const float before = (c[0] - cornersFrom_.x) * tz - (c[2] - cornersFrom_.y) * tx;
        const float now = (c[0] - ag.npos[0]) * tz - (c[2] - ag.npos[2]) * tx;
        const float ahead = (ag.npos[0] - c[0]) * tx + (ag.npos[2] - c[2]) * tz;
        if (!(before * now > 0) || !(ahead < 0)) return -1;
    }
    float d = std::sqrt(dtVdist2DSqr(ag.npos, c));
    for (int i = 1; i < n; ++i) d += std::sqrt(dtVdist2DSqr(c + (i - 1) * 3, c + i * 3));
    return d;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    if (requestFailed_ || !hasPath()) return Mathf::Infinity;
    if (distanceTick_ == world_->tick_) return distance_;
    float length = CornersLength();
    if (length < 0) length = CorridorLength(*world_->query_, *world_->crowd_->getAgent(index_));
    if (length < 0) return Mathf::Infinity;
    distance_ = length + EndGap();
    distanceTick_ = world_->tick_;
    return distance_;
}

void NavMeshAgent::SetSpeed(float v) {
    speed_ = std::max(0.0f, v);
    if (world_ && index_ >= 0) world_->ApplyParams(*this, mode_);
}
void NavMeshAgent::SetAcceleration(float v) {
    acceleration_ = std::max(0.0f, v);
    if (world_ && index_ >= 0) world_->ApplyParams(*this, mode_);
}
void NavMeshAgent::SetRadius(float v) {
    radius_ = std::max(0.0f, v);
    if (world_ && index_ >= 0) world_->ApplyParams(*this, mode_);
}
void NavMeshAgent::SetAvoidancePriority(int v) { priority_ = std::clamp(v, 0, 99); }
void NavMeshAgent::SetStoppedSpacing(float v) {
    stoppedSpacing_ = std::max(0.0f, v);
    if (world_ && index_ >= 0) world_->ApplyParams(*this, mode_);
}

void NavMeshAgent::SetIsStopped(bool v) {
    if (stopped_ == v) return;
    stopped_ = v;
    if (world_ && index_ >= 0) world_->ApplyParams(*this, v ? kStopped : kShare);
}

Vector3 NavMeshAgent::velocity() const {
    if (!world_ || !world_->crowd_ || index_ < 0) return {};
    const float* v = world_->crowd_->getAgent(index_)->vel;
    return {v[0], v[2], 0};
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    if (!world_ || !world_->crowd_ || index_ < 0) return;
    dtCrowdAgent* ag = world_->crowd_->getEditableAgent(index_);
    ag->vel[0] = value.x;
    ag->vel[1] = 0;
    ag->vel[2] = value.y;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!world_ || !world_->crowd_) return false;
    Vector3 hit;
    if (!world_->SamplePosition(position, std::max(radius_ * 4, 1.0f), hit)) return false;
    transform().SetPosition({hit.x, hit.y, transform().position().z});
    if (index_ >= 0) {
        world_->Unplace(*this);
        world_->Place(*this);
    }
    return true;
}

}  // namespace engine
