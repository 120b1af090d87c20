/*
 * Exercises a shelf through its two exchanges, placing a potion and taking one. Placing fills the
 * spots from the lowest up and taking empties them from the highest down, and either is refused
 * while the shelf's gate object is inactive. A take gives back a position and a record of the
 * potion, and it also reports to the tutorial. Destroyed copies leave their spots only as frames
 * pass, so the tests step frames before they count what is under a spot.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EconomyFixture.h"
#include "Helpers/HelperManager.h"

using namespace economy_test;

namespace {

class ShelfLogicTest : public EconomyFixture {};

TEST_F(ShelfLogicTest, PlacesUntilFullThenTakesNewestFirstWithTheShelfsKind) {
    // The template's own potion says Purple; the shelf's copies are Orange.
    auto s = MakeShelf(EssenceType::Orange, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.shelf->TryInitiateOnePotionProduction()) << i;
    EXPECT_FALSE(s.shelf->TryInitiateOnePotionProduction()) << "full";
    EXPECT_EQ(s.shelf->PlacedPotions(), 3);

    std::vector<Vector3> expected;
    // The positions are noted from the top spot down, in the order the takes should return them,
    // and before any take, because a take destroys the copy.
    for (int i = 2; i >= 0; --i) {
        Potion* p = s.shelf->potionSpots[static_cast<std::size_t>(i)]->GetComponentInChildren<Potion>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->PotionEssenceType(), EssenceType::Orange);
        expected.push_back(p->transform().position());
    }
    for (const Vector3& where : expected) {
        Vector3 at;
        std::optional<PotionRecord> potion;
        ASSERT_TRUE(s.shelf->TryInitiateOnePotionGathering(at, potion));
        EXPECT_EQ(at, where);
        ASSERT_TRUE(potion.has_value());
        EXPECT_EQ(potion->PotionEssenceType, EssenceType::Orange);
        // Lets the taken copy's destruction finish before the next take.
        Frames(1);
    }
    for (const auto& spot : s.shelf->potionSpots) EXPECT_EQ(PotionsUnder(*spot), 0);

    // Both outputs start with something in them, so the checks below prove that a failed take
    // clears them and does not just leave them alone.
    Vector3 at{1, 1, 1};
    std::optional<PotionRecord> potion = PotionRecord{};
    EXPECT_FALSE(s.shelf->TryInitiateOnePotionGathering(at, potion));
    EXPECT_EQ(at, Vector3::zero());
    EXPECT_FALSE(potion.has_value());
}

TEST_F(ShelfLogicTest, AClosedGateRefusesPlacingAndTakingAndThePotionsStay) {
    auto s = MakeShelf(EssenceType::Purple, 2);
    s.shelf->TryInitiateOnePotionProduction();
    // This object is the gate: while it is inactive both exchanges fail, even with a potion and a
    // free spot on the shelf.
    s.ready->SetActive(false);
    Vector3 at;
    std::optional<PotionRecord> potion;
    EXPECT_FALSE(s.shelf->TryInitiateOnePotionProduction());
    EXPECT_FALSE(s.shelf->TryInitiateOnePotionGathering(at, potion));
    Frames(1);
    EXPECT_EQ(PotionsUnder(*s.shelf->potionSpots[0]), 1);
    s.ready->SetActive(true);
    EXPECT_TRUE(s.shelf->TryInitiateOnePotionGathering(at, potion));
}

TEST_F(ShelfLogicTest, EveryTakeCallsTheTutorialWhichMovesOnlyFromTheShelfStep) {
    auto s = MakeShelf(EssenceType::Purple, 3);
    int updates = 0;
    HelperManager::OnHelpersUpdated().Add([&] { ++updates; });
    for (int i = 0; i < 3; ++i) s.shelf->TryInitiateOnePotionProduction();
    EXPECT_EQ(updates, 0) << "placing is no step";

    Vector3 at;
    std::optional<PotionRecord> potion;
    GameManager::SaveData().SetHelperIndex(1);
    s.shelf->TryInitiateOnePotionGathering(at, potion);
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 1);
    // Index 2 is the step that waits for a take from the shelf. At 1 the take came too early and
    // at 3 the step is already done, so only this take moves the index.
    GameManager::SaveData().SetHelperIndex(2);
    s.shelf->TryInitiateOnePotionGathering(at, potion);
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 3);
    s.shelf->TryInitiateOnePotionGathering(at, potion);
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 3);
    // Three takes give three updates, though only one of them moved the index.
    EXPECT_EQ(updates, 3);
}

TEST_F(ShelfLogicTest, ATakenPotionStillTellsItsKindAfterItsObjectIsGone) {
    auto s = MakeShelf(EssenceType::Orange, 1);
    s.shelf->TryInitiateOnePotionProduction();
    // Held as a Ref so the test can ask later whether the object still exists; a plain pointer
    // could not tell.
    Ref<Potion> object = s.shelf->potionSpots[0]->GetComponentInChildren<Potion>();
    Vector3 at;
    std::optional<PotionRecord> potion;
    s.shelf->TryInitiateOnePotionGathering(at, potion);
    Frames(2);
    EXPECT_FALSE(object) << "the shelf destroyed the copy";
    ASSERT_TRUE(potion.has_value());
    EXPECT_EQ(potion->PotionEssenceType, EssenceType::Orange);
}

// A potion that went some other way (its object destroyed under the spot) is not handed out: the take
// fails, calls no tutorial step, and the spot is free for the next placing.
TEST_F(ShelfLogicTest, TakingFromASpotWhosePotionIsGoneFailsAndFreesTheSpot) {
    auto s = MakeShelf(EssenceType::Purple, 2);
    s.shelf->TryInitiateOnePotionProduction();
    s.shelf->TryInitiateOnePotionProduction();
    // Destroyed behind the shelf's back, in the spot the next take will try first.
    Destroy(s.shelf->potionSpots[1]->GetComponentInChildren<Potion>()->gameObject());
    Frames(1);
    // A take from the shelf would move index 2 to 3, so finding 2 afterwards shows the tutorial
    // was not called.
    GameManager::SaveData().SetHelperIndex(2);

    Vector3 at{1, 1, 1};
    std::optional<PotionRecord> potion;
    // The take fails even though spot 0 still holds a potion: it gives up on the empty top spot
    // and does not look further down. The next take would start from spot 0.
    EXPECT_FALSE(s.shelf->TryInitiateOnePotionGathering(at, potion));
    EXPECT_FALSE(potion.has_value());
    EXPECT_EQ(at, Vector3::zero());
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 2);
    EXPECT_EQ(s.shelf->PlacedPotions(), 1);

    EXPECT_TRUE(s.shelf->TryInitiateOnePotionProduction());
    Frames(1);
    // The new potion lands in the freed spot 1, not on top of the one in spot 0.
    EXPECT_EQ(PotionsUnder(*s.shelf->potionSpots[1]), 1);
    EXPECT_TRUE(s.shelf->TryInitiateOnePotionGathering(at, potion));
    EXPECT_TRUE(potion.has_value());
}

}  // namespace
