#pragma once
#include <memory>

#include "Constructions/CashierSettingsDatabase.h"
#include "Constructions/ICashierData.h"
#include "Potions/EssenceType.h"
#include "Potions/IGlobalPotionPriceData.h"
#include "Triggers/InteractionTrigger2D.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class BuyerAI;

// Takes payment from buyers one at a time: counts the payment time down (faster while the player
// stands at the counter), then earns the current price of the potion's kind through the wallet. The
// only place money enters the game.
class CashierLogic : public engine::Behaviour {
public:
    engine::Event<BuyerAI&> OnPaymentStarted;
    engine::Event<BuyerAI&> OnPaymentCompleted;
    engine::Event<CashierLogic&> OnUpgradeScreenCalled;
    engine::Event<CashierLogic&> OnUpgradeScreenDismissed;

    // Starts this buyer's payment if the cashier is free.
    bool TryRequestPayment(BuyerAI* buyer);

    float PaymentProcessTime() const;
    float NextUpgradePaymentProcessTime() const;
    int NextUpgradePaymentProcessTimePrice() const;
    bool IsNextPaymentProcessTimeUpgradeAvailable() const;
    // No availability test, no event and no save: the upgrade screen pays through the wallet first.
    void UpgradePaymentProcessTime();

    bool IsProcessing() const;
    float ProcessPurchaseTimer() const { return processPurchaseTimer; }

    // Editor data
    std::shared_ptr<const CashierSettingsDatabase> cashierSettings;
    float playerSpeedUpProcessRate = 2;
    engine::Ref<InteractionTrigger2D> cashierTrigger;
    engine::Ref<InteractionTrigger2D> upgradeArea;
    engine::Ref<engine::GameObject> potionMarkerObj;
    engine::Ref<engine::Image> potionIcon;
    engine::Ref<engine::Image> potionMarkerFill;
    const engine::Sprite* purplePotionSprite = nullptr;
    const engine::Sprite* orangePotionSprite = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeCashierSave();
    void CompleteCurrentBuyerPayment();
    void SendTotalMoneyEarnedAnalytics(const IGlobalPotionPriceData& globalPotionPriceData,
                                       EssenceType potionEssenceType);
    void ActivatePotionMarker();
    void DeactivatePotionMarker();
    void ClearCurrentBuyer();
    void AddListeners();
    void RemoveListeners();
    void HandleInteractionEnter(engine::Collider2D& obj);
    void HandleInteractionExit(engine::Collider2D& obj);
    void HandleUpgradeAreaEnter(engine::Collider2D& obj);
    void HandleUpgradeAreaExit(engine::Collider2D& obj);

    engine::Ref<BuyerAI> currentBuyer;
    ICashierData* cashierData = nullptr;  // owned by the save data, which outlives the scene
    bool isSpeedingUpProcess = false;
    float processPurchaseTimer = 0;
    mutable bool timeLevelWarned = false;  // one warning for a saved level past the end of the table
};
