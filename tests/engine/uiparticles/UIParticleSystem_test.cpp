#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/uiparticles/UIParticleSystem.h"

using engine::UIParticleBurst;
using engine::UIParticleSystem;
using engine::Vector3;

namespace {

class UIParticleTest : public ::testing::Test {
protected:
    engine::Engine eng;
    std::vector<std::string> log;
    UIParticleSystem* ps = nullptr;

    void SetUp() override {
        auto& obj = engine::GameObject::Create("emitter");
        obj.transform().SetPosition({5, 7, 0});
        ps = &obj.AddComponent<UIParticleSystem>();
        ps->startLifetime = 1;
        ps->duration = 1;
        ps->SetBursts({{0, 3}, {0.5f, 2}});
        ps->onParticleSystemStarted.Add([this] { log.push_back("started"); });
        ps->onParticleSystemStopped.Add([this] { log.push_back("stopped"); });
        ps->onFirstParticleFinished.Add([this] { log.push_back("first"); });
        ps->onLastParticleFinished.Add([this] { log.push_back("last"); });
        ps->onAnyParticleFinished.Add([this] { log.push_back("any"); });
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& s : log) n += s == what;
        return n;
    }
};

}  // namespace

TEST_F(UIParticleTest, BurstListReplacesAndRemovesByIndex) {
    ps->SetBurst(1, {2, 10});
    ps->SetBurst(2, {1, 4});  // past the end: nothing
    ASSERT_EQ(ps->burstCount(), 2);
    EXPECT_EQ(ps->bursts()[1].count, 10);
    EXPECT_FLOAT_EQ(ps->bursts()[1].time, 2);
    EXPECT_THROW(ps->SetBurst(-1, {0, 1}), std::out_of_range);
    EXPECT_THROW(ps->RemoveBurst(2), std::out_of_range);
    EXPECT_THROW(ps->RemoveBurst(-1), std::out_of_range);
    EXPECT_EQ(ps->burstCount(), 2);
    ps->RemoveBurst(0);
    ASSERT_EQ(ps->burstCount(), 1);
    EXPECT_EQ(ps->bursts()[0].count, 10);  // moved up
}

TEST_F(UIParticleTest, PlayEmitsFromTheObjectAndRaisesFinishEvents) {
    ps->Play();
    EXPECT_EQ(log, std::vector<std::string>{"started"});
    eng.Step(0.1f);
    ASSERT_EQ(ps->particleCount(), 3u);
    for (const auto& p : ps->particles()) EXPECT_LT(Vector3::Distance(p.freePosition, {5, 7, 0}), 200 * 0.1f + 1e-3f);
    eng.StepFrames(5, 0.1f);  // 0.6 s: the second burst is out
    EXPECT_EQ(ps->particleCount(), 5u);
    eng.StepFrames(5, 0.1f);  // 1.1 s: the first three have finished, the emission is over
    EXPECT_EQ(Count("first"), 1);
    EXPECT_EQ(Count("any"), 3);
    EXPECT_EQ(Count("last"), 0);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    eng.StepFrames(6, 0.1f);
    EXPECT_EQ(Count("any"), 5);
    EXPECT_EQ(Count("first"), 1);
    EXPECT_EQ(Count("last"), 1);
    EXPECT_EQ(log.back(), "last");
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(UIParticleTest, StopLeavesParticlesInFlight) {
    ps->Play();
    eng.Step(0.1f);
    ps->Stop();
    EXPECT_EQ(Count("stopped"), 1);
    EXPECT_EQ(ps->particleCount(), 3u);
    eng.StepFrames(6, 0.1f);
    EXPECT_EQ(ps->particleCount(), 3u);  // no further burst
    eng.StepFrames(5, 0.1f);
    EXPECT_EQ(Count("any"), 3);
    EXPECT_EQ(Count("last"), 1);
}

TEST_F(UIParticleTest, AttractorDrawsParticlesOntoTheTarget) {
    auto& target = engine::GameObject::Create("target");
    target.transform().SetPosition({100, -50, 0});
    ps->SetAttractorTarget(&target.transform());
    ps->SetBursts({{0, 1}});
    ps->Play();
    eng.StepFrames(9, 0.1f);
    eng.Step(0.09f);
    ASSERT_EQ(ps->particleCount(), 1u);
    EXPECT_LT(Vector3::Distance(ps->particles()[0].position, {100, -50, 0}), 1.0f);
}

TEST_F(UIParticleTest, StartSizeUniformOrPerAxis) {
    ps->SetStartSize({1, 2, 3});
    EXPECT_TRUE(ps->startSize3D());
    ps->Play();
    eng.Step(0.1f);
    EXPECT_EQ(ps->particles()[0].size, Vector3(1, 2, 3));
    ps->SetStartSize(2);
    EXPECT_FALSE(ps->startSize3D());
    EXPECT_EQ(ps->startSize(), Vector3(2, 2, 2));
}
