#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// Shows the player's money as a plain integer and follows every wallet change, playing its feedback
// once per change. It always reads the amount from the save data, never adds the event's difference.
class MoneyUI : public engine::Behaviour {
public:
    engine::FeedbackList<> MoneyUpdateFeedbacks;  // after each wallet change has been shown

    // Editor data
    engine::Ref<engine::Text> moneyText;

    // Shows the money held now; `value` is ignored.
    void ProcessMoney(int value);
    int Money() const { return money; }

    void Awake() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void HandleWalletUpdated(int price);
    void ShowMoney();
    void SetText(const std::string& text);

    int money = 0;  // the amount shown last
};
