#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

// One upgrade row of an upgrade screen: the current and the next value, the next level's price on a
// purchase button coloured by affordability, and the button's clicks passed on to the screen.
class UpgradeSectionUI : public engine::Behaviour {
public:
    engine::Event<> OnPurchaseButtonClicked;

    // Editor data
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Image> purchaseButtonImage;
    engine::Ref<engine::Text> currentUpgradeText;
    engine::Ref<engine::Text> nextUpgradeText;
    engine::Ref<engine::Text> buttonText;
    engine::Color availablePurchaseColor;
    engine::Color unavailablePurchaseColor;

    // Only the colour: the button stays clickable either way, the purchase decides.
    void SetPurchaseAvailableState(bool isPurchaseAvailable);
    void SetButtonText(const std::string& text);
    void SetCurrentUpgradeText(const std::string& text);
    void SetNextUpgradeText(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

private:
    void HandlePurchaseButtonClicked();
};
