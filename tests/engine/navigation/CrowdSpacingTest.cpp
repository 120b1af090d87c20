#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

constexpr float kRadius = 0.15f;

// Two stopped agents put almost on one spot move apart until their bodies are their spacing apart; without
// a spacing they end up touching.
TEST(NavMeshAgentSpacing, StoppedAgentsPutOnOneSpotEndTheirSpacingApart) {
    struct Case {
        float spacing;
        float apart;
    };
    for (Case c : {Case{0, 2 * kRadius}, Case{0.2f, 2 * kRadius + 0.2f}}) {
        SCOPED_TRACE(c.spacing);
        Engine eng;
        NavMeshSource src;
        src.AddWalkableRectangle({0, 0}, {8, 8});
        ASSERT_TRUE(NavigationWorld::Get().Build(src, {kRadius, 0.05f}));
        NavMeshAgent* agents[2];
        for (int i = 0; i < 2; ++i) {
            GameObject& go = GameObject::Create("Agent");
            go.transform().SetPosition({0.02f * static_cast<float>(i), 0, 0});
            agents[i] = &go.AddComponent<NavMeshAgent>();
            agents[i]->SetRadius(kRadius);
            agents[i]->Stop();
            agents[i]->SetStoppedSpacing(c.spacing);  // takes effect while stopped
        }
        auto distance = [&] { return Vector3::Distance(agents[0]->transform().position(), agents[1]->transform().position()); };
        eng.StepFrames(60, 1.0f / 60);
        EXPECT_NEAR(distance(), c.apart, 0.03f);
    }
}

}  // namespace
