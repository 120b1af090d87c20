#pragma once
#include "Constructions/IAreaData.h"

class AreaData final : public IAreaData {
public:
    explicit AreaData(bool hasUnlockedArea);

    bool HasUnlockedArea() const override;
    void SetHasUnlockedArea(bool value) override;

private:
    bool hasUnlockedArea_;
};
