/*
 * Keeps the root save record's plain values and its six owned sub-records, and sees to it that
 * each sub-record slot is filled. Both constructors fill the slots, the loading one through
 * OrDefault, which swaps a null for a default record. The sub-record setters go through Replace,
 * which applies the same rule and moves the old record to retired_ instead of destroying it. The
 * getters can therefore dereference without a check, and references handed out earlier stay valid
 * until the root is destroyed.
 */
#include "Saving/Data/GameSaveData.h"

#include <utility>

namespace {
// Callers name both types, because TDefault cannot be deduced from the argument. The loading
// constructor passes a pointer to the concrete record, which converts to the interface pointer on
// the way in.
template <class TDefault, class TInterface>
std::unique_ptr<TInterface> OrDefault(std::unique_ptr<TInterface> value) {
    if (!value) return std::make_unique<TDefault>();
    return value;
}
}  // namespace

// The plain values are not listed because their in-class initialisers already give zero or false.
GameSaveData::GameSaveData()
    : allAreasData_(std::make_unique<::AllAreasData>()),
      allTentsData_(std::make_unique<::AllTentsData>()),
      cashierData_(std::make_unique<::CashierData>()),
      playerInventoryData_(std::make_unique<::PlayerInventoryData>()),
      buyerSpawningData_(std::make_unique<::BuyerSpawningData>()),
      globalPotionPriceData_(std::make_unique<::GlobalPotionPriceData>()) {}

// helperIndex comes before moneyAnalyticsTrigger here but after it among the fields. Both are int,
// so a caller that swaps them still compiles: passing 3 and then 500 gives helperIndex_ 3 and
// moneyAnalyticsTrigger_ 500.
GameSaveData::GameSaveData(int playerMoney, int playerTotalJuiceSellAnalytics, float playedTimeAnalytics,
                           int totalMoneyEarned, int helperIndex, int moneyAnalyticsTrigger,
                           bool hasSeenHowToPlayScreen, std::unique_ptr<::AllAreasData> allAreasData,
                           std::unique_ptr<::AllTentsData> allTentsData, std::unique_ptr<::CashierData> cashierData,
                           std::unique_ptr<::PlayerInventoryData> playerInventoryData,
                           std::unique_ptr<::BuyerSpawningData> buyerSpawningData,
                           std::unique_ptr<::GlobalPotionPriceData> globalPotionPriceData)
    : playerMoney_(playerMoney),
      playerTotalJuiceSellAnalytics_(playerTotalJuiceSellAnalytics),
      playedTimeAnalytics_(playedTimeAnalytics),
      totalMoneyEarned_(totalMoneyEarned),
      moneyAnalyticsTrigger_(moneyAnalyticsTrigger),
      helperIndex_(helperIndex),
      hasSeenHowToPlayScreen_(hasSeenHowToPlayScreen),
      allAreasData_(OrDefault<::AllAreasData, IAllAreasData>(std::move(allAreasData))),
      allTentsData_(OrDefault<::AllTentsData, IAllTentsData>(std::move(allTentsData))),
      cashierData_(OrDefault<::CashierData, ICashierData>(std::move(cashierData))),
      playerInventoryData_(OrDefault<::PlayerInventoryData, IPlayerInventoryData>(std::move(playerInventoryData))),
      buyerSpawningData_(OrDefault<::BuyerSpawningData, IBuyerSpawningData>(std::move(buyerSpawningData))),
      globalPotionPriceData_(
          OrDefault<::GlobalPotionPriceData, IGlobalPotionPriceData>(std::move(globalPotionPriceData))) {}

// SetCashierData(nullptr), for example, leaves a new ::CashierData in cashierData_ and the former
// record at the end of retired_. Each call adds one entry that is freed only with the root, so
// editing a record in place costs less than replacing it often.
template <class TInterface, class TDefault>
void GameSaveData::Replace(std::unique_ptr<TInterface>& slot, std::unique_ptr<TInterface> value) {
    // A root never lacks a sub-record: null stands for a fresh default one, as when loading.
    value = OrDefault<TDefault, TInterface>(std::move(value));
    // std::exchange fills the slot and returns the old record in one step. Turning its unique_ptr
    // into a shared_ptr<void> keeps the typed deleter, so one vector can hold records of unrelated
    // types and still destroy them properly.
    retired_.push_back(std::shared_ptr<void>(std::exchange(slot, std::move(value))));
}

