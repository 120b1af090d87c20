#pragma once
#include <vector>

#include "Constructions/TentLogic.h"
#include "UI/UpgradeSectionUI.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// The tent upgrade screen, shared by several tents: opens for the tent whose upgrade area the player
// entered, sells a higher potion price and a shorter brewing time for it, and follows every wallet
// change while open.
class TentUpgradeUI : public engine::Behaviour {
public:
    engine::FeedbackList<> UpgradeScreenOpenFeedbacks;

    // Editor data
    engine::Ref<engine::GameObject> upgradeScreenObj;
    engine::Ref<engine::Text> moneyGeneratedText;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<UpgradeSectionUI> potionPriceUpgrade;
    engine::Ref<UpgradeSectionUI> brewingTimeUpgrade;
    engine::Ref<engine::Image> cauldronIcon;
    engine::Ref<engine::Text> cauldronName;
    engine::Ref<engine::Text> potionName;
    engine::Ref<engine::Text> noUpgradesAvailableText;
    std::vector<engine::Ref<TentLogic>> connectedTents;

    // The tent shown while the screen is open; none while it is closed.
    TentLogic* CurrentSelectedTent() const { return currentSelectedTent.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void HandleUpgradeScreenCalled(TentLogic& tent);
    void HandleUpgradeScreenDismissed(TentLogic& tent);
    void SetCurrentTent(TentLogic* tent);
    void SyncUpgradeScreen();
    void SyncPotionPriceUpgrade(TentLogic& tent);
    void SyncBrewingTimeUpgrade(TentLogic& tent);
    void HandlePotionPriceUpgradeButtonClicked();
    void HandleBrewingTimeUpgradeButtonClicked();
    void HandleWalletUpdated(int valueDifference);

    engine::Ref<TentLogic> currentSelectedTent;
};
