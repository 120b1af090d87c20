/*
 * Checks that a Ref to an interface tracks the component that implements it: it stays usable until
 * the destroy takes effect, then reads as null and throws when dereferenced.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual float Health() const = 0;
};

class Body : public Behaviour, public IHealth {
public:
    float Health() const override { return 3; }
};

class Loose : public IHealth {  // not a component: no lifetime to follow
public:
    float Health() const override { return 1; }
};

TEST(RefTest, AnInterfaceHandleFollowsTheComponentThatImplementsIt) {
    Engine eng;
    auto& go = GameObject::Create("enemy");
    Body& body = go.AddComponent<Body>();
    // Made from the bare interface pointer, so the component behind it has to be found from that
    // alone.
    Ref<IHealth> health(static_cast<IHealth*>(&body));
    Ref<IHealth> fromComponent = Ref<Body>(body);
    ASSERT_TRUE(health);
    EXPECT_EQ(health->Health(), 3);
    EXPECT_EQ(fromComponent.get(), health.get());

    Destroy(&body);
    EXPECT_TRUE(health) << "destroy takes effect at the end of the frame";
    eng.Step(0.01f);
    EXPECT_FALSE(health);
    EXPECT_FALSE(fromComponent);
    EXPECT_EQ(health.get(), nullptr);
    EXPECT_THROW(health->Health(), DeadReferenceError);
}

TEST(RefTest, AnInterfaceNotImplementedByAComponentReadsAsNone) {
    Loose loose;
    Ref<IHealth> ref(&loose);
    EXPECT_FALSE(ref);
    // Reads as none, yet still remembers the address it was given, so Is can match it.
    EXPECT_TRUE(ref.Is(&loose));
}

}  // namespace
