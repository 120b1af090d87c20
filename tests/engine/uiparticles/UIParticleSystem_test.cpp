/*
 * Drives a UI particle emitter in small engine steps and checks its burst list, particle life
 * cycle, finish events, attractor, sizes and drawing. The fixture sets up one emitter with two
 * bursts and a listener per event, each appending a word to a shared log. Tests call Play and then
 * step the engine, so the particle times mentioned below are sums of the steps taken. The drawing
 * test hands a recording context to the registered drawers itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"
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
        // Each burst is {time, count}: three particles at 0 s and two at 0.5 s. With a lifetime
        // and a duration of 1 s, the first group ends at about 1 s and the second at about 1.5 s,
        // after emission is over; the step counts in the tests follow from this.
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
    // The two calls treat a bad index differently: SetBurst ignores one past the end and throws
    // for a negative one, RemoveBurst throws for both. The count staying at 2 shows that the
    // failed calls changed nothing.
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
    // Play raises the started event itself, before any step.
    EXPECT_EQ(log, std::vector<std::string>{"started"});
    eng.Step(0.1f);
    ASSERT_EQ(ps->particleCount(), 3u);
    // After 0.1 s a particle must be within 20 units (200 * 0.1) of the emitter, with 1e-3 added
    // for rounding.
    for (const auto& p : ps->particles()) EXPECT_LT(Vector3::Distance(p.freePosition, {5, 7, 0}), 200 * 0.1f + 1e-3f);
    eng.StepFrames(5, 0.1f);  // 0.6 s: the second burst is out
    EXPECT_EQ(ps->particleCount(), 5u);
    eng.StepFrames(5, 0.1f);  // 1.1 s: the first three have finished, the emission is over
    EXPECT_EQ(Count("first"), 1);
    EXPECT_EQ(Count("any"), 3);
    EXPECT_EQ(Count("last"), 0);
    // Emission ends with the duration while the two particles of the second burst are alive, so
    // the system no longer emits but still counts as playing until they are gone.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Six more steps reach 1.7 s, past the end of the second burst. The first-finished event stays
    // at one for the whole run, and the last-finished event closes the log.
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
    // Stopped at 0.1 s, ahead of the burst at 0.5 s. The stopped event is raised inside Stop,
    // without a further step.
    ps->Stop();
    EXPECT_EQ(Count("stopped"), 1);
    EXPECT_EQ(ps->particleCount(), 3u);
    // Now at 0.7 s: five particles here would mean that the second burst still fired.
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
    // Nine steps of 0.1 and one of 0.09 bring the clock to 0.99 s, just inside the lifetime of 1
    // s. The particle has about 111 units to cover from (5, 7) to (100, -50) and is read as late
    // as possible; a full tenth step could remove it and leave nothing to read.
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
    // The scalar form switches the per-axis flag off again, while startSize still answers with
    // three axes: 2 reads back as (2, 2, 2).
    ps->SetStartSize(2);
    EXPECT_FALSE(ps->startSize3D());
    EXPECT_EQ(ps->startSize(), Vector3(2, 2, 2));
}

namespace {

// Records sprite draws; the world is drawn at ten pixels per unit.
class FakeDrawContext : public engine::DrawContext {
public:
    struct Draw {
        engine::Vector2 center, size;
        engine::Color color;
        engine::MaterialMode mode;
    };
    std::vector<Draw> draws;
    int screenWidth() const override { return 1000; }
    int screenHeight() const override { return 1000; }
    const engine::Camera* camera() const override { return nullptr; }
    engine::Vector2 WorldToScreen(const Vector3& w) const override { return {w.x * 10, w.y * 10}; }
    float worldPixelsPerUnit() const override { return 10; }
    // Unlike WorldToScreen this applies no factor of ten, so a particle sent through the canvas
    // path would miss the centres the test expects.
    engine::Vector2 CanvasToScreen(const engine::Canvas&, const Vector3& w) const override { return {w.x, w.y}; }
    void DrawSprite(const engine::Sprite*, engine::Vector2 center, engine::Vector2 size, float, engine::Color color,
                    engine::MaterialMode mode, bool, bool) override {
        draws.push_back({center, size, color, mode});
    }
    void FillRect(engine::Vector2, engine::Vector2, engine::Color) override {}
    void DrawText(const std::string&, engine::Vector2, engine::Vector2, float, engine::Color, engine::TextAnchor,
                  bool) override {}
};

}  // namespace

TEST_F(UIParticleTest, DrawsEveryParticleThroughTheRegisteredDrawer) {
    ps->SetStartSize(2);
    ps->SetMaterial(engine::Materials::Register("half", engine::MaterialMode::Tinted, {1, 1, 1, 0.5f}));
    ps->Play();
    eng.Step(0.1f);
    FakeDrawContext ctx;
    // The drawers are called by hand, with no engine step before the comparison, so particles()
    // still holds the positions that were drawn.
    for (auto& d : engine::RegisteredDrawers()) d.draw(ctx);
    ASSERT_EQ(ctx.draws.size(), ps->particleCount());
    for (std::size_t i = 0; i < ctx.draws.size(); ++i) {
        // Draw i is matched with particle i, which also fixes the drawing order. A start size of 2
        // at ten pixels per unit gives 20, and the alpha of 0.5 is that of the registered
        // material.
        const auto& p = ps->particles()[i];
        EXPECT_NEAR(ctx.draws[i].center.x, p.position.x * 10, 1e-3f);
        EXPECT_NEAR(ctx.draws[i].center.y, p.position.y * 10, 1e-3f);
        EXPECT_NEAR(ctx.draws[i].size.x, 20, 1e-3f);
        EXPECT_NEAR(ctx.draws[i].size.y, 20, 1e-3f);
        EXPECT_FLOAT_EQ(ctx.draws[i].color.a, 0.5f);
        EXPECT_EQ(ctx.draws[i].mode, engine::MaterialMode::Tinted);
    }
    ps->SetEnabled(false);  // a disabled emitter is not drawn
    ctx.draws.clear();
    // Passes whether the disabled emitter has left the list or is still listed and draws nothing.
    for (auto& d : engine::RegisteredDrawers()) d.draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
}
