/*
 * Declares the concrete root of the save tree: plain values stored directly, and sub-records held
 * through owning interface pointers. A root starts either as a new save or from loaded parts, and
 * is then read and changed through the IGameSaveData accessors. Replaced sub-records move to
 * retired_, so the root's memory use grows with each replacement and shrinks only when it is
 * destroyed. The unique_ptr members make the class impossible to copy, so there is one owner of
 * the tree.
 */
#pragma once
#include <memory>
#include <vector>

#include "Constructions/AllAreasData.h"
#include "Constructions/AllTentsData.h"
#include "Constructions/CashierData.h"
#include "NPCs/BuyerSpawningData.h"
#include "Player/PlayerInventoryData.h"
#include "Potions/GlobalPotionPriceData.h"
#include "Saving/Data/IGameSaveData.h"

// The property getters share their names with the record types, hence the qualified ::Type below.
class GameSaveData final : public IGameSaveData {
public:
    // A new save: zeros, false, empty tables and default sub-records.
    GameSaveData();
    // Loading form (argument order as the reader passes it); an absent sub-record becomes a default one.
    GameSaveData(int playerMoney, int playerTotalJuiceSellAnalytics, float playedTimeAnalytics, int totalMoneyEarned,
                 int helperIndex, int moneyAnalyticsTrigger, bool hasSeenHowToPlayScreen,
                 std::unique_ptr<::AllAreasData> allAreasData, std::unique_ptr<::AllTentsData> allTentsData,
                 std::unique_ptr<::CashierData> cashierData, std::unique_ptr<::PlayerInventoryData> playerInventoryData,
                 std::unique_ptr<::BuyerSpawningData> buyerSpawningData,
                 std::unique_ptr<::GlobalPotionPriceData> globalPotionPriceData);

    // These accessors read and write the fields directly; a setter changes memory only, and the
    // file follows when the store next saves.
    int PlayerMoney() const override;
    void SetPlayerMoney(int value) override;
    int PlayerTotalJuiceSellAnalytics() const override;
    void SetPlayerTotalJuiceSellAnalytics(int value) override;
    float PlayedTimeAnalytics() const override;
    void SetPlayedTimeAnalytics(float value) override;
    int TotalMoneyEarned() const override;
    void SetTotalMoneyEarned(int value) override;
    int MoneyAnalyticsTrigger() const override;
    void SetMoneyAnalyticsTrigger(int value) override;
    int HelperIndex() const override;
    void SetHelperIndex(int value) override;
    bool HasSeenHowToPlayScreen() const override;
    void SetHasSeenHowToPlayScreen(bool value) override;

    // The two overloads differ in constness, so code holding a const root cannot change a
    // sub-record through it.
    IAllAreasData& AllAreasData() override;
    const IAllAreasData& AllAreasData() const override;
    // Takes ownership of the new record; null installs a default one instead of emptying the slot.
    void SetAllAreasData(std::unique_ptr<IAllAreasData> value) override;
    IAllTentsData& AllTentsData() override;
    const IAllTentsData& AllTentsData() const override;
    void SetAllTentsData(std::unique_ptr<IAllTentsData> value) override;
    ICashierData& CashierData() override;
    const ICashierData& CashierData() const override;
    void SetCashierData(std::unique_ptr<ICashierData> value) override;
    IPlayerInventoryData& PlayerInventoryData() override;
    const IPlayerInventoryData& PlayerInventoryData() const override;
    void SetPlayerInventoryData(std::unique_ptr<IPlayerInventoryData> value) override;
    IBuyerSpawningData& BuyerSpawningData() override;
    const IBuyerSpawningData& BuyerSpawningData() const override;
    void SetBuyerSpawningData(std::unique_ptr<IBuyerSpawningData> value) override;
    IGlobalPotionPriceData& GlobalPotionPriceData() override;
    const IGlobalPotionPriceData& GlobalPotionPriceData() const override;
    void SetGlobalPotionPriceData(std::unique_ptr<IGlobalPotionPriceData> value) override;

private:
    // TDefault is the concrete record built when `value` is null. The body is in the source file,
    // which is enough because this private template is used only by the setters defined there.
    template <class TInterface, class TDefault>
    void Replace(std::unique_ptr<TInterface>& slot, std::unique_ptr<TInterface> value);

    // These initial values are what the default constructor relies on for a new save; the loading
    // constructor overrides all of them.
    int playerMoney_ = 0;
    int playerTotalJuiceSellAnalytics_ = 0;
    float playedTimeAnalytics_ = 0.0f;
    int totalMoneyEarned_ = 0;
    int moneyAnalyticsTrigger_ = 0;
    int helperIndex_ = 0;
    bool hasSeenHowToPlayScreen_ = false;
    // Both constructors put the concrete records here, while the interface type lets a setter
    // install another implementation. The getters dereference these pointers unchecked, so new
    // code that assigns one must keep it non-null, as Replace does.
    std::unique_ptr<IAllAreasData> allAreasData_;
    std::unique_ptr<IAllTentsData> allTentsData_;
    std::unique_ptr<ICashierData> cashierData_;
    std::unique_ptr<IPlayerInventoryData> playerInventoryData_;
    std::unique_ptr<IBuyerSpawningData> buyerSpawningData_;
    std::unique_ptr<IGlobalPotionPriceData> globalPotionPriceData_;
    // Sub-records replaced through a setter stay alive: components may still hold references to them.
    std::vector<std::shared_ptr<void>> retired_;
};
