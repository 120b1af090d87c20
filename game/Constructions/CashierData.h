#pragma once
#include "Constructions/ICashierData.h"

class CashierData final : public ICashierData {
public:
    CashierData();
    explicit CashierData(int paymentProcessTimeUpgradeLevel);

    int PaymentProcessTimeUpgradeLevel() const override;
    void SetPaymentProcessTimeUpgradeLevel(int value) override;

private:
    int paymentProcessTimeUpgradeLevel_;
};
