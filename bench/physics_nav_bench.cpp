// One frame of 60 dynamic bodies, 200 static triggers and 30 navigation agents, three ways:
//   Engine     - a whole engine frame (frame loop, FixedUpdate that sets velocities, our physics and
//                navigation systems, trigger events to a component);
//   Layer      - our PhysicsWorld::Simulate + NavigationWorld::Tick driven directly, velocities set
//                through Rigidbody2D and destinations through NavMeshAgent;
//   Raw        - b2World::Step + dtCrowd::update on the same content, velocities and targets set on
//                Box2D/Detour directly, contacts counted by a b2ContactListener. The crowd runs with the
//                layer's settings: its avoidance parameters, and each agent sharing avoidance, giving way
//                or keeping its way (no avoidance) by the priorities of its neighbours, as the layer does;
//                an agent takes its next goal by the rule of the layer's remaining distance. The "avoiding"
//                counters show that both crowds then steer round about as many neighbours.
// The ratio Layer / Raw is what our layer adds. The argument picks the part: 0 both, 1 physics, 2 navigation,
// 3 navigation with agents that reach speed 4 at acceleration 1, so that each one plans its braking every frame.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kBodies = 60, kTriggers = 200, kAgents = 30;
constexpr float kHalf = 20.0f;  // the field is 40 x 40
constexpr float kStep = 0.02f;
constexpr float kAgentRadius = 0.3f;
constexpr int kSlowAgents = 3;  // the part with slowly accelerating agents

float AgentSpeed(long part) { return part == kSlowAgents ? 4.0f : 2.0f; }
float AgentAcceleration(long part) { return part == kSlowAgents ? 1.0f : 8.0f; }

struct Content {
    std::vector<Vector2> bodyStart, bodyVelocity, triggers, agentStart, targets;
    NavMeshSource nav;
};

const Content& TheContent() {
    static const Content c = [] {
        Content k;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-kHalf + 1, kHalf - 1), dir(-2, 2);
        for (int i = 0; i < kBodies; ++i) {
            k.bodyStart.push_back({pos(rng), pos(rng)});
            k.bodyVelocity.push_back({dir(rng), dir(rng)});
        }
        for (int i = 0; i < kTriggers; ++i) k.triggers.push_back({-19.0f + 2.0f * static_cast<float>(i % 20), -18.0f + 4.0f * static_cast<float>(i / 20)});
        k.nav.AddWalkableRectangle({0, 0}, {2 * kHalf, 2 * kHalf});
        for (int i = 0; i < 6; ++i) k.nav.AddObstacleRectangle({-15.0f + 6.0f * static_cast<float>(i), 0}, {2, 8});
        for (int i = 0; i < kAgents; ++i) k.agentStart.push_back({-18.0f + 1.2f * static_cast<float>(i), -15});
        for (int i = 0; i < 64; ++i) k.targets.push_back({pos(rng) * 0.9f, pos(rng) * 0.9f});
        return k;
    }();
    return c;
}

// Keeps bodies in the field by turning them back at the edges (same rule in every variant).
Vector2 Bounce(Vector2 p, Vector2 v) {
    if (std::fabs(p.x) > kHalf - 1 && p.x * v.x > 0) v.x = -v.x;
    if (std::fabs(p.y) > kHalf - 1 && p.y * v.y > 0) v.y = -v.y;
    return v;
}

// Agents that steer round their neighbours this frame (the costly part of a crowd update): equal
// numbers on both sides show equal work.
long AvoidingAgents(dtCrowd& crowd) {
    long n = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd.getAgent(i);
        n += ag->active && (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) && ag->nneis > 0;
    }
    return n;
}

// ---------------------------------------------------------------- our layer

struct Counter : Behaviour {
    long contacts = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
    void OnTriggerExit2D(Collider2D&) override { ++contacts; }
};

struct Mover : Behaviour {
    Rigidbody2D* rb = nullptr;
    Vector2 v;
    void FixedUpdate() override {
        v = Bounce(rb->position(), v);
        rb->SetVelocity(v);
    }
};

struct Wanderer : Behaviour {
    NavMeshAgent* agent = nullptr;
    std::size_t next = 0;
    void Update() override {
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            const auto& t = TheContent().targets;
            agent->SetDestination({t[next % t.size()].x, t[next % t.size()].y, 0});
            next += 7;
        }
    }
};

struct OurScene {
    std::vector<Mover*> movers;
    std::vector<Wanderer*> wanderers;
    Counter* counter = nullptr;
};

