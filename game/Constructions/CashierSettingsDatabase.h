#pragma once
#include <vector>

#include "Constructions/CashierPaymentProcessTimeUpgradeProgression.h"
#include "engine/assets/AssetStore.h"

// The cashier's payment-time table, one row per level.
class CashierSettingsDatabase : public engine::Asset {
public:
    // Three s in a row, as the data has always named it.
    std::vector<CashierPaymentProcessTimeUpgradeProgression> PaymentProcesssTimeUpgrades;

    template <class F>
    void Fields(F& f) {
        f("PaymentProcesssTimeUpgrades", PaymentProcesssTimeUpgrades, engine::FieldRule::NonEmpty());
    }
};
