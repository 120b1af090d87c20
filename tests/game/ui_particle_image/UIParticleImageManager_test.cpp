/*
 * Drives a particle image manager against a real emitter on the same object and checks that
 * commands reach the emitter and its events come back. Tests set bursts on the emitter, play
 * through the manager and step the engine in small frames until the particles, which live half a
 * second, are gone. Relayed events land in a log only after `Listen` is called, so a test can
 * leave out what happened before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/uiparticles/UIParticleSystem.h"
#include "packages/UIParticleImage/UIParticleImageManager.h"

using Quorvane::UIParticleImage::UIParticleImageManager;
using engine::UIParticleBurst;
using engine::Vector3;

namespace {

class UIParticleImageManagerTest : public ::testing::Test {
protected:
    engine::Engine eng;
    std::vector<std::string> log;
    // Both pointers refer to components of the object made in SetUp; the fixture never deletes
    // them.
    UIParticleImageManager* manager = nullptr;
    engine::UIParticleSystem* emitter = nullptr;

    void SetUp() override {
        // Holds the creation hooks back until SetUp returns, so they run with both components in
        // place and the lifetime set.
        engine::CreationBatch batch;
        auto& obj = engine::GameObject::Create("flight");
        emitter = &obj.AddComponent<engine::UIParticleSystem>();
        emitter->startLifetime = 0.5f;
        manager = &obj.AddComponent<UIParticleImageManager>();
    }
    void Listen() {
        manager->OnParticleSystemStarted.Add([this] { log.push_back("started"); });
        manager->OnParticleSystemStopped.Add([this] { log.push_back("stopped"); });
        manager->OnFirstParticleFinished.Add([this] { log.push_back("first"); });
        manager->OnLastParticleFinished.Add([this] { log.push_back("last"); });
        manager->OnAnyParticleFinished.Add([this] { log.push_back("any"); });
    }
};

}  // namespace

TEST_F(UIParticleImageManagerTest, RelaysTheEmittersFiveEvents) {
    EXPECT_EQ(&manager->Particles(), emitter);
    Listen();
    emitter->SetBursts({{0, 2}});
    manager->Play(false);
    eng.StepFrames(11, 0.1f);  // past the one-second emission
    // The first particle to end raises "first" and then "any", the second "any" and then "last".
    // Emission running out by itself raises no "stopped".
    EXPECT_EQ(log, (std::vector<std::string>{"started", "first", "any", "any", "last"}));
}

TEST_F(UIParticleImageManagerTest, PlayWithOrWithoutStoppingFirst) {
    emitter->SetBursts({{0, 1}});
    manager->Play(false);
    // Listening starts after the first play, so its "started" stays out of the log.
    Listen();
    manager->Play(false);  // already playing: goes on
    EXPECT_TRUE(log.empty());
    manager->Play(true);
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "started"}));
    EXPECT_TRUE(emitter->isEmitting());
}

TEST_F(UIParticleImageManagerTest, BurstSetters) {
    manager->SetMainBurst(5);  // empty list: nothing
    EXPECT_EQ(emitter->burstCount(), 0);

    emitter->SetBursts({{0, 1}, {1, 2}, {2, 3}});
    // Time comes first, then the count. The form with one argument sets only the count and puts
    // the time back to 0, as the call with 7 shows.
    manager->SetMainBurst(2, 10);
    EXPECT_FLOAT_EQ(emitter->bursts()[0].time, 2);
    EXPECT_EQ(emitter->bursts()[0].count, 10);
    EXPECT_EQ(emitter->bursts()[1].count, 2);
    manager->SetMainBurst(7);
    EXPECT_FLOAT_EQ(emitter->bursts()[0].time, 0);
    EXPECT_EQ(emitter->bursts()[0].count, 7);
    // With three bursts, index 3 is ignored here, while a negative index throws; RemoveBurst
    // throws for 3 as well.
    manager->SetAnyBurst(3, 1, 4);  // past the end: nothing
    manager->SetAnyBurst(2, 1, 4);
    EXPECT_FLOAT_EQ(emitter->bursts()[2].time, 1);
    EXPECT_EQ(emitter->bursts()[2].count, 4);
    EXPECT_EQ(emitter->burstCount(), 3);

    EXPECT_THROW(manager->SetAnyBurst(-1, 0, 1), std::out_of_range);
    EXPECT_THROW(manager->RemoveBurst(3), std::out_of_range);
    EXPECT_EQ(emitter->burstCount(), 3);
    manager->RemoveBurst(0);
    EXPECT_EQ(emitter->burstCount(), 2);
    // Removal shifts the rest down: the burst with count 2 was second and is now the main one.
    EXPECT_EQ(emitter->bursts()[0].count, 2);
}

TEST_F(UIParticleImageManagerTest, SizeTargetAndOrigin) {
    manager->SetSize(1, 2, 3);
    EXPECT_TRUE(emitter->startSize3D());
    // A single size also switches the separate axes off again and applies to all three.
    manager->SetSize(2);
    EXPECT_FALSE(emitter->startSize3D());
    EXPECT_EQ(emitter->startSize(), Vector3(2, 2, 2));

    auto& target = engine::GameObject::Create("target");
    manager->SetAttractorTarget(&target.transform());
    EXPECT_EQ(emitter->attractorTarget(), &target.transform());

    auto& child = engine::GameObject::Create("child", &manager->transform());
    child.transform().SetLocalPosition({1, 0, 0});
    manager->SetOriginPosition({10, 20, 0});
    EXPECT_EQ(manager->transform().position(), Vector3(10, 20, 0));
    // Moving the origin moves the manager's whole transform, so children keep their offset of 1.
    EXPECT_EQ(child.transform().position(), Vector3(11, 20, 0));

    emitter->SetBursts({{0, 1}});
    manager->Play(true);
    eng.Step(0.01f);
    // After a hundredth of a second the particle is still near its birthplace; one born around (0,
    // 0, 0) would be about 22 units away.
    EXPECT_LT(Vector3::Distance(emitter->particles()[0].freePosition, {10, 20, 0}), 3.0f);
}

TEST_F(UIParticleImageManagerTest, StopLeavesTheFlightToFinish) {
    // The burst at 0.3 is never emitted because the stop comes at 0.1; otherwise the log would
    // hold four "any".
    emitter->SetBursts({{0, 2}, {0.3f, 2}});
    Listen();
    manager->Play(false);
    eng.Step(0.1f);
    manager->Stop();
    EXPECT_EQ(emitter->particleCount(), 2u);
    eng.StepFrames(6, 0.1f);
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "stopped", "first", "any", "any", "last"}));
}

TEST_F(UIParticleImageManagerTest, DestroyedManagerLeavesNoHandlerOnTheEmitter) {
    Listen();
    // Destroys only the component; its object and the emitter live on, and `manager` must not be
    // used from here.
    engine::DestroyImmediate(manager);
    EXPECT_TRUE(emitter->onParticleSystemStarted.Empty());
    EXPECT_TRUE(emitter->onParticleSystemStopped.Empty());
    EXPECT_TRUE(emitter->onFirstParticleFinished.Empty());
    EXPECT_TRUE(emitter->onLastParticleFinished.Empty());
    EXPECT_TRUE(emitter->onAnyParticleFinished.Empty());
    emitter->SetBursts({{0, 1}});
    emitter->Play();  // a freed manager behind a handler would be touched here
    eng.StepFrames(11, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(emitter->particleCount(), 0u);
}
