#pragma once
#include "Constructions/CashierLogic.h"
#include "UI/UpgradeSectionUI.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// The cashier's upgrade screen: opens while the player stands in the cashier's upgrade area, sells
// a shorter payment time and follows every wallet change while open.
class CashierUpgradeUI : public engine::Behaviour {
public:
    engine::FeedbackList<> UpgradeScreenOpenFeedbacks;

    // Editor data
    engine::Ref<engine::GameObject> upgradeScreenObj;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<UpgradeSectionUI> paymentProcessUpgrade;
    engine::Ref<engine::Text> noUpgradesAvailableText;
    engine::Ref<CashierLogic> cashier;

    void Awake() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void HandleUpgradeScreenCalled(CashierLogic& _);
    void HandleUpgradeScreenDismissed(CashierLogic& _);
    void SyncUpgradeScreen();
    void SyncPaymentProcessTimeUpgrade(CashierLogic& cashier);
    void HandlePaymentProcessUpgradeButtonClicked();
    void HandleWalletUpdated(int valueDifference);
};
