#pragma once

// The cashier's saved upgrade level.
class ICashierData {
public:
    virtual ~ICashierData() = default;
    virtual int PaymentProcessTimeUpgradeLevel() const = 0;
    virtual void SetPaymentProcessTimeUpgradeLevel(int value) = 0;
};
