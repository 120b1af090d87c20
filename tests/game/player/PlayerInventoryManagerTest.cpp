/*
 * Checks how the inventory changes the player's item counts, through direct credits and through
 * contacts of its delivery trigger with tents and shelves. Most tests set the counts, place
 * stations at the origin and then make the player on top of them, so that contacts start with the
 * next frames. They compare the saved record, the counter's text, the feedback count and the state
 * of the particles. Tests that loop over cases destroy their objects and step one frame before the
 * next round. The last test follows the counts into the save file and the next session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "PlayerFixture.h"

using namespace player_test;

namespace {

class PlayerInventoryTest : public PlayerSessionTest {};

// ---- credits ----

struct CreditCase {
    const char* name;
    Counts start;
    int count;
    EssenceType kind;
    Counts expected;
    bool raised;  // feedback and the tutorial call
    // Compared only in rows that raise the feedback; in the others the text must still be the
    // "stale" that the test wrote.
    const char* counter;
};

TEST_F(PlayerInventoryTest, AddEssenceCreditsWithinTheSharedCapacity) {
    // The room is 24 minus all four counts. In the second row 10 + 5 + 4 + 4 = 23 leaves room for
    // 1 of the 3, so purple goes from 10 to 11; in the third, 22 held potions leave room for 2 of
    // 9.
    const CreditCase cases[] = {
        {"room for all", {0, 0, 0, 0}, 5, EssenceType::Orange, {0, 5, 0, 0}, true, "5/24"},
        {"23 items take 1 of 3", {10, 5, 4, 4}, 3, EssenceType::Purple, {11, 5, 4, 4}, true, "24/24"},
        {"potions count against the room", {0, 0, 12, 10}, 9, EssenceType::Orange, {0, 2, 12, 10}, true, "24/24"},
        {"full: nothing, not even the call", {6, 6, 6, 6}, 1, EssenceType::Purple, {6, 6, 6, 6}, false, "24/24"},
        {"over the limit: nothing", {30, 0, 0, 0}, 1, EssenceType::Orange, {30, 0, 0, 0}, false, "24/24"},
        {"zero with room still raises", {1, 0, 0, 0}, 0, EssenceType::Purple, {1, 0, 0, 0}, true, "1/24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tutorial call is seen as a step of this index from 0 to 1, so it must be back at 0
        // in each round.
        GameManager::SaveData().SetHelperIndex(0);
        SetCounts(c.start);
        PlayerRig p = MakePlayer({50, 50});
        CountFeedbacks(p);
        // Replaces the text written when the player was made; otherwise a full bag would read
        // "24/24" whether or not AddEssence wrote it again.
        p.counter->SetText("stale");

        p.inventory->AddEssence(c.count, c.kind);

        EXPECT_EQ(Record(), c.expected);
        EXPECT_EQ(p.feedbacks, c.raised ? 1 : 0);
        EXPECT_EQ(GameManager::SaveData().HelperIndex(), c.raised ? 1 : 0);
        EXPECT_EQ(p.counter->text(), c.raised ? std::string(c.counter) : "stale");
        Destroy(p.root);
        Frames(1);
    }
}

TEST_F(PlayerInventoryTest, AddEssenceRejectsAnUnknownKindAndANegativeCountBeforeAnyChange) {
    SetCounts({2, 3, 0, 0});
    PlayerRig p = MakePlayer({50, 50});
    CountFeedbacks(p);
    // The message is checked as well as the type: it must hold the parameter's name and the
    // rejected value. FAIL leaves the test at once if nothing is thrown.
    try {
        p.inventory->AddEssence(1, static_cast<EssenceType>(7));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("essenceType"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos) << e.what();
    }
    EXPECT_THROW(p.inventory->AddEssence(-2, EssenceType::Orange), std::out_of_range);
    EXPECT_EQ(Record(), (Counts{2, 3, 0, 0}));
    EXPECT_EQ(p.feedbacks, 0);
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 0);
}

TEST_F(PlayerInventoryTest, CounterShowsTheTotalHeldToTheLimitAndTheLimit) {
    // {20, 10, 0, 0} holds 30 items and is shown as 24 of 24; 8 items against a limit of 5 read
    // "5/5". The record itself keeps its larger numbers.
    const struct {
        Counts start;
        int limit;
        const char* shown;
    } cases[] = {
        {{3, 1, 2, 1}, 24, "7/24"},
        {{0, 0, 0, 0}, 24, "0/24"},
        {{20, 10, 0, 0}, 24, "24/24"},  // a loaded total above the limit shows the limit twice
        {{2, 2, 2, 2}, 5, "5/5"},
    };
    for (const auto& c : cases) {
        SetCounts(c.start);
        PlayerRig p = MakePlayer({50, 50}, false, c.limit);
        EXPECT_EQ(p.counter->text(), c.shown);
        Destroy(p.root);
        Frames(1);
    }
}

TEST_F(PlayerInventoryTest, CountsHeldNearTheIntRangeNeitherOverflowNorCredit) {
    // The two counts add up to 4294967294, which a 32-bit int cannot hold. A sum that wrapped to
    // -2 would look like room for 26 items and let the credit through.
    SetCounts({2147483647, 2147483647, 0, 0});
    PlayerRig p = MakePlayer({50, 50});
    EXPECT_EQ(p.counter->text(), "24/24");
    p.inventory->AddEssence(1, EssenceType::Purple);
    EXPECT_EQ(Record(), (Counts{2147483647, 2147483647, 0, 0}));
}

// ---- the delivery trigger's cycle ----

// Frames of 0.01 s divide the trigger's phases; frames of 1/60 s end each 0.05 s phase on a whole frame.
class PlayerInventoryFrames : public PlayerInventoryTest, public ::testing::WithParamInterface<float> {};
// GoogleTest needs a different name for each value, made of letters, digits or underscores. The
// comparison with 0.01f is exact because the parameter comes from the same literal.
INSTANTIATE_TEST_SUITE_P(Frames, PlayerInventoryFrames, ::testing::Values(0.01f, 1.0f / 60),
                         [](const auto& p) { return p.param == 0.01f ? "Hundredths" : "Sixtieths"; });

TEST_P(PlayerInventoryFrames, StandingAtATentDeliversOneEssencePerTenthOfASecondUntilTheEssenceIsGone) {
    const float frame = GetParam();
    SetCounts({5, 2, 0, 0});
    // Eight spots for five purple essences, so the deliveries end because the essence runs out and
    // not because the tent is full.
    TentRig tent = MakeTent({0, 0}, EssenceType::Purple, 8);
    PlayerRig p = MakePlayer({0, 0});
    std::vector<double> times;
    p.inventory->InventoryCollectFeedbacks.Add([&] { times.push_back(Time::timeAsDouble()); });

    // A wait ends at the first frame at or after its time.
    eng->StepFrames(static_cast<int>(1.5f / frame), frame);

    // Five deliveries 0.1 s apart span 0.4 s of the 1.5 s, so the remaining time shows that no
    // sixth one follows.
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 1e-4) << i;
    EXPECT_EQ(Record(), (Counts{0, 2, 0, 0}));  // the orange essence is not the tent's kind
    // Five spots are taken, whether their potions are finished or still to come, so no essence was
    // lost on the way.
    EXPECT_EQ(tent.tent->PotionsToProduce() + tent.tent->ProducedPotions(), 5);
    EXPECT_EQ(p.counter->text(), "2/24");
}

TEST_F(PlayerInventoryTest, DeliveryStopsWhenTheTentRefusesAndTheRefusalLeavesNoTrace) {
    SetCounts({5, 0, 0, 0});
    MakeTent({0, 0}, EssenceType::Purple, 2);
    PlayerRig p = MakePlayer({0, 0});
    CountFeedbacks(p);
    Seconds(1);
    EXPECT_EQ(Record(), (Counts{3, 0, 0, 0}));  // two spots, then every contact is refused
    EXPECT_EQ(p.feedbacks, 2);
    EXPECT_EQ(p.counter->text(), "3/24");

    // A tent whose ready state is off refuses everything.
    TentRig closed = MakeTent({5, 0}, EssenceType::Purple, 6, 100, 2);
    closed.readyState->SetActive(false);
    p.root->transform().SetPosition({5, 0, 0});
    // A refused contact that wrote the same "3/24" again would go unnoticed without this marker.
    p.counter->SetText("unchanged");
    Seconds(1);
    EXPECT_EQ(Record(), (Counts{3, 0, 0, 0}));
    EXPECT_EQ(p.feedbacks, 2);
    EXPECT_EQ(p.counter->text(), "unchanged");
}

TEST_F(PlayerInventoryTest, DeliveredEssenceFliesFromWhereTheParticlesStandToTheCauldron) {
    SetCounts({0, 1, 0, 0});
    TentRig tent = MakeTent({0, 0}, EssenceType::Orange);
    PlayerRig p = MakePlayer({0, 0});
    // Taken before the first contact. A delivery leaves the emitter where it stands and only sets
    // its target, while a gathered potion moves its emitter to the spot.
    const Vector3 origin = p.essenceParticles->transform().position();
    Frames(2);
    EXPECT_EQ(Record(), (Counts{0, 0, 0, 0}));
    EXPECT_EQ(p.essenceParticles->Particles().attractorTarget(), tent.pivot);
    EXPECT_TRUE(p.essenceParticles->Particles().isPlaying());
    EXPECT_EQ(p.essenceParticles->transform().position(), origin);
    EXPECT_FALSE(p.potionParticles->Particles().isPlaying());
}

// One contact at a tent can deliver and then gather: with 24 items the delivery makes the room.
TEST_F(PlayerInventoryTest, OneContactAtATentDeliversThenGathers) {
    // In the first row 24 items go to 23 with the delivery, and the finished potion fills the gap:
    // purple essence 10 to 9, purple potions 5 to 6. The second row has no purple essence to give,
    // so no room appears and nothing changes.
    const struct {
        const char* name;
        Counts start;
        Counts expected;
    } cases[] = {
        {"full with the tent's essence", {10, 4, 5, 5}, {9, 4, 6, 5}},
        {"full without it", {0, 14, 5, 5}, {0, 14, 5, 5}},
        {"room left", {1, 0, 0, 0}, {0, 0, 1, 0}},
    };
    int tentId = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TentRig tent = MakeTent({0, 0}, EssenceType::Purple, 6, 0.05f, ++tentId);
        // Brewing starts without the player, who is made after the potion is finished. The first
        // contact thus finds both an essence to deliver and a potion to gather.
        ASSERT_TRUE(tent.tent->TryInitiateOnePotionProduction());
        ASSERT_TRUE(eng->StepUntil([&] { return tent.tent->ProducedPotions() == 1; }, 50, Time::fixedDeltaTime()));
        SetCounts(c.start);
        PlayerRig p = MakePlayer({0, 0});
        CountFeedbacks(p);

        Frames(2);  // exactly one contact

        EXPECT_EQ(Record(), c.expected);
        Destroy(p.root);
        Destroy(tent.tent->gameObject());
        Frames(1);
    }
}

// A bag full of one essence at that kind's tent, whose spots all hold finished potions, would refuse both
// exchanges for good. There each contact trades one essence for one potion; only that state trades.
TEST_F(PlayerInventoryTest, AFullBagAtAFullTentOfItsEssenceTradesOneEssenceForOnePotionPerContact) {
    // In the second row 2 + 6 + 8 + 8 = 24 leaves no room and the four spots are taken, so one
    // purple essence becomes one purple potion: {1, 6, 9, 8}. The third row has no purple essence
    // to trade. The total stays at 24 in all three, hence the same counter text.
    const struct {
        const char* name;
        Counts start;
        int finished;  // potions brewed on the tent's four spots
        Counts expected;
    } cases[] = {
        {"the lock", {24, 0, 0, 0}, 4, {23, 0, 1, 0}},
        {"full of mixed things with some of its essence", {2, 6, 8, 8}, 4, {1, 6, 9, 8}},
        {"full without its essence", {0, 24, 0, 0}, 4, {0, 24, 0, 0}},
    };
    int tentId = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TentRig tent = MakeTent({0, 0}, EssenceType::Purple, 4, 0.05f, ++tentId);
        for (int i = 0; i < c.finished; ++i) ASSERT_TRUE(tent.tent->TryInitiateOnePotionProduction());
        ASSERT_TRUE(eng->StepUntil([&] { return tent.tent->ProducedPotions() == c.finished; }, 100,
                                   Time::fixedDeltaTime()));
        SetCounts(c.start);
        PlayerRig p = MakePlayer({0, 0});

        Frames(2);  // exactly one contact

        EXPECT_EQ(Record(), c.expected);
        EXPECT_EQ(p.counter->text(), "24/24");
        Destroy(p.root);
        Destroy(tent.tent->gameObject());
        Frames(1);
    }
}

// Standing on, the trade goes on as the tent brews: nothing is lost and the bag stays at its capacity.
TEST_F(PlayerInventoryTest, StandingFullAtAFullTentKeepsTradingAtTheCapacity) {
    TentRig tent = MakeTent({0, 0}, EssenceType::Orange, 4, 0.05f);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tent.tent->TryInitiateOnePotionProduction());
    ASSERT_TRUE(eng->StepUntil([&] { return tent.tent->ProducedPotions() == 4; }, 100, Time::fixedDeltaTime()));
    SetCounts({0, 24, 0, 0});
    PlayerRig p = MakePlayer({0, 0});
    int most = 0;
    // Looks at the total during each feedback, where a passing 25 would show that the final record
    // hides. As `most` starts at 0, the later check for 24 also proves that a feedback ran.
    p.inventory->InventoryCollectFeedbacks.Add([&] {
        const Counts r = Record();
        most = std::max(most, r.purpleEssence + r.orangeEssence + r.purplePotions + r.orangePotions);
    });

    Seconds(1);

    const Counts r = Record();
    EXPECT_GT(r.orangePotions, 1);
    EXPECT_EQ(r.orangeEssence + r.orangePotions, 24);
    EXPECT_EQ(most, 24);
    // Each trade frees one spot and books it again with the essence, so the four spots stay taken.
    EXPECT_EQ(tent.tent->ProducedPotions() + tent.tent->PotionsToProduce(), 4);
}

TEST_F(PlayerInventoryTest, AGatheredPotionFliesFromItsSpotToThePlayerInTheMaterialOfItsKind) {
    for (EssenceType kind : {EssenceType::Purple, EssenceType::Orange}) {
        const bool purple = kind == EssenceType::Purple;
        SCOPED_TRACE(purple ? "purple" : "orange");
        TentRig tent = MakeTent({0, 0}, kind, 6, 0.05f, purple ? 20 : 21);
        ASSERT_TRUE(tent.tent->TryInitiateOnePotionProduction());
        ASSERT_TRUE(tent.tent->TryInitiateOnePotionProduction());
        ASSERT_TRUE(eng->StepUntil([&] { return tent.tent->ProducedPotions() == 2; }, 50, Time::fixedDeltaTime()));
        // The potion finished last leaves first: with spots 0 and 1 filled, the flight must start
        // at spot 1.
        const Vector3 newest = tent.tent->potionSpots[1]->position();
        // With no essence to deliver, the single feedback counted below can come only from the
        // gathering.
        SetCounts({});
        PlayerRig p = MakePlayer({0, 0});
        CountFeedbacks(p);

        Frames(2);

        EXPECT_EQ(Record(), purple ? (Counts{0, 0, 1, 0}) : (Counts{0, 0, 0, 1}));
        EXPECT_EQ(tent.tent->ProducedPotions(), 1);
        const UIParticleSystem& flight = p.potionParticles->Particles();
        EXPECT_EQ(flight.material(), purple ? purpleMaterial : orangeMaterial);
        EXPECT_EQ(flight.attractorTarget(), p.gatherPivot);
        EXPECT_EQ(p.potionParticles->transform().position(), newest);
        EXPECT_TRUE(flight.isPlaying());
        EXPECT_EQ(p.feedbacks, 1);
        EXPECT_EQ(p.counter->text(), "1/24");
        Destroy(p.root);
        Destroy(tent.tent->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerInventoryTest, StandingAtAShelfPlacesPotionsOfItsKindWithoutAFlight) {
    SetCounts({0, 0, 2, 5});
    // Three spots for five orange potions: three are placed and two stay, which with the two
    // purple ones gives "4/24".
    ShelfRig shelf = MakeShelf({0, 0}, EssenceType::Orange, 3);
    PlayerRig p = MakePlayer({0, 0});
    CountFeedbacks(p);
    const Vector3 potionOrigin = p.potionParticles->transform().position();

    Seconds(1);

    EXPECT_EQ(Record(), (Counts{0, 0, 2, 2}));  // three spots; the purple potions stay
    EXPECT_EQ(shelf.shelf->PlacedPotions(), 3);
    EXPECT_EQ(p.feedbacks, 3);
    EXPECT_EQ(p.counter->text(), "4/24");
    EXPECT_FALSE(p.essenceParticles->Particles().isPlaying());
    EXPECT_FALSE(p.potionParticles->Particles().isPlaying());
    EXPECT_EQ(p.potionParticles->transform().position(), potionOrigin);
}

TEST_F(PlayerInventoryTest, ContactsWithOtherCollidersAndStationsOfAnotherKindChangeNothing) {
    // The player holds purple items only and both stations take orange. The orange tent has no
    // finished potion either, so there is nothing to gather.
    SetCounts({3, 0, 3, 0});
    MakeTent({0, 0}, EssenceType::Orange);
    MakeShelf({0, 0}, EssenceType::Orange);
    Build("Rock", [](GameObject& go) { go.AddComponent<BoxCollider2D>().SetIsTrigger(true); });
    PlayerRig p = MakePlayer({0, 0});
    CountFeedbacks(p);
    p.counter->SetText("unchanged");
    Seconds(1);
    EXPECT_EQ(Record(), (Counts{3, 0, 3, 0}));
    EXPECT_EQ(p.feedbacks, 0);
    EXPECT_EQ(p.counter->text(), "unchanged");
}

// The delivery trigger on a child keeps its off phases away from the shop's areas, which take a collider
// on an object with PlayerMovement for the player.
TEST_F(PlayerInventoryTest, TheDeliveryTriggersOffPhasesNeverReadAsThePlayerLeavingAnArea) {
    for (bool onRoot : {false, true}) {
        SCOPED_TRACE(onRoot ? "trigger on the player's object" : "trigger on a child");
        int enters = 0, exits = 0;
        GameObject& areaObject = Build("FillBar", [](GameObject& go) {
            auto& box = go.AddComponent<BoxCollider2D>();
            box.SetSize({2, 2});
            box.SetIsTrigger(true);
            go.AddComponent<InteractionTrigger2D>();
        });
        auto* area = areaObject.GetComponent<InteractionTrigger2D>();
        auto isPlayer = [](Collider2D& other) { return other.gameObject().GetComponent<PlayerMovement>() != nullptr; };
        // Counts a collider only if its own object has PlayerMovement. The trigger on a child
        // fails that test, so its switching off adds no exit; on the root it passes and each off
        // phase looks like the player leaving.
        area->OnInteractionEnter.Add([&](Collider2D& other) { enters += isPlayer(other); });
        area->OnInteractionExit.Add([&](Collider2D& other) { exits += isPlayer(other); });
        PlayerRig p = MakePlayer({0, 0}, onRoot);

        Seconds(1);

        if (!onRoot) {
            EXPECT_EQ(enters, 1);
            EXPECT_EQ(exits, 0);
        } else {
            EXPECT_GT(exits, 5);  // the layout the inventory must not be given
        }
        Destroy(p.root);
        Destroy(areaObject);
        // The handlers hold references to `enters` and `exits`, so the area must be gone before
        // this round's locals end.
        Frames(1);
    }
}

// ---- what the save file keeps ----

TEST_F(PlayerInventoryTest, EveryChangeIsInTheRecordAtOnceAndInTheFileWhenTheSessionEnds) {
    SetCounts({0, 0, 0, 0});
    MakeTent({0, 0}, EssenceType::Purple);
    // Far outside the tent's box, so no contact changes the counts while the credits are checked.
    PlayerRig p = MakePlayer({10, 10});
    p.inventory->AddEssence(3, EssenceType::Purple);
    p.inventory->AddEssence(2, EssenceType::Orange);
    EXPECT_EQ(Record(), (Counts{3, 2, 0, 0}));
    EXPECT_EQ(ReadSave()->PlayerInventoryData().CurrentPurpleEssence(), 0);  // the inventory itself never saves

    // Walk in: the last change before the game closes is a delivery made by a contact.
    p.root->transform().SetPosition({0, 0, 0});
    // Stops at the first delivery, when purple falls from 3 to 2, so the file must hold exactly
    // {2, 2, 0, 0}.
    ASSERT_TRUE(eng->StepUntil([&] { return Record().purpleEssence == 2; }, 20, Time::fixedDeltaTime()));

    SceneManager::RegisterScene("Elsewhere", {});
    SceneManager::LoadScene("Elsewhere");  // the session saves as it is destroyed
    EXPECT_EQ(CountsOf(ReadSave()->PlayerInventoryData()), (Counts{2, 2, 0, 0}));

    // The next session starts with what the player carried.
    StartSession();
    // The first rig belongs to the scene that was left; from here on use `next` and not `p`.
    PlayerRig next = MakePlayer({10, 10});
    EXPECT_EQ(Record(), (Counts{2, 2, 0, 0}));
    EXPECT_EQ(next.counter->text(), "4/24");
}

}  // namespace
