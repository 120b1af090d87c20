#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Constructions/AreaData.h"
#include "Constructions/IAllAreasData.h"

class AllAreasData final : public IAllAreasData {
public:
    AllAreasData();
    // Loading form: the table is required; an absent one raises ArgumentNullError.
    explicit AllAreasData(std::optional<OrderedDictionary<AreaData>> areasData);

    OrderedDictionary<IAreaData>& AreasData() override;
    const OrderedDictionary<IAreaData>& AreasData() const override;
    void SetAreasData(OrderedDictionary<IAreaData> value) override;

private:
    OrderedDictionary<IAreaData> areasData_;
    // Tables replaced through the setter stay alive: components may still hold their entries.
    std::vector<std::shared_ptr<void>> retired_;
};