OurScene BuildOurs(long part = 0) {
    const Content& k = TheContent();
    OurScene s;
    GameObject& sink = GameObject::Create("Sink");
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& g = GameObject::Create("Trigger");
        g.transform().SetPosition({k.triggers[static_cast<std::size_t>(i)].x, k.triggers[static_cast<std::size_t>(i)].y, 0});
        auto& box = g.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        s.counter = &g.AddComponent<Counter>();
    }
    (void)sink;
    for (int i = 0; i < kBodies; ++i) {
        GameObject& g = GameObject::Create("Body");
        g.transform().SetPosition({k.bodyStart[static_cast<std::size_t>(i)].x, k.bodyStart[static_cast<std::size_t>(i)].y, 0});
        auto& rb = g.AddComponent<Rigidbody2D>();
        rb.SetFreezeRotation(true);
        g.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        auto& m = g.AddComponent<Mover>();
        m.rb = &rb;
        m.v = k.bodyVelocity[static_cast<std::size_t>(i)];
        s.movers.push_back(&m);
    }
    NavigationWorld::Get().Build(k.nav, {kAgentRadius, 0.1f, 64, 0});
    for (int i = 0; i < kAgents; ++i) {
        GameObject& g = GameObject::Create("Agent");
        g.transform().SetPosition({k.agentStart[static_cast<std::size_t>(i)].x, k.agentStart[static_cast<std::size_t>(i)].y, 0});
        auto& a = g.AddComponent<NavMeshAgent>();
        a.SetRadius(kAgentRadius);
        a.SetSpeed(AgentSpeed(part));
        a.SetAcceleration(AgentAcceleration(part));
        a.SetAvoidancePriority(40 + i % 20);
        auto& w = g.AddComponent<Wanderer>();
        w.agent = &a;
        w.next = static_cast<std::size_t>(i);
        s.wanderers.push_back(&w);
    }
    return s;
}

void BM_EngineFrame(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Engine eng;
    OurScene s = BuildOurs();
    eng.StepFrames(50, kStep);
    for (auto _ : state) eng.Step(kStep);
    state.counters["contacts"] = static_cast<double>(PhysicsWorld::Get().touchingPairCount());
}

void BM_Layer(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    Engine eng;
    const auto part = state.range(0);
    OurScene s = BuildOurs(part);
    eng.StepFrames(1, kStep);  // creation hooks
    PhysicsWorld& physics = PhysicsWorld::Get();
    NavigationWorld& nav = NavigationWorld::Get();
    auto frame = [&] {
        if (part == 0 || part == 1) {
            for (Mover* m : s.movers) m->FixedUpdate();
            physics.Simulate(kStep);
        }
        if (part != 1) {
            for (Wanderer* w : s.wanderers) w->Update();
            nav.Tick(kStep);
        }
    };
    for (int i = 0; i < 50; ++i) frame();
    long avoiding = 0, frames = 0;
    for (auto _ : state) {
        frame();
        if (part != 1) avoiding += AvoidingAgents(*nav.crowd());
        ++frames;
    }
    state.counters["contacts"] = static_cast<double>(physics.touchingPairCount());
    state.counters["avoiding"] = static_cast<double>(avoiding) / static_cast<double>(std::max(1L, frames));
}

// ---------------------------------------------------------------- Box2D and Detour alone

struct CountingListener : b2ContactListener {
    long contacts = 0;
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++contacts;
    }
    void EndContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++contacts;
    }
};

