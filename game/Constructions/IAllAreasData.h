#pragma once
#include "Constructions/IAreaData.h"
#include "Saving/Data/OrderedDictionary.h"

// The saved areas by area id, in the order they were first added.
class IAllAreasData {
public:
    virtual ~IAllAreasData() = default;
    virtual OrderedDictionary<IAreaData>& AreasData() = 0;
    virtual const OrderedDictionary<IAreaData>& AreasData() const = 0;
    virtual void SetAreasData(OrderedDictionary<IAreaData> value) = 0;
};
