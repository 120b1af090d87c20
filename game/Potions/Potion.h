#pragma once
#include "Potions/PotionRecord.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// A potion standing on a tent's or a shelf's spot. Its kind is set by whoever makes the copy.
class Potion : public engine::Behaviour {
public:
    EssenceType PotionEssenceType() const { return record.PotionEssenceType; }
    void SetEssenceType(EssenceType essenceType) { record.PotionEssenceType = essenceType; }
    const PotionRecord& Record() const { return record; }

    // A copy of `prefab` as a child of `spot`, keeping the template's local placement. A missing
    // template, or one without a Potion, is a clear error and leaves nothing behind on the spot.
    static Potion& Place(const engine::Prefab* prefab, engine::Transform& spot);

private:
    PotionRecord record;
};
