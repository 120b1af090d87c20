#include "Constructions/AllTentsData.h"

#include "Saving/ArgumentNullError.h"

namespace {
OrderedDictionary<ITentData> Required(std::optional<OrderedDictionary<TentData>>& tentsData) {
    if (!tentsData) throw ArgumentNullError("Value cannot be null. (Parameter 'tentsData')");
    return OrderedDictionary<ITentData>(std::move(*tentsData));
}
}  // namespace

AllTentsData::AllTentsData() = default;
AllTentsData::AllTentsData(std::optional<OrderedDictionary<TentData>> tentsData) : tentsData_(Required(tentsData)) {}

OrderedDictionary<ITentData>& AllTentsData::TentsData() { return tentsData_; }
const OrderedDictionary<ITentData>& AllTentsData::TentsData() const { return tentsData_; }

void AllTentsData::SetTentsData(OrderedDictionary<ITentData> value) {
    retired_.push_back(std::make_shared<OrderedDictionary<ITentData>>(std::move(tentsData_)));
    tentsData_ = std::move(value);
}
