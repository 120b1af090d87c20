#pragma once

// One unlockable area's saved state.
class IAreaData {
public:
    virtual ~IAreaData() = default;
    virtual bool HasUnlockedArea() const = 0;
    virtual void SetHasUnlockedArea(bool value) = 0;
};
