#include "Constructions/CashierData.h"

CashierData::CashierData() : CashierData(0) {}
CashierData::CashierData(int paymentProcessTimeUpgradeLevel)
    : paymentProcessTimeUpgradeLevel_(paymentProcessTimeUpgradeLevel) {}

int CashierData::PaymentProcessTimeUpgradeLevel() const { return paymentProcessTimeUpgradeLevel_; }
void CashierData::SetPaymentProcessTimeUpgradeLevel(int value) { paymentProcessTimeUpgradeLevel_ = value; }
