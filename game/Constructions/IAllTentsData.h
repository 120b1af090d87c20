#pragma once
#include "Constructions/ITentData.h"
#include "Saving/Data/OrderedDictionary.h"

// The saved tents by tent id, in the order they were first added.
class IAllTentsData {
public:
    virtual ~IAllTentsData() = default;
    virtual OrderedDictionary<ITentData>& TentsData() = 0;
    virtual const OrderedDictionary<ITentData>& TentsData() const = 0;
    virtual void SetTentsData(OrderedDictionary<ITentData> value) = 0;
};
