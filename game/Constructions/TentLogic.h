#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Constructions/ITentData.h"
#include "Constructions/TentSettingsDatabase.h"
#include "Potions/EssenceType.h"
#include "Triggers/InteractionTrigger2D.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

// A brewery of one potion kind: each delivered essence queues one potion, the cauldron brews the queue
// one potion per brewing time onto the next free spot, and the player gathers them back newest first.
// Its potion price is the sale price of its kind for the whole shop.
class TentLogic : public engine::Behaviour {
public:
    engine::FeedbackList<> OnUpgradeTent;                // after each upgrade of either kind
    engine::Event<TentLogic&> OnUpgradeScreenCalled;     // the player entered the upgrade area
    engine::Event<TentLogic&> OnUpgradeScreenDismissed;  // the player left it

    engine::Transform* CauldronWorldUIPivot() const { return cauldronWorldUIPivot.get(); }
    EssenceType PotionEssenceType() const { return potionEssenceType; }
    const std::string& CauldronName() const { return tentSettings->CauldronName; }
    const std::string& PotionName() const { return tentSettings->PotionName; }
    const engine::Sprite* CauldronIcon() const { return tentSettings->CauldronIcon; }
    int PotionPrice() const;
    float BrewingTime() const;
    int NextUpgradePotionPrice() const;
    float NextUpgradeBrewingTime() const;
    int NextUpgradePotionPricesPrice() const;  // price of the next potion-price upgrade
    int NextUpgradeBrewingTimePrice() const;

    // Queues one potion; false when the tent is not ready or its spots are all taken or promised.
    bool TryInitiateOnePotionProduction();
    // Hands out the newest finished potion and gives the world position where it stood.
    bool TryInitiateOnePotionGathering(engine::Vector3& destroyedPotionPosition);

    bool IsNextPotionPriceUpgradeAvailable() const;
    bool IsNextBrewingTimeUpgradeAvailable() const;
    // Neither tests availability, spends or saves: the upgrade screen pays through the wallet first.
    void UpgradePotionPrice();
    void UpgradeBrewingTime();

    // Whether a delivery would find a spot that is neither taken nor promised.
    bool HasFreeSpot() const {
        return static_cast<std::size_t>(producedPotions) + static_cast<std::size_t>(potionsToProduce) <
               potionSpots.size();
    }
    int ProducedPotions() const { return producedPotions; }
    int PotionsToProduce() const { return potionsToProduce; }
    float PotionCreationTimer() const { return potionCreationTimer; }

    // Editor data
    void SetCauldronWorldUIPivot(engine::Transform& pivot) { cauldronWorldUIPivot = pivot; }
    void SetPotionEssenceType(EssenceType type) { potionEssenceType = type; }
    int tentId = 0;
    std::shared_ptr<const TentSettingsDatabase> tentSettings;
    std::vector<engine::Ref<engine::Transform>> potionSpots;  // their number is the capacity
    const engine::Prefab* potionPrefab = nullptr;             // carries a Potion
    engine::Ref<engine::GameObject> readyState;               // the tent works only while it is active
    engine::Ref<engine::Image> potionProductionFill;
    engine::Ref<engine::Text> potionsToProduceText;
    engine::Ref<InteractionTrigger2D> upgradeArea;
    engine::Ref<engine::GameObject> inactiveCauldron;
    engine::Ref<engine::GameObject> activeCauldron;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeTentSave();
    void UpdateGlobalPotionPrice();
    void ProcessPotionProduction();
    void ProducePotion();
    std::optional<engine::Vector3> RemovePotion();  // none when the spot holds no potion
    void SetPotionsToProduceText();
    void SetPotionImageFill();
    void HandleUpgradeAreaEnter(engine::Collider2D& obj);
    void HandleUpgradeAreaExit(engine::Collider2D& obj);
    void AddListeners();
    void RemoveListeners();
    bool IsReady() const;

    engine::Ref<engine::Transform> cauldronWorldUIPivot;
    EssenceType potionEssenceType = EssenceType::Purple;
    ITentData* tentData = nullptr;  // owned by the save data, which outlives the scene
    int producedPotions = 0;
    int potionsToProduce = 0;
    float potionCreationTimer = 0;
    // One warning each for a saved level past the end of its table.
    mutable bool priceLevelWarned = false;
    mutable bool timeLevelWarned = false;
};
