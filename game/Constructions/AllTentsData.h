#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Constructions/TentData.h"
#include "Constructions/IAllTentsData.h"

class AllTentsData final : public IAllTentsData {
public:
    AllTentsData();
    // Loading form: the table is required; an absent one raises ArgumentNullError.
    explicit AllTentsData(std::optional<OrderedDictionary<TentData>> tentsData);

    OrderedDictionary<ITentData>& TentsData() override;
    const OrderedDictionary<ITentData>& TentsData() const override;
    void SetTentsData(OrderedDictionary<ITentData> value) override;

private:
    OrderedDictionary<ITentData> tentsData_;
    // Tables replaced through the setter stay alive: components may still hold their entries.
    std::vector<std::shared_ptr<void>> retired_;
};
