#include "Constructions/AllAreasData.h"

#include "Saving/ArgumentNullError.h"

namespace {
OrderedDictionary<IAreaData> Required(std::optional<OrderedDictionary<AreaData>>& areasData) {
    if (!areasData) throw ArgumentNullError("Value cannot be null. (Parameter 'areasData')");
    return OrderedDictionary<IAreaData>(std::move(*areasData));
}
}  // namespace

AllAreasData::AllAreasData() = default;
AllAreasData::AllAreasData(std::optional<OrderedDictionary<AreaData>> areasData) : areasData_(Required(areasData)) {}

OrderedDictionary<IAreaData>& AllAreasData::AreasData() { return areasData_; }
const OrderedDictionary<IAreaData>& AllAreasData::AreasData() const { return areasData_; }

void AllAreasData::SetAreasData(OrderedDictionary<IAreaData> value) {
    retired_.push_back(std::make_shared<OrderedDictionary<IAreaData>>(std::move(areasData_)));
    areasData_ = std::move(value);
}