void BM_Raw(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    const Content& k = TheContent();
    Engine eng;  // only to build the same navigation mesh
    NavigationWorld& navWorld = NavigationWorld::Get();
    navWorld.Build(k.nav, {kAgentRadius, 0.1f, 64, 0});
    const dtNavMesh* mesh = navWorld.query()->getAttachedNavMesh();

    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    CountingListener listener;
    world.SetContactListener(&listener);
    for (Vector2 t : k.triggers) {
        b2BodyDef def;
        def.position = {t.x, t.y};
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        b->CreateFixture(&fd);
    }
    std::vector<b2Body*> bodies;
    std::vector<b2Vec2> velocity;
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {k.bodyStart[static_cast<std::size_t>(i)].x, k.bodyStart[static_cast<std::size_t>(i)].y};
        def.fixedRotation = true;
        def.allowSleep = false;
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0;
        b->CreateFixture(&fd);
        bodies.push_back(b);
        velocity.push_back({k.bodyVelocity[static_cast<std::size_t>(i)].x, k.bodyVelocity[static_cast<std::size_t>(i)].y});
    }

    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(64, kAgentRadius * 4, const_cast<dtNavMesh*>(mesh));
    // The layer's two avoidance settings: shared among equals, and giving way.
    enum Mode { kShare, kYield, kKeep };
    engine::NavigationWorld::SetAvoidanceParams(*crowd);
    auto params = [&](int mode) {
        dtCrowdAgentParams p{};
        p.radius = kAgentRadius;
        p.height = 2 * kAgentRadius;
        p.maxAcceleration = AgentAcceleration(state.range(0));
        p.maxSpeed = AgentSpeed(state.range(0));
        p.collisionQueryRange = kAgentRadius * 12;
        p.pathOptimizationRange = kAgentRadius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (mode != kKeep) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.separationWeight = mode == kYield ? 3.0f : 1.0f;
        p.obstacleAvoidanceType = mode == kYield ? engine::NavigationWorld::kYieldAvoidance
                                                 : engine::NavigationWorld::kShareAvoidance;
        return p;
    };
    std::vector<int> priority, mode;
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    dtQueryFilter filter;
    std::vector<int> agents;
    std::vector<std::size_t> next;
    std::vector<int> slotOf(64, -1);  // crowd index -> agent
    for (int i = 0; i < kAgents; ++i) {
        const dtCrowdAgentParams p = params(kShare);
        float pos[3] = {k.agentStart[static_cast<std::size_t>(i)].x, 0, k.agentStart[static_cast<std::size_t>(i)].y};
        agents.push_back(crowd->addAgent(pos, &p));
        slotOf[static_cast<std::size_t>(agents.back())] = i;
        next.push_back(static_cast<std::size_t>(i));
        priority.push_back(40 + i % 20);
        mode.push_back(kShare);
    }
    std::vector<bool> hasTarget(agents.size(), false), failed(agents.size(), false);
    std::vector<Vector2> goals(agents.size());
    const auto part = state.range(0);
    auto frame = [&] {
        const bool physicsPart = part == 0 || part == 1;
        for (std::size_t i = 0; physicsPart && i < bodies.size(); ++i) {
            b2Vec2 p = bodies[i]->GetPosition();
            Vector2 v = Bounce({p.x, p.y}, {velocity[i].x, velocity[i].y});
            velocity[i] = {v.x, v.y};
            bodies[i]->SetLinearVelocity(velocity[i]);
        }
        if (physicsPart) world.Step(kStep, 8, 3);
        if (part == 1) return;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // The same rule as the layer's remaining distance: to the end of the path, then on to the goal
            // asked for (a goal off the mesh is never reached); a goal with no way there stops the agent.
            const dtCrowdAgent* ag = crowd->getAgent(agents[i]);
            const float gap = std::hypot(ag->targetPos[0] - goals[i].x, ag->targetPos[2] - goals[i].y);
            bool arrived =
                ag->targetState == DT_CROWDAGENT_TARGET_VALID && dtVdist2D(ag->npos, ag->targetPos) + gap < 0.5f;
            if (!failed[i] && (!hasTarget[i] || arrived)) {
                const auto& t = k.targets;
                goals[i] = t[next[i] % t.size()];
                next[i] += 7;
                float gp[3] = {goals[i].x, 0, goals[i].y}, nearest[3];
                dtPolyRef ref = 0;
                query->findNearestPoly(gp, crowd->getQueryHalfExtents(), &filter, &ref, nearest);
                if (ref) {
                    crowd->requestMoveTarget(agents[i], ref, nearest);
                } else {
                    crowd->resetMoveTarget(agents[i]);
                    failed[i] = true;
                }
                hasTarget[i] = true;
            }
        }
        // Modes from the neighbours found in the last update, as the layer picks them.
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(agents[i]);
            int m = kKeep;
            for (int j = 0; j < ag->nneis; ++j) {
                const int other = slotOf[static_cast<std::size_t>(ag->neis[j].idx)];
                if (other < 0) continue;
                if (priority[static_cast<std::size_t>(other)] < priority[i]) {
                    m = kYield;
                    break;
                }
                if (priority[static_cast<std::size_t>(other)] == priority[i]) m = kShare;
            }
            if (m != mode[i]) {
                const dtCrowdAgentParams p = params(m);
                crowd->updateAgentParameters(agents[i], &p);
                mode[i] = m;
            }
        }
        crowd->update(kStep, nullptr);
    };
    for (int i = 0; i < 50; ++i) frame();
    long avoiding = 0, frames = 0;
    for (auto _ : state) {
        frame();
        if (part != 1) avoiding += AvoidingAgents(*crowd);
        ++frames;
    }
    state.counters["avoiding"] = static_cast<double>(avoiding) / static_cast<double>(std::max(1L, frames));
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching() && (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor());
    state.counters["contacts"] = touching;
}

}  // namespace

BENCHMARK(BM_Raw)->Arg(0)->Arg(1)->Arg(2)->Arg(kSlowAgents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layer)->Arg(0)->Arg(1)->Arg(2)->Arg(kSlowAgents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
