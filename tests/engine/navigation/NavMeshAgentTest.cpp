/*
 * Checks mesh building, path following, braking, partial paths and avoidance by stepping an Engine
 * and reading agents back through their transforms. The usual order is to create the Engine,
 * describe rectangles or outlines in a NavMeshSource, build the NavigationWorld from it, then make
 * agents and set destinations; a few cases make the agent before the mesh on purpose. A path is
 * pending after SetDestination until later frames work it out, so the arrival helpers ask about
 * that before they trust the remaining distance. Movement is in x and y, and z stays with the
 * transform. Rectangles are given as centre and full size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LogCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Used both to shrink the mesh and as MakeAgent's body size, so an agent standing on the mesh's
// edge just touches the wall.
constexpr float kRadius = 0.15f;

// Acceleration 20 brings the default speed of 2 up in 0.1 s, so it hardly matters unless a test
// lowers it. The z of 3 lets a test see that moving leaves z alone.
NavMeshAgent& MakeAgent(const char* name, Vector2 at, float speed = 2.0f) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({at.x, at.y, 3});
    auto& agent = go.AddComponent<NavMeshAgent>();
    agent.SetRadius(kRadius);
    agent.SetSpeed(speed);
    agent.SetAcceleration(20);
    return agent;
}

Vector2 Pos(const Component& c) { return Vector2(c.transform().position()); }

// Ask only after a destination has been set: an agent without one has remaining distance 0 and
// nothing pending, and would read as arrived.
bool Arrived(const NavMeshAgent& a, float within = 0.05f) { return !a.pathPending() && a.remainingDistance() < within; }

TEST(NavMeshBuild, MeshKeepsTheAgentRadiusFromEdgesAndObstaclesAndRejectsEmptyInput) {
    testing_support::ExpectLogError("nothing walkable is left");
    Engine eng;
    NavigationWorld& nav = NavigationWorld::Get();
    NavMeshSource src;
    // The ground spans x -5 to 5 and y -3 to 3, the obstacle -1 to 1 both ways. Shrunk by the
    // radius of 0.15, the mesh ends at x = 4.85 and starts again 1.15 from the obstacle's centre.
    src.AddWalkableRectangle({0, 0}, {10, 6}).AddObstacleRectangle({0, 0}, {2, 2});
    ASSERT_TRUE(nav.Build(src, {kRadius, 0.05f}));
    struct Probe {
        Vector2 at;
        bool onMesh;  // within a small distance
    };
    for (Probe p : {Probe{{-3, 0}, true}, Probe{{0, 0}, false}, Probe{{4.99f, 0}, false}, Probe{{4.7f, 2.7f}, true},
                    Probe{{1.05f, 0}, false}, Probe{{1.3f, 0}, true}, Probe{{20, 0}, false}}) {
        Vector3 hit;
        // With a search distance of only 0.02 this asks whether the point itself is on the mesh.
        // The probes lie on both sides of the limits: 4.7 is on and 4.99 off, 1.3 is on and 1.05
        // off.
        EXPECT_EQ(nav.SamplePosition({p.at.x, p.at.y, 0}, 0.02f, hit), p.onMesh) << p.at;
    }
    // Snapped points stay a radius (within a cell) away from the outline and the obstacle.
    Vector3 hit;
    ASSERT_TRUE(nav.SamplePosition({5, 0, 0}, 1.0f, hit));
    // The slack of 0.06 is a little over one 0.05 cell, as the mesh's edge is only as exact as its
    // cells.
    EXPECT_LE(hit.x, 5 - kRadius + 0.06f);
    ASSERT_TRUE(nav.SamplePosition({1.0f, 0.2f, 0}, 1.0f, hit));
    EXPECT_GE(hit.x, 1 + kRadius - 0.06f);

    // A concave walkable outline given clockwise: its notch stays off the mesh, and the path bends round it.
    NavMeshSource l;
    // Two arms, each 1 wide and 4 long, meet at the origin; the notch is everything beyond 1 in
    // both x and y.
    l.AddWalkable({{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}});
    ASSERT_TRUE(nav.Build(l, {kRadius, 0.05f}));
    EXPECT_TRUE(nav.SamplePosition({0.5f, 3.5f, 0}, 0.02f, hit));
    EXPECT_TRUE(nav.SamplePosition({3.5f, 0.5f, 0}, 0.02f, hit));
    // The nearest mesh is at 0.85 on either arm, 1.65 away and well outside the search distance of
    // 0.5.
    EXPECT_FALSE(nav.SamplePosition({2.5f, 2.5f, 0}, 0.5f, hit));
    float bent = nav.PathLength({0.5f, 3.5f, 0}, {3.5f, 0.5f, 0});
    // The straight line is about 4.24, so the path must exceed 4.74. Bending tightly round the
    // inner corner at (0.85, 0.85) gives about 5.35, and the middle lines give 3 + 3 = 6.
    EXPECT_GT(bent, Vector2::Distance({0.5f, 3.5f}, {3.5f, 0.5f}) + 0.5f);
    EXPECT_LT(bent, 6.0f + 0.01f) << "no longer than along the arms' middle lines";

    NavMeshSource empty;
    empty.AddWalkableRectangle({0, 0}, {0.2f, 0.2f});  // narrower than the agent
    EXPECT_FALSE(nav.Build(empty, {kRadius, 0.05f}));
    // The failed build also drops the mesh that was there before, so the L is not left in use.
    EXPECT_FALSE(nav.isBuilt());
}

TEST(NavMeshAgentMove, AgentWalksAroundAnObstacleToItsTargetAndWritesItsTransform) {
    Engine eng;
    NavMeshSource src;
    // The obstacle fills x -1 to 1 and y -2 to 2, which blocks the direct line and leaves a way
    // past above and below.
    src.AddWalkableRectangle({0, 0}, {10, 6}).AddObstacleRectangle({0, 0}, {2, 4});
    ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
    NavMeshAgent& agent = MakeAgent("Buyer", {-4, 0});
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    bool enteredObstacle = false;
    float walked = 0;
    Vector2 last = Pos(agent);
    // The condition does the measuring as well: each time it is asked it adds the distance moved
    // since the last time and checks the position against the obstacle's bare outline.
    bool done = eng.StepUntil(
        [&] {
            Vector2 p = Pos(agent);
            enteredObstacle = enteredObstacle || (std::fabs(p.x) < 1 && std::fabs(p.y) < 2);
            walked += Vector2::Distance(p, last);
            last = p;
            return Arrived(agent);
        },
        600, kFrame);
    ASSERT_TRUE(done);
    EXPECT_FALSE(enteredObstacle);
    EXPECT_NEAR(Pos(agent).x, 4, 0.06f);
    EXPECT_NEAR(Pos(agent).y, 0, 0.06f);
    EXPECT_FLOAT_EQ(agent.transform().position().z, 3) << "z is the transform's own";
    // The direct way is 8. Past the shrunk corners at (-1.15, 2.15) and (1.15, 2.15) it is about
    // 3.57 + 2.3 + 3.57 = 9.44.
    EXPECT_GT(walked, 8 + 1.0f) << "went around, not through";
}

TEST(NavMeshAgentMove, RemainingDistanceIsTheWholePathNotTheFirstCorners) {
    Engine eng;
    NavigationWorld& nav = NavigationWorld::Get();
    // A serpentine: three walls with gaps at alternating ends make a path of six corners.
    NavMeshSource src;
    // The ground spans y -2 to 2. The outer walls leave their gap at the top, from y = 1, and the
    // middle one at the bottom, up to y = -1, so each wall adds two corners.
    src.AddWalkableRectangle({0, 0}, {12, 4})
        .AddObstacleRectangle({-3, -0.5f}, {0.4f, 3})
        .AddObstacleRectangle({0, 0.5f}, {0.4f, 3})
        .AddObstacleRectangle({3, -0.5f}, {0.4f, 3});
    ASSERT_TRUE(nav.Build(src, {kRadius, 0.05f}));
    NavMeshAgent& agent = MakeAgent("Buyer", {-5, 0}, 3.0f);
    agent.SetDestination({5, 0, 0});
    EXPECT_EQ(agent.remainingDistance(), Mathf::Infinity) << "unknown while pending";
    ASSERT_TRUE(eng.StepUntil([&] { return !agent.pathPending(); }, 10, kFrame));
    // Measured from where the agent is now, as it may already have moved in the frame that
    // delivered the path.
    float expected = nav.PathLength({Pos(agent).x, Pos(agent).y, 0}, {5, 0, 0});
    float straight = Vector2::Distance(Pos(agent), {5, 0});
    float initial = agent.remainingDistance();
    // With six corners, a sum over the crowd's first four corners would fall short of the full path.
    EXPECT_NEAR(initial, expected, expected * 0.02f);
    EXPECT_GT(initial, straight * 1.2f) << "the detours up and down count";

    float walked = 0;
    Vector2 last = Pos(agent);
    float previous = initial;
    bool shrinking = true;
    float worst = 0;  // off the path left, as measured afresh, while the agent rounds each corner
    ASSERT_TRUE(eng.StepUntil(
        [&] {
            walked += Vector2::Distance(Pos(agent), last);
            last = Pos(agent);
            float now = agent.remainingDistance();
            // The distance may grow by up to 0.02 between two readings, which leaves room for
            // small shifts while the agent steers.
            shrinking = shrinking && now <= previous + 0.02f;
            previous = now;
            // `last` already holds this frame's position, so both lengths start from the same
            // point.
            worst = std::max(worst, std::fabs(now - nav.PathLength({last.x, last.y, 0}, {5, 0, 0})));
            return Arrived(agent);
        },
        1200, kFrame));
    EXPECT_TRUE(shrinking);
    EXPECT_LT(worst, 0.01f);
    // The ground covered need not match exactly: the agent does not follow the corners to the
    // letter, and it counts as arrived 0.05 short.
    EXPECT_NEAR(walked, initial, initial * 0.08f);
}

TEST(NavMeshAgentMove, PendingStoppedAndUnreachableStates) {
    Engine eng;
    NavMeshSource src;
    src.AddWalkableRectangle({0, 0}, {10, 2});
    NavMeshAgent& early = MakeAgent("Early", {-4, 0});
    EXPECT_EQ(early.remainingDistance(), 0) << "no destination yet";
    EXPECT_FALSE(early.pathPending());
    // True here means accepted, not that a path exists; the request stays pending through any
    // number of frames until a mesh is built.
    EXPECT_TRUE(early.SetDestination({4, 0, 0}));  // before the mesh exists: waits for it
    EXPECT_TRUE(early.pathPending());
    eng.StepFrames(3, kFrame);
    EXPECT_TRUE(early.pathPending());
    ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
    eng.StepFrames(2, kFrame);
    EXPECT_FALSE(early.pathPending());
    EXPECT_TRUE(early.hasPath());
    EXPECT_GT(early.velocity().x, 0);

    // Stopped: it halts and stays with its path; resumed, it walks on to the end.
    early.Stop();
    // The first 30 frames are for coming to a halt. Only the next 30 are measured, so drift while
    // stopped would show.
    eng.StepFrames(30, kFrame);
    Vector2 held = Pos(early);
    eng.StepFrames(30, kFrame);
    EXPECT_NEAR(Vector2::Distance(Pos(early), held), 0, 1e-3f);
    EXPECT_NEAR(early.velocity().magnitude(), 0, 1e-3f);
    EXPECT_TRUE(early.isStopped());
    early.Resume();
    EXPECT_TRUE(eng.StepUntil([&] { return Arrived(early); }, 600, kFrame));

    // Off the mesh: refused, nothing pending, distance unknown.
    EXPECT_FALSE(early.SetDestination({0, 30, 0}));
    EXPECT_FALSE(early.pathPending());
    // Infinity replaces the small distance left from the earlier arrival at (4, 0), so a caller
    // that looks only at the distance does not take a refusal for an arrival.
    EXPECT_EQ(early.remainingDistance(), Mathf::Infinity);

    // A transform moved by code takes the agent along (a warp), destination kept.
    early.SetDestination({-4, 0, 0});
    eng.StepFrames(2, kFrame);
    early.transform().SetPosition({-3.5f, 0, 0});
    eng.StepFrames(1, kFrame);
    // The agent was still near x = 4. Had it kept its own position and written that back over the
    // transform, x would be there and not near -3.5.
    EXPECT_LT(Pos(early).x, -3.4f);
    // 120 frames at speed 2 cover at most 4 units: enough for the half unit left after the warp,
    // too few for the 8 or so without it.
    EXPECT_TRUE(eng.StepUntil([&] { return Arrived(early); }, 120, kFrame));
}

// Speeds, accelerations and frame times a buyer may draw: every pair must come to rest at the point.
struct Drive {
    float speed, acceleration, frame;
};
// Gives 2 * 4 * 4 = 32 drives. The distance needed to brake is speed squared over twice the
// acceleration: 0.05 for speed 1 at 10, but 8 for speed 4 at 1, nearly the whole 9 units of the
// straight run.
std::vector<Drive> DriveTable() {
    std::vector<Drive> table;
    for (float frame : {1.0f / 60, 1.0f / 30})
        for (float speed : {1.0f, 2.0f, 3.5f, 4.0f})
            for (float acceleration : {1.0f, 2.5f, 8.0f, 10.0f}) table.push_back({speed, acceleration, frame});
    return table;
}

constexpr float kArrival = 0.25f;  // a buyer's arrival radius
// Uses the wider radius of 0.25, so it can turn true while the agent is still moving.
bool BuyerArrived(const NavMeshAgent& a) { return !a.pathPending() && a.remainingDistance() < kArrival; }

TEST(NavMeshAgentArrival, AgentBrakesBeforeItsDestinationAndComesToRestInsideTheArrivalRadius) {
    struct Layout {
        const char* what;
        float radius;
        bool obstacle;
        Vector2 goal;
    };
    // Straight on, and just round the corner of an obstacle, where the turn needs part of the acceleration.
    for (Layout l : {Layout{"straight", kRadius, false, {4, 0}}, Layout{"round a corner", 0.5f, true, {4, 1.5f}}}) {
        for (Drive d : DriveTable()) {
            SCOPED_TRACE(testing::Message() << l.what << ": speed " << d.speed << ", acceleration " << d.acceleration
                                            << ", frame " << d.frame);
            Engine eng;
            NavMeshSource src;
            src.AddWalkableRectangle({0, 0}, {12, 6});
            // Fills x 2 to 3 and y -2 to 1. With radius 0.5 the mesh's corner is at (3.5, 1.5), so
            // the goal at (4, 1.5) leaves just half a unit after the turn.
            if (l.obstacle) src.AddObstacleRectangle({2.5f, -0.5f}, {1, 3});
            ASSERT_TRUE(NavigationWorld::Get().Build(src, {l.radius, 0.05f}));
            NavMeshAgent& agent = MakeAgent("Walker", {-5, 0}, d.speed);
            // Replaces the radius set by MakeAgent, to match the one this mesh was built with.
            agent.SetRadius(l.radius);
            agent.SetAcceleration(d.acceleration);
            const Vector2 goal = l.goal;
            agent.SetDestination({goal.x, goal.y, 0});
            // -1 means not yet inside the radius. The speed on entry is later held to v = sqrt(2 *
            // a * s), with one frame's travel added to s. At speed 2, acceleration 2.5 and 60
            // frames a second that is sqrt(5 * 0.283), about 1.19.
            float entrySpeed = -1, worstAfterEntry = 0;
            // Runs all its frames without stopping at arrival, so an agent that drifts out again
            // later is caught as well.
            for (int frame = 0; frame < 1200; ++frame) {
                eng.Step(d.frame);
                if (entrySpeed < 0 && BuyerArrived(agent)) entrySpeed = agent.velocity().magnitude();
                if (entrySpeed >= 0) worstAfterEntry = std::max(worstAfterEntry, Vector2::Distance(Pos(agent), goal));
            }
            ASSERT_GE(entrySpeed, 0) << "never arrived";
            // Slow enough to stop at the point braking at its acceleration (read up to one frame's step inside).
            EXPECT_LE(entrySpeed, std::sqrt(2 * d.acceleration * (kArrival + d.speed * d.frame)));
            EXPECT_LT(worstAfterEntry, kArrival) << "overshot and left the arrival radius";
            EXPECT_LT(Vector2::Distance(Pos(agent), goal), 0.05f);
            EXPECT_LT(agent.velocity().magnitude(), 1e-3f) << "came to rest";
        }
    }
}

TEST(NavMeshAgentArrival, BuyerThatStopsOnArrivalAndAsksAgainEveryFrameStaysArrived) {
    for (Drive d : DriveTable()) {
        SCOPED_TRACE(testing::Message() << "speed " << d.speed << ", acceleration " << d.acceleration << ", frame "
                                        << d.frame);
        Engine eng;
        NavMeshSource src;
        src.AddWalkableRectangle({0, 0}, {12, 2});
        ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
        NavMeshAgent& agent = MakeAgent("Buyer", {-5, 0}, d.speed);
        agent.SetAcceleration(d.acceleration);
        const Vector3 goal{4, 0, 0};
        agent.SetDestination(goal);
        int firstArrival = -1, lost = 0;
        float worst = 0;
        // Goes on for 120 frames after the first arrival, the time in which it could be lost
        // again.
        for (int frame = 0; frame < 1200 && (firstArrival < 0 || frame < firstArrival + 120); ++frame) {
            // The buyer's own step: stop and ask for the same point again while there, walk on otherwise.
            if (BuyerArrived(agent)) {
                if (firstArrival < 0) firstArrival = frame;
                // Stop outlasts the SetDestination that follows, so asking again does not set the
                // agent moving. The new request does make the path pending, and the single Step
                // before the next check has to settle it, or that frame would count as lost.
                agent.Stop();
                agent.SetDestination(goal);
            } else {
                if (firstArrival >= 0) ++lost;
                // Also runs on every frame before the first arrival, where the agent was never
                // stopped and there is nothing to undo.
                agent.Resume();
            }
            eng.Step(d.frame);
            if (firstArrival >= 0) worst = std::max(worst, Vector2::Distance(Pos(agent), Vector2(goal)));
        }
        ASSERT_GE(firstArrival, 0) << "never arrived";
        EXPECT_EQ(lost, 0) << "frames on which the arrival was lost again";
        EXPECT_LT(worst, kArrival);
        EXPECT_TRUE(agent.isStopped());
    }
}

TEST(NavMeshAgentArrival, StopHaltsAtOnceAlsoAtLowAcceleration) {
    // Braking at its acceleration, the second drive would need 4 * 4 / 2 = 8 units to stop. The
    // bound checked after Stop is one frame's travel, 4 / 30 or about 0.13.
    for (Drive d : {Drive{2, 1, 1.0f / 60}, Drive{4, 1, 1.0f / 30}, Drive{3.5f, 8, 1.0f / 60}}) {
        SCOPED_TRACE(testing::Message() << "speed " << d.speed << ", acceleration " << d.acceleration);
        Engine eng;
        NavMeshSource src;
        // Long enough for the slowest pick-up: at acceleration 1 the agent needs over 7 units to
        // get near speed 4, and as much again is kept for braking before the end.
        src.AddWalkableRectangle({0, 0}, {30, 2});
        ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
        NavMeshAgent& agent = MakeAgent("Walker", {-14, 0}, d.speed);
        agent.SetAcceleration(d.acceleration);
        agent.SetDestination({14, 0, 0});
        ASSERT_TRUE(eng.StepUntil([&] { return agent.velocity().magnitude() > 0.95f * d.speed; }, 600, d.frame));
        agent.Stop();
        // Taken before any further frame runs, so all movement after Stop counts.
        Vector2 at = Pos(agent);
        eng.StepFrames(60, d.frame);
        EXPECT_LE(Vector2::Distance(Pos(agent), at), d.speed * d.frame) << "slid on after Stop";
        EXPECT_NEAR(agent.velocity().magnitude(), 0, 1e-4f);
        EXPECT_TRUE(agent.hasPath()) << "keeps its path";
    }
}

// A destination off the mesh is reached at the mesh point nearest it, however far beyond the arrival
// radius it lies; one on a part of the mesh that cannot be reached is only got near to, never arrived at.
TEST(NavMeshAgentPath, UnreachableDestinationIsPartialAndNeverReadsAsArrival) {
    struct Case {
        const char* what;
        Vector2 target;
        NavMeshPathStatus status;
        Vector2 restsAt;    // as near as the mesh lets it get
        // Differs from restsAt only for partial paths, where the agent stops at the end of its own
        // island.
        Vector2 meshPoint;  // the destination's point on the mesh
    };
    // Two islands with no way between them; the shrunk mesh ends at x = -1.15 and at y = 0.85.
    for (Case c :
         {Case{"on its island", {-2, 0.5f}, NavMeshPathStatus::PathComplete, {-2, 0.5f}, {-2, 0.5f}},
          Case{"on the other island", {3, 0}, NavMeshPathStatus::PathPartial, {-1.15f, 0}, {3, 0}},
          Case{"off the mesh's edge by 0.75", {-2, 1.6f}, NavMeshPathStatus::PathComplete, {-2, 0.85f}, {-2, 0.85f}},
          Case{"off the mesh beyond the other island's end", {5.9f, 0}, NavMeshPathStatus::PathPartial, {-1.15f, 0},
               {4.85f, 0}}}) {
        SCOPED_TRACE(c.what);
        Engine eng;
        NavMeshSource src;
        // The islands span x -5 to -1 and 1 to 5. Shrunk, they end at -1.15 and begin at 1.15,
        // which leaves a gap of 2.3 that no path crosses.
        src.AddWalkableRectangle({-3, 0}, {4, 2}).AddWalkableRectangle({3, 0}, {4, 2});
        ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
        NavMeshAgent& agent = MakeAgent("Buyer", {-4.5f, 0}, 3.0f);
        agent.SetAcceleration(8);
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid) << "no destination yet";
        ASSERT_TRUE(agent.SetDestination({c.target.x, c.target.y, 0}));
        EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid) << "pending";
        bool arrived = false, shortRead = false;
        for (int frame = 0; frame < 300; ++frame) {
            eng.Step(kFrame);
            if (agent.pathPending()) continue;
            // Checked on every frame once the path is known, so a status that changes on the way
            // or at rest is caught.
            EXPECT_EQ(agent.pathStatus(), c.status) << "frame " << frame;
            arrived = arrived || BuyerArrived(agent);
            // On a partial path the distance has to include the part that cannot be walked. At
            // rest at (-1.15, 0) with the mesh point at (3, 0) it must read about 4.15; counting
            // only to the path's end would give 0 and look like an arrival.
            shortRead = shortRead || agent.remainingDistance() < Vector2::Distance(Pos(agent), c.meshPoint) - 0.06f;
        }
        EXPECT_EQ(arrived, c.status == NavMeshPathStatus::PathComplete);
        EXPECT_FALSE(shortRead) << "remaining distance fell short of the straight line to the mesh point";
        EXPECT_LT(Vector2::Distance(Pos(agent), c.restsAt), 0.06f) << Pos(agent);
        if (c.status == NavMeshPathStatus::PathComplete) {
            // Counted to the mesh point and not to the point asked for, which in the third case
            // lies 0.75 further out.
            EXPECT_LT(agent.remainingDistance(), 0.06f);
        }
    }

    // Too far from any mesh: refused, no path.
    Engine eng;
    NavMeshSource src;
    src.AddWalkableRectangle({0, 0}, {4, 2});
    ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
    NavMeshAgent& agent = MakeAgent("Buyer", {0, 0});
    // The targets accepted above were at most 1.05 off the mesh; this one is about 29 away.
    EXPECT_FALSE(agent.SetDestination({0, 30, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathInvalid);
}

// An arrival of -1 means that the agent never got there; otherwise it is the frame number. minGap
// starts huge so that the first frame's distance replaces it.
struct CorridorRun {
    float maxSideA = 0, maxSideB = 0, minGap = 1e9f;
    int arrivalA = -1, arrivalB = -1;
};

// Two agents meet head-on in a corridor with room for both only if someone steps aside.
CorridorRun RunCorridor(int priorityA, int priorityB) {
    Engine eng;
    NavMeshSource src;
    // The corridor is 1 wide, so centres can move 0.35 to either side of the middle. Bodies 0.3
    // across fit past each other, but not if both stay on the middle line.
    src.AddWalkableRectangle({0, 0}, {8, 1.0f});
    // An EXPECT because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
    NavMeshAgent& a = MakeAgent("A", {-3.5f, 0}, 1.5f);
    NavMeshAgent& b = MakeAgent("B", {3.5f, 0}, 1.5f);
    a.SetAvoidancePriority(priorityA);
    b.SetAvoidancePriority(priorityB);
    a.SetDestination({3.5f, 0, 0});
    b.SetDestination({-3.5f, 0, 0});
    CorridorRun run;
    // Ends once both have arrived or after 900 frames, which is 15 s for a way of 7 units at speed
    // 1.5.
    for (int frame = 0; frame < 900 && (run.arrivalA < 0 || run.arrivalB < 0); ++frame) {
        eng.Step(kFrame);
        run.maxSideA = std::max(run.maxSideA, std::fabs(Pos(a).y));
        run.maxSideB = std::max(run.maxSideB, std::fabs(Pos(b).y));
        run.minGap = std::min(run.minGap, Vector2::Distance(Pos(a), Pos(b)));
        if (run.arrivalA < 0 && Arrived(a, 0.1f)) run.arrivalA = frame;
        if (run.arrivalB < 0 && Arrived(b, 0.1f)) run.arrivalB = frame;
    }
    return run;
}

TEST(NavMeshAgentAvoidance, InANarrowCorridorTheLowerPriorityValueKeepsItsWayAndTheOtherYields) {
    struct Case {
        int a, b;
    };
    // Run both ways round, so the outcome has to follow the priority values and not the order of
    // creation or the side started from.
    for (Case c : {Case{48, 50}, Case{50, 48}}) {
        CorridorRun run = RunCorridor(c.a, c.b);
        ASSERT_GE(run.arrivalA, 0) << c.a << " vs " << c.b;
        ASSERT_GE(run.arrivalB, 0) << c.a << " vs " << c.b;
        bool aLeads = c.a < c.b;
        float keeper = aLeads ? run.maxSideA : run.maxSideB;
        float yielder = aLeads ? run.maxSideB : run.maxSideA;
        // The keeper may sway a little, but by less than half of what the other one gives way.
        EXPECT_LT(keeper, 0.5f * yielder) << c.a << " vs " << c.b << ": keeper " << keeper << ", yielder " << yielder;
        EXPECT_LE(aLeads ? run.arrivalA : run.arrivalB, aLeads ? run.arrivalB : run.arrivalA);
        // The gap is between centres. Bodies just touch at 0.3, and the bound is 1.5 * 0.15 =
        // 0.225, so a slight squeeze in passing is allowed.
        EXPECT_GT(run.minGap, 1.5f * kRadius) << "they passed without running into each other";
    }
    // Equal priorities share the avoidance: both step aside.
    CorridorRun even = RunCorridor(50, 50);
    ASSERT_GE(even.arrivalA, 0);
    ASSERT_GE(even.arrivalB, 0);
    EXPECT_GT(even.minGap, 1.5f * kRadius);
}

}  // namespace

TEST(NavMeshAgentMove, SetVelocityOverridesTheCurrentVelocityAndTheCrowdSteersOnFromIt) {
    Engine eng;
    NavMeshSource src;
    src.AddWalkableRectangle({0, 0}, {10, 6});
    NavMeshAgent& offMesh = MakeAgent("Early", {0, 0});
    offMesh.SetVelocity({1, 0, 0});
    EXPECT_EQ(offMesh.velocity(), Vector3{}) << "no mesh yet: nothing to override";

    ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
    NavMeshAgent& agent = MakeAgent("Idle", {-2, 0});
    agent.SetAcceleration(6);
    agent.SetVelocity({1.5f, -0.25f, 7});
    // Read before any frame has run, so the value is the one just set and the crowd has not yet
    // changed it.
    EXPECT_EQ(agent.velocity(), (Vector3{1.5f, -0.25f, 0})) << "read back exactly, z dropped";

    // Without a destination the crowd brakes from the given velocity at the agent's acceleration.
    eng.Step(0.1f);
    // One step of 0.1 s at acceleration 6 takes off up to 0.6, which leaves about 0.9. The bounds
    // rule out both a dead stop and a velocity that was simply kept.
    EXPECT_GT(agent.velocity().x, 0.5f);
    EXPECT_LT(agent.velocity().x, 1.5f);
    EXPECT_GT(Pos(agent).x, -2.0f) << "it moved along the given velocity";
}
