#include "Constructions/CashierLogic.h"

#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Helpers/HelperManager.h"
#include "Misc/SaturatingMath.h"
#include "NPCs/BuyerAI.h"
#include "Player/PlayerMovement.h"
#include "Services/ServicesManager.h"
#include "Settings/UpgradeTable.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {
constexpr const char* TIME_TABLE = "PaymentProcesssTimeUpgrades";

int PriceOf(const IGlobalPotionPriceData& prices, EssenceType kind) {
    return kind == EssenceType::Purple ? prices.PurplePotionPrice() : prices.OrangePotionPrice();
}
}  // namespace

// ---- values by level ----

float CashierLogic::PaymentProcessTime() const {
    return UpgradeTable::Current(cashierSettings->PaymentProcesssTimeUpgrades,
                                 cashierData->PaymentProcessTimeUpgradeLevel(), *cashierSettings, TIME_TABLE,
                                 timeLevelWarned)
        .PaymentProcessTime;
}
float CashierLogic::NextUpgradePaymentProcessTime() const {
    return UpgradeTable::At(cashierSettings->PaymentProcesssTimeUpgrades,
                            cashierData->PaymentProcessTimeUpgradeLevel() + 1, TIME_TABLE)
        .PaymentProcessTime;
}
int CashierLogic::NextUpgradePaymentProcessTimePrice() const {
    return UpgradeTable::At(cashierSettings->PaymentProcesssTimeUpgrades,
                            cashierData->PaymentProcessTimeUpgradeLevel() + 1, TIME_TABLE)
        .PriceForUpgrade;
}
bool CashierLogic::IsNextPaymentProcessTimeUpgradeAvailable() const {
    return UpgradeTable::HasNext(cashierSettings->PaymentProcesssTimeUpgrades,
                                 cashierData->PaymentProcessTimeUpgradeLevel());
}
void CashierLogic::UpgradePaymentProcessTime() {
    cashierData->SetPaymentProcessTimeUpgradeLevel(cashierData->PaymentProcessTimeUpgradeLevel() + 1);
}

// ---- lifecycle ----

void CashierLogic::Awake() {
    InitializeCashierSave();
    DeactivatePotionMarker();
    AddListeners();
    processPurchaseTimer = 0;
}

void CashierLogic::OnDestroy() { RemoveListeners(); }

void CashierLogic::InitializeCashierSave() { cashierData = &GameManager::SaveData().CashierData(); }

// A buyer whose object is gone no longer keeps the cashier busy.
bool CashierLogic::IsProcessing() const { return static_cast<bool>(currentBuyer); }

// ---- payments ----

bool CashierLogic::TryRequestPayment(BuyerAI* buyer) {
    if (!buyer || buyer->destroyed() || buyer->gameObject().destroyed()) return false;
    if (IsProcessing()) return false;  // also for the buyer being served
    currentBuyer = buyer;
    processPurchaseTimer = PaymentProcessTime();
    if (!OnPaymentStarted.Empty()) OnPaymentStarted.Raise(*buyer);
    ActivatePotionMarker();
    return true;
}

void CashierLogic::Update() {
    if (!IsProcessing()) return;  // the marker's fill stays as it is
    if (processPurchaseTimer > 0) {
        const float rate = isSpeedingUpProcess ? playerSpeedUpProcessRate : 1.0f;
        processPurchaseTimer -= rate * engine::Time::deltaTime();
        if (processPurchaseTimer <= 0) {
            processPurchaseTimer = 0;
            CompleteCurrentBuyerPayment();
        }
    }
    // Against the time of the current level, so an upgrade during a payment shows at once.
    potionMarkerFill->SetFillAmount(engine::Mathf::Clamp01(1 - processPurchaseTimer / PaymentProcessTime()));
}

void CashierLogic::CompleteCurrentBuyerPayment() {
    const EssenceType kind = currentBuyer->HeldPotion().value().PotionEssenceType;
    const IGlobalPotionPriceData& prices = GameManager::SaveData().GlobalPotionPriceData();
    // The price at the moment of completion: an upgrade during the payment counts.
    WalletManager::EarnMoney(PriceOf(prices, kind));
    SendTotalMoneyEarnedAnalytics(prices, kind);
    BuyerAI& buyer = *currentBuyer;
    ClearCurrentBuyer();  // free from here on: a later request in this frame can be accepted
    if (!OnPaymentCompleted.Empty()) OnPaymentCompleted.Raise(buyer);
    HelperManager::CallCashierUpdated();
    DeactivatePotionMarker();
}

void CashierLogic::SendTotalMoneyEarnedAnalytics(const IGlobalPotionPriceData& globalPotionPriceData,
                                                 EssenceType potionEssenceType) {
    const int price = PriceOf(globalPotionPriceData, potionEssenceType);
    IGameSaveData& save = GameManager::SaveData();
    if (save.TotalMoneyEarned() < save.MoneyAnalyticsTrigger()) return;
    ServicesManager::Analytics().EventSendTotalMoneyEarned(save.TotalMoneyEarned(), potionEssenceType);
    // Saturating, so a huge price can never wrap the trigger below the earnings.
    save.SetMoneyAnalyticsTrigger(
        SaturatingMath::Add(save.MoneyAnalyticsTrigger(), SaturatingMath::Multiply(10, price)));
}

void CashierLogic::ClearCurrentBuyer() {
    currentBuyer.reset();
    processPurchaseTimer = 0;
}

void CashierLogic::ActivatePotionMarker() {
    potionMarkerObj->SetActive(true);
    const bool purple =
        currentBuyer->HeldPotion() && currentBuyer->HeldPotion()->PotionEssenceType == EssenceType::Purple;
    potionIcon->SetSprite(purple ? purplePotionSprite : orangePotionSprite);
}

void CashierLogic::DeactivatePotionMarker() { potionMarkerObj->SetActive(false); }

// ---- trigger areas ----

void CashierLogic::AddListeners() {
    if (!cashierTrigger) return;  // nothing at all without the counter area, the upgrade area included
    cashierTrigger->OnInteractionEnter.Add(this, &CashierLogic::HandleInteractionEnter);
    cashierTrigger->OnInteractionExit.Add(this, &CashierLogic::HandleInteractionExit);
    upgradeArea->OnInteractionEnter.Add(this, &CashierLogic::HandleUpgradeAreaEnter);
    upgradeArea->OnInteractionExit.Add(this, &CashierLogic::HandleUpgradeAreaExit);
}

void CashierLogic::RemoveListeners() {
    if (InteractionTrigger2D* trigger = cashierTrigger.get()) {
        trigger->OnInteractionEnter.Remove(this, &CashierLogic::HandleInteractionEnter);
        trigger->OnInteractionExit.Remove(this, &CashierLogic::HandleInteractionExit);
    }
    if (InteractionTrigger2D* area = upgradeArea.get()) {
        area->OnInteractionEnter.Remove(this, &CashierLogic::HandleUpgradeAreaEnter);
        area->OnInteractionExit.Remove(this, &CashierLogic::HandleUpgradeAreaExit);
    }
}

void CashierLogic::HandleInteractionEnter(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>()) isSpeedingUpProcess = true;
}

void CashierLogic::HandleInteractionExit(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>()) isSpeedingUpProcess = false;
}

void CashierLogic::HandleUpgradeAreaEnter(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>() && !OnUpgradeScreenCalled.Empty())
        OnUpgradeScreenCalled.Raise(*this);
}

void CashierLogic::HandleUpgradeAreaExit(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>() && !OnUpgradeScreenDismissed.Empty())
        OnUpgradeScreenDismissed.Raise(*this);
}
