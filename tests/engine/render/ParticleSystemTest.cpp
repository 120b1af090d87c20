/*
 * Counts live particles after fixed time steps to check when bursts fire, how particles are aimed
 * and how a system stops or removes its object. Most tests use MakeSystem, whose object is active
 * from the start, so the system plays without a Play call. The last test configures an inactive
 * object instead, to turn that off before it wakes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// The default lifetime of 10 s outlasts every case in the burst table, so there the live count
// equals the number emitted.
ParticleSystem& MakeSystem(std::vector<ParticleBurst> bursts, bool loop, float duration, float lifetime = 10) {
    GameObject& go = GameObject::Create("Fx");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main.loop = loop;
    ps.main.duration = duration;
    // Equal bounds leave no random spread, so all particles of a burst die together.
    ps.main.startLifetimeMin = ps.main.startLifetimeMax = lifetime;
    ps.emission.bursts = std::move(bursts);
    return ps;
}

TEST(ParticleSystem, BurstsEmitTheirCountsWhenTheirTimeIsReached) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        bool loop;
        float duration, frame;
        int frames;
        std::size_t expected;
    };
    // Each burst is a time and a count. With a 0.5 s loop, 11 frames of 0.1 s reach 1.1 s and pass
    // the bursts at 0, 0.5 and 1.0 s: 3 x 4 = 12. A single 1.2 s step must catch up on the same
    // three.
    const Case cases[] = {
        {"one burst at the start", {{0, 10}}, false, 1, 0.1f, 1, 10},
        {"second burst not reached yet", {{0, 5}, {0.5f, 7}}, false, 1, 0.1f, 3, 5},
        {"both bursts", {{0, 5}, {0.5f, 7}}, false, 1, 0.1f, 6, 12},
        {"bursts given out of order", {{0.5f, 7}, {0, 5}}, false, 1, 0.1f, 6, 12},
        {"a non-looping system bursts once", {{0, 4}}, false, 0.5f, 0.1f, 20, 4},
        {"looping repeats every cycle", {{0, 4}}, true, 0.5f, 0.1f, 11, 12},
        {"one long frame spans several cycles", {{0, 4}}, true, 0.5f, 1.2f, 1, 12},
        {"the cap holds", {{0, 800}}, false, 1, 0.1f, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine eng;
        ParticleSystem& ps = MakeSystem(c.bursts, c.loop, c.duration);
        // Engine frames are clamped to the maximum frame time; a longer step goes to the system itself.
        if (c.frame > Time::maximumDeltaTime())
            ps.Simulate(c.frame);
        else
            eng.StepFrames(c.frames, c.frame);
        EXPECT_EQ(ps.particleCount(), c.expected);
    }
}

TEST(ParticleSystem, StopEndsEmissionAndParticlesDieAtTheirLifetime) {
    Engine eng;
    ParticleSystem& ps = MakeSystem({{0, 6}}, true, 0.5f, 0.3f);
    eng.Step(0.1f);
    EXPECT_EQ(ps.particleCount(), 6u);
    ps.Stop();
    eng.StepFrames(3, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());
    // Play starts again from time zero, so the burst at 0 fires a second time.
    ps.Play();
    eng.Step(0.1f);
    EXPECT_EQ(ps.particleCount(), 6u);
    // Passing true clears the living particles at once, with no step in between.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, ShapeRotationTurnsTheEmissionFromUpTowardRight) {
    Engine eng;
    ParticleSystem& ps = MakeSystem({{0, 20}}, false, 1);
    // A zero arc gives all particles one direction, so a single expected velocity fits all 20.
    ps.shape.arc = 0;
    ps.shape.rotation = {0, 90, 0};
    eng.Step(0.01f);
    ASSERT_EQ(ps.particleCount(), 20u);
    for (const auto& p : ps.particles()) {
        // Comparing with the minimum alone relies on the default start speed having no spread.
        EXPECT_NEAR(p.velocity.x, ps.main.startSpeedMin, 1e-4f);
        EXPECT_NEAR(p.velocity.y, 0, 1e-4f);
    }
}

TEST(ParticleSystem, DestroyStopActionRemovesTheObjectOnceEverythingHasDied) {
    Engine eng;
    ParticleSystem& ps = MakeSystem({{0, 3}}, false, 0.2f, 0.25f);
    ps.main.stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once the object is destroyed; ps must not be used after that point.
    Ref<GameObject> obj = &ps.gameObject();
    // At 0.2 s the emission is over but particles living 0.25 s remain, so the object must still
    // exist. Three more frames reach 0.5 s.
    eng.StepFrames(2, 0.1f);
    EXPECT_TRUE(obj);
    eng.StepFrames(3, 0.1f);
    EXPECT_FALSE(obj);
}

TEST(ParticleSystem, NotPlayingOnAwakeWaitsForPlay) {
    Engine eng;
    GameObject& go = GameObject::Create("Fx");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.stopAction = ParticleStopAction::Destroy;
    ps.emission.bursts = {{0, 2}};
    go.SetActive(true);
    eng.StepFrames(5, 0.1f);
    // A system that has never played also has no particles, and that must not trigger its Destroy
    // action.
    EXPECT_FALSE(go.destroyed());
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.Play();
    eng.Step(0.1f);
    EXPECT_EQ(ps.particleCount(), 2u);
}

}  // namespace
