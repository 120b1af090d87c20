#pragma once
#include "Potions/PotionRecord.h"
#include "engine/core/Object.h"

// A potion standing on a tent's or a shelf's spot. Its kind is set by whoever makes the copy.
class Potion : public engine::Behaviour {
public:
    EssenceType PotionEssenceType() const { return record.PotionEssenceType; }
    void SetEssenceType(EssenceType essenceType) { record.PotionEssenceType = essenceType; }
    const PotionRecord& Record() const { return record; }

private:
    PotionRecord record;
};
