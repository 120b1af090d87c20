#pragma once
#include "engine/assets/AssetStore.h"

// One level of the cashier's payment time.
struct CashierPaymentProcessTimeUpgradeProgression {
    float PaymentProcessTime = 0;  // seconds one payment takes at the normal rate
    int PriceForUpgrade = 0;       // money that buying this level costs

    template <class F>
    void Fields(F& f) {
        f("PaymentProcessTime", PaymentProcessTime, engine::FieldRule::Positive(600));
        f("PriceForUpgrade", PriceForUpgrade, engine::FieldRule::NonNegative(1000000000));
    }
};
