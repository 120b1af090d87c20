#include <cmath>

#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "NPCs/BuyerAI.h"
#include "NPCs/BuyerSpawner.h"
#include "Player/IPlayerInventoryData.h"
#include "Player/PlayerInventoryManager.h"
#include "Player/PlayerMovement.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::Vector2;
namespace layout = content::layout;

class SaleRoad : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        BootLevel();
        player = FindObjectOfType<PlayerMovement>();
        inventory = FindObjectOfType<PlayerInventoryManager>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(inventory, nullptr);
    }

    // Where the player stands for each station: the places a person walks to, as the layout puts them.
    void StandAt(Vector2 feet) {
        player->playerRigidbody->SetPosition(feet);
        eng->StepFrames(2, 1.0f / 60);
    }
    const IPlayerInventoryData& Carried() const { return GameManager::SaveData().PlayerInventoryData(); }

    template <class T>
    static T* Purple() {
        for (T* t : FindObjectsOfType<T>())
            if (t->PotionEssenceType() == EssenceType::Purple) return t;
        return nullptr;
    }

    PlayerMovement* player = nullptr;
    PlayerInventoryManager* inventory = nullptr;
};

TEST_F(SaleRoad, EssenceBrewedStockedAndSoldInTheRealLevel) {
    inventory->AddEssence(4, EssenceType::Purple);
    ASSERT_EQ(Carried().CurrentPurpleEssence(), 4);

    // In front of the purple tent: every essence goes into the cauldron, and each potion brewed comes back.
    StandAt({layout::PURPLE_TENT.x, layout::PURPLE_TENT.y - 2.2f});
    Seconds(1);
    EXPECT_EQ(Carried().CurrentPurpleEssence(), 0);
    TentLogic* tent = Purple<TentLogic>();
    ASSERT_NE(tent, nullptr);
    const float brewing = tent->BrewingTime();
    Seconds(4 * brewing + 1);
    EXPECT_EQ(Carried().CurrentPurplePotions(), 4);
    EXPECT_EQ(tent->ProducedPotions(), 0);

    // Above the purple shelf: the potions go onto it; the buyers waiting below take them and pay.
    StandAt({layout::RIGHT_SHELF.x, layout::RIGHT_SHELF.y + 0.65f});
    Seconds(1);
    EXPECT_EQ(Carried().CurrentPurplePotions(), 0);
    ShelfLogic* shelf = Purple<ShelfLogic>();
    ASSERT_NE(shelf, nullptr);
    EXPECT_GT(shelf->PlacedPotions(), 0);
    ASSERT_TRUE(eng->StepUntil([] { return WalletManager::PlayerMoney() > 0; }, 60 * 40, 1.0f / 60))
        << "a buyer paid within 40 s";
    EXPECT_EQ(WalletManager::PlayerMoney(), tent->PotionPrice());
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 4) << "the tutorial ran its four steps";

    // Every potion on the shelf is sold in the end, and the buyers walk out through the street.
    const int all = 4 * tent->PotionPrice();
    ASSERT_TRUE(eng->StepUntil([all] { return WalletManager::PlayerMoney() >= all; }, 60 * 90, 1.0f / 60));
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

// Buyers bound for one shelf and one counter crowd round each point; every one of them counts as arrived
// and is served, so a crowd never locks the shop.
TEST_F(SaleRoad, BuyersCrowdingRoundOnePointAreAllServed) {
    auto* spawner = FindObjectOfType<BuyerSpawner>();
    ShelfLogic* shelf = Purple<ShelfLogic>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(shelf, nullptr);
    constexpr int kBuyers = 3;
    for (int i = 0; i < kBuyers; ++i) ASSERT_TRUE(shelf->TryInitiateOnePotionProduction());
    // They stand round the shelf's point at once, as buyers that walked in together do.
    for (int i = 0; i < kBuyers; ++i) {
        const float angle = (200.0f + 70.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
        const Vector2 at = layout::RIGHT_SHELF_POINT + Vector2{std::cos(angle), std::sin(angle)} * 0.45f;
        BuyerAI* buyer = engine::Instantiate<BuyerAI>(*spawner->buyerPrefab, {at.x, at.y, 0});
        ASSERT_NE(buyer, nullptr);
        buyer->SetPatrolPoints({spawner->rightShelfPatrolPoint, spawner->cashierPatrolPoint, spawner->exitPatrolPoint});
        buyer->SetAssignedShelf(spawner->rightShelf.get());
        buyer->SetAssignedCashier(spawner->cashierToAssign.get());
    }
    const int before = WalletManager::PlayerMoney();
    const int all = before + kBuyers * Purple<TentLogic>()->PotionPrice();
    EXPECT_TRUE(eng->StepUntil([all] { return WalletManager::PlayerMoney() >= all; }, 60 * 90, 1.0f / 60))
        << "sold " << (WalletManager::PlayerMoney() - before) / Purple<TentLogic>()->PotionPrice() << " of " << kBuyers;
    EXPECT_EQ(shelf->PlacedPotions(), 0);
}

}  // namespace

namespace {

// The pads are where a player can stand: each purchase made by standing on its pad opens what it should,
// in the order the dependencies allow.
TEST_F(SaleRoad, AreasAreBoughtByStandingOnTheirPads) {
    WalletManager::EarnMoney(100 + 150 + 200);
    TentLogic* orange = nullptr;
    for (TentLogic* t : FindObjectsOfType<TentLogic>())
        if (t->PotionEssenceType() == EssenceType::Orange) orange = t;
    ASSERT_NE(orange, nullptr);

    // The ember gate waits for the orange shelf, which waits for the orange tent: orange essence only comes
    // once its potions can be brewed and sold. Standing on the gate's pad first buys nothing.
    StandAt(layout::EMBER_GATE_PAD);
    Seconds(3);
    EXPECT_EQ(WalletManager::PlayerMoney(), 450);

    StandAt(layout::ORANGE_TENT_PAD);
    Seconds(2.5f);
    EXPECT_EQ(WalletManager::PlayerMoney(), 350);
    EXPECT_TRUE(orange->readyState->activeInHierarchy());
    // He stood on the tent's plot: now he stands before its door, in front of it.
    const Vector2 body = layout::ORANGE_TENT + layout::TENT_BODY_OFFSET;
    EXPECT_LT(player->transform().position().y, body.y - layout::TENT_BODY_SIZE.y / 2);
    EXPECT_NEAR(player->transform().position().x, layout::ORANGE_TENT.x, 0.5f);

    StandAt(layout::EMBER_GATE_PAD);
    Seconds(3);
    EXPECT_EQ(WalletManager::PlayerMoney(), 350) << "the orange shelf is not built yet";

    StandAt(layout::ORANGE_SHELF_PAD);
    Seconds(2.5f);
    EXPECT_EQ(WalletManager::PlayerMoney(), 200);

    StandAt(layout::EMBER_GATE_PAD);
    Seconds(3);
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_TRUE(FindObjectOfType<BuyerSpawner>()->IsLeftShelfUnlocked());
    // The gate has gone: the player walks through into the embers.
    StandAt({layout::EMBER_GATE.x + 1, layout::EMBER_GATE.y});
    player->input->SetInput({-100, 0});
    Seconds(1.5f);
    player->input->SetInput({0, 0});
    EXPECT_LT(player->transform().position().x, layout::EMBER_GATE.x - 1);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
