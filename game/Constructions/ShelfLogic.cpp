#include "Constructions/ShelfLogic.h"

#include <string>

#include "Helpers/HelperManager.h"
#include "Potions/Potion.h"
#include "engine/core/Log.h"

bool ShelfLogic::IsReady() const { return readyState && readyState->activeInHierarchy(); }

bool ShelfLogic::TryInitiateOnePotionProduction() {
    if (!IsReady()) return false;
    if (static_cast<std::size_t>(placedPotions) >= potionSpots.size()) return false;
    ProducePotion();
    return true;
}

void ShelfLogic::ProducePotion() {
    engine::Transform& spot = *potionSpots.at(static_cast<std::size_t>(placedPotions));
    Potion::Place(potionPrefab, spot)
        .SetEssenceType(potionEssenceType);  // the shelf's kind, whatever the template shows
    placedPotions += 1;
}

bool ShelfLogic::TryInitiateOnePotionGathering(engine::Vector3& destroyedPotionPosition,
                                               std::optional<PotionRecord>& potion) {
    destroyedPotionPosition = engine::Vector3::zero();
    potion.reset();
    if (!IsReady() || placedPotions <= 0) return false;
    const bool removed = RemovePotion(destroyedPotionPosition, potion);
    placedPotions -= 1;
    // A spot whose potion went some other way hands nothing out; it is free again all the same.
    if (!removed) return false;
    // The tutorial's shelf step moves on when a buyer takes a potion, not when the player places one.
    HelperManager::CallShelfUpdated();
    return true;
}

bool ShelfLogic::RemovePotion(engine::Vector3& removedPotionPosition, std::optional<PotionRecord>& potionComp) {
    engine::Transform& spot = *potionSpots.at(static_cast<std::size_t>(placedPotions - 1));
    Potion* potion = spot.GetComponentInChildren<Potion>(true);
    if (!potion) {
        engine::Log::Warning("ShelfLogic on '" + gameObject().name() + "': spot " + std::to_string(placedPotions - 1) +
                             " holds no potion");
        return false;
    }
    potionComp = potion->Record();
    removedPotionPosition = potion->transform().position();
    engine::Destroy(potion->gameObject());
    return true;
}
