/*
 * Moves bodies in and out of a trigger zone and checks the events it raises: enter and exit carry
 * the other collider and reach subscribers in the order they were added. A zone nobody has
 * subscribed to takes the same contacts without logging anything.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"

using namespace economy_test;

namespace {

class InteractionTriggerTest : public EconomyFixture {};

TEST_F(InteractionTriggerTest, EveryContactRaisesEnterAndExitWithTheOtherColliderInSubscriptionOrder) {
    InteractionTrigger2D& zone = Zone("Zone", {0, 0});
    std::vector<std::string> calls;
    zone.OnInteractionEnter.Add([&](Collider2D& c) { calls.push_back("a+" + c.gameObject().name()); });
    zone.OnInteractionEnter.Add([&](Collider2D& c) { calls.push_back("b+" + c.gameObject().name()); });
    zone.OnInteractionExit.Add([&](Collider2D& c) { calls.push_back("a-" + c.gameObject().name()); });

    // No filtering: a body without PlayerMovement is reported like any other.
    GameObject& crate = Walker("Crate", {10, 0}, false);
    MoveTo(crate, {0, 0});
    // These frames give the zone time to notice the contact before the crate is moved away again.
    Frames(2);
    MoveTo(crate, {10, 0});
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a+Crate", "b+Crate", "a-Crate"}));
}

TEST_F(InteractionTriggerTest, AContactOnATriggerWithoutSubscribersDoesNothing) {
    Zone("Quiet", {0, 0});
    GameObject& player = Walker("Player", {10, 0});
    testing_support::LogCapture log;
    MoveTo(player, {0, 0});
    Frames(2);
    MoveTo(player, {10, 0});
    Frames(2);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
