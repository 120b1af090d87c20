#pragma once
#include <optional>
#include <vector>

#include "Potions/EssenceType.h"
#include "Potions/PotionRecord.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// A row of spots holding potions of one kind: the player places them, buyers take them newest first.
class ShelfLogic : public engine::Behaviour {
public:
    EssenceType PotionEssenceType() const { return potionEssenceType; }
    void SetPotionEssenceType(EssenceType type) { potionEssenceType = type; }

    // Places one potion of the shelf's kind; false when not ready or full.
    bool TryInitiateOnePotionProduction();
    // Takes the newest potion off the shelf. `potion` keeps its record by value, readable after the
    // potion's scene object is gone.
    bool TryInitiateOnePotionGathering(engine::Vector3& destroyedPotionPosition, std::optional<PotionRecord>& potion);

    int PlacedPotions() const { return placedPotions; }

    // Editor data
    std::vector<engine::Ref<engine::Transform>> potionSpots;
    const engine::Prefab* potionPrefab = nullptr;
    engine::Ref<engine::GameObject> readyState;

private:
    void ProducePotion();
    // False when the spot holds no potion.
    bool RemovePotion(engine::Vector3& removedPotionPosition, std::optional<PotionRecord>& potionComp);
    bool IsReady() const;

    EssenceType potionEssenceType = EssenceType::Purple;
    int placedPotions = 0;
};