// The plain values are independent and unchecked: SetPlayerMoney(50) accepts the number as given
// and leaves totalMoneyEarned_ alone, so a caller that needs both changed sets both.
int GameSaveData::PlayerMoney() const { return playerMoney_; }
void GameSaveData::SetPlayerMoney(int value) { playerMoney_ = value; }
int GameSaveData::PlayerTotalJuiceSellAnalytics() const { return playerTotalJuiceSellAnalytics_; }
void GameSaveData::SetPlayerTotalJuiceSellAnalytics(int value) { playerTotalJuiceSellAnalytics_ = value; }
float GameSaveData::PlayedTimeAnalytics() const { return playedTimeAnalytics_; }
void GameSaveData::SetPlayedTimeAnalytics(float value) { playedTimeAnalytics_ = value; }
int GameSaveData::TotalMoneyEarned() const { return totalMoneyEarned_; }
void GameSaveData::SetTotalMoneyEarned(int value) { totalMoneyEarned_ = value; }
int GameSaveData::MoneyAnalyticsTrigger() const { return moneyAnalyticsTrigger_; }
void GameSaveData::SetMoneyAnalyticsTrigger(int value) { moneyAnalyticsTrigger_ = value; }
int GameSaveData::HelperIndex() const { return helperIndex_; }
void GameSaveData::SetHelperIndex(int value) { helperIndex_ = value; }
bool GameSaveData::HasSeenHowToPlayScreen() const { return hasSeenHowToPlayScreen_; }
void GameSaveData::SetHasSeenHowToPlayScreen(bool value) { hasSeenHowToPlayScreen_ = value; }

IAllAreasData& GameSaveData::AllAreasData() { return *allAreasData_; }
// The const has to come from the return type, since a const unique_ptr still gives a mutable
// record when dereferenced.
const IAllAreasData& GameSaveData::AllAreasData() const { return *allAreasData_; }
// A reference taken from AllAreasData() before this call now points at the retired record: reading
// it is still valid, but changes made through it no longer reach the current tree.
void GameSaveData::SetAllAreasData(std::unique_ptr<IAllAreasData> value) {
    Replace<IAllAreasData, ::AllAreasData>(allAreasData_, std::move(value));
}
IAllTentsData& GameSaveData::AllTentsData() { return *allTentsData_; }
const IAllTentsData& GameSaveData::AllTentsData() const { return *allTentsData_; }
void GameSaveData::SetAllTentsData(std::unique_ptr<IAllTentsData> value) {
    Replace<IAllTentsData, ::AllTentsData>(allTentsData_, std::move(value));
}
ICashierData& GameSaveData::CashierData() { return *cashierData_; }
const ICashierData& GameSaveData::CashierData() const { return *cashierData_; }
void GameSaveData::SetCashierData(std::unique_ptr<ICashierData> value) {
    Replace<ICashierData, ::CashierData>(cashierData_, std::move(value));
}
IPlayerInventoryData& GameSaveData::PlayerInventoryData() { return *playerInventoryData_; }
const IPlayerInventoryData& GameSaveData::PlayerInventoryData() const { return *playerInventoryData_; }
void GameSaveData::SetPlayerInventoryData(std::unique_ptr<IPlayerInventoryData> value) {
    Replace<IPlayerInventoryData, ::PlayerInventoryData>(playerInventoryData_, std::move(value));
}
IBuyerSpawningData& GameSaveData::BuyerSpawningData() { return *buyerSpawningData_; }
const IBuyerSpawningData& GameSaveData::BuyerSpawningData() const { return *buyerSpawningData_; }
void GameSaveData::SetBuyerSpawningData(std::unique_ptr<IBuyerSpawningData> value) {
    Replace<IBuyerSpawningData, ::BuyerSpawningData>(buyerSpawningData_, std::move(value));
}
IGlobalPotionPriceData& GameSaveData::GlobalPotionPriceData() { return *globalPotionPriceData_; }
const IGlobalPotionPriceData& GameSaveData::GlobalPotionPriceData() const { return *globalPotionPriceData_; }
void GameSaveData::SetGlobalPotionPriceData(std::unique_ptr<IGlobalPotionPriceData> value) {
    Replace<IGlobalPotionPriceData, ::GlobalPotionPriceData>(globalPotionPriceData_, std::move(value));
}
