/*
 * Defines how the rest of the game reads and changes the saved progress without depending on the
 * concrete record. Plain values go through getter and setter pairs by value, while sub-records are
 * edited in place through references or replaced whole by handing over a unique_ptr. Nothing here
 * writes to disk; that is the job of the store that owns the root.
 */
#pragma once
#include <memory>

#include "Constructions/IAllAreasData.h"
#include "Constructions/IAllTentsData.h"
#include "Constructions/ICashierData.h"
#include "NPCs/IBuyerSpawningData.h"
#include "Player/IPlayerInventoryData.h"
#include "Potions/IGlobalPotionPriceData.h"

// The root of the saved progress. Sub-records are owned by the root and handed out by reference;
// they stay valid for the root's whole life.
class IGameSaveData {
public:
    // The store takes a new tree as a unique_ptr to this interface, so deleting through the base
    // must reach the concrete destructor.
    virtual ~IGameSaveData() = default;

    virtual int PlayerMoney() const = 0;
    virtual void SetPlayerMoney(int value) = 0;
    virtual int PlayerTotalJuiceSellAnalytics() const = 0;
    virtual void SetPlayerTotalJuiceSellAnalytics(int value) = 0;
    virtual float PlayedTimeAnalytics() const = 0;
    virtual void SetPlayedTimeAnalytics(float value) = 0;
    virtual int TotalMoneyEarned() const = 0;
    virtual void SetTotalMoneyEarned(int value) = 0;
    virtual int MoneyAnalyticsTrigger() const = 0;
    virtual void SetMoneyAnalyticsTrigger(int value) = 0;
    virtual int HelperIndex() const = 0;
    virtual void SetHelperIndex(int value) = 0;
    virtual bool HasSeenHowToPlayScreen() const = 0;
    virtual void SetHasSeenHowToPlayScreen(bool value) = 0;

    // The reference is borrowed: callers must not delete it or use it after the root is gone.
    virtual IAllAreasData& AllAreasData() = 0;
    virtual const IAllAreasData& AllAreasData() const = 0;
    // Ownership passes to the root. Earlier references stay usable but still show the replaced
    // record, so call the getter again after setting.
    virtual void SetAllAreasData(std::unique_ptr<IAllAreasData> value) = 0;
    virtual IAllTentsData& AllTentsData() = 0;
    virtual const IAllTentsData& AllTentsData() const = 0;
    virtual void SetAllTentsData(std::unique_ptr<IAllTentsData> value) = 0;
    virtual ICashierData& CashierData() = 0;
    virtual const ICashierData& CashierData() const = 0;
    virtual void SetCashierData(std::unique_ptr<ICashierData> value) = 0;
    virtual IPlayerInventoryData& PlayerInventoryData() = 0;
    virtual const IPlayerInventoryData& PlayerInventoryData() const = 0;
    virtual void SetPlayerInventoryData(std::unique_ptr<IPlayerInventoryData> value) = 0;
    virtual IBuyerSpawningData& BuyerSpawningData() = 0;
    virtual const IBuyerSpawningData& BuyerSpawningData() const = 0;
    virtual void SetBuyerSpawningData(std::unique_ptr<IBuyerSpawningData> value) = 0;
    virtual IGlobalPotionPriceData& GlobalPotionPriceData() = 0;
    virtual const IGlobalPotionPriceData& GlobalPotionPriceData() const = 0;
    virtual void SetGlobalPotionPriceData(std::unique_ptr<IGlobalPotionPriceData> value) = 0;
};
