#pragma once
#include "Player/IPlayerInventoryData.h"
#include "Potions/EssenceType.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "packages/UIParticleImage/UIParticleImageManager.h"

// What the player carries: essence and potions of both kinds under one shared capacity. The counts live
// in the save record and every change is written there at once; the component keeps none of its own.
// It also makes the player's side of the three exchanges with tents and shelves, one round per contact
// of its delivery trigger, which it switches off and on so that standing at a station keeps making
// contacts.
//
// It must sit on the delivery trigger's own object, since contacts reach the components of the
// colliders' own objects. That object must not carry PlayerMovement: the shop's areas take a collider
// with PlayerMovement for the player, and the trigger's switch-off exits would read as the player
// leaving them.
class TentLogic;

class PlayerInventoryManager : public engine::Behaviour {
public:
    // Raised on every credit, delivery and gathering.
    engine::FeedbackList<> InventoryCollectFeedbacks;

    // Credits essence of one kind within the free room. A full inventory changes and raises nothing.
    // Otherwise a kind other than the two, or a negative count, throws std::out_of_range before any change.
    void AddEssence(int count, EssenceType essenceType);

    // Editor data
    engine::Ref<engine::Text> inventoryCounterText;
    int inventoryLimit = 24;
    float triggerInterval = 0.05f;  // seconds of each on phase and each off phase
    engine::Ref<engine::Collider2D> deliverTrigger;
    engine::Ref<Quorvane::UIParticleImage::UIParticleImageManager> essenceParticles;
    engine::Ref<Quorvane::UIParticleImage::UIParticleImageManager> potionParticles;
    const engine::Material* purplePotionMaterial = nullptr;
    const engine::Material* orangePotionMaterial = nullptr;
    engine::Ref<engine::Transform> potionGatherPivot;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int CurrentInventoryItemsAmount() const;
    int CurrentPurpleEssence() const { return playerInventoryData->CurrentPurpleEssence(); }
    void SetCurrentPurpleEssence(int value) { playerInventoryData->SetCurrentPurpleEssence(value); }
    int CurrentOrangeEssence() const { return playerInventoryData->CurrentOrangeEssence(); }
    void SetCurrentOrangeEssence(int value) { playerInventoryData->SetCurrentOrangeEssence(value); }
    int CurrentPurplePotions() const { return playerInventoryData->CurrentPurplePotions(); }
    void SetCurrentPurplePotions(int value) { playerInventoryData->SetCurrentPurplePotions(value); }
    int CurrentOrangePotions() const { return playerInventoryData->CurrentOrangePotions(); }
    void SetCurrentOrangePotions(int value) { playerInventoryData->SetCurrentOrangePotions(value); }

    void CheckTentEssenceDelivering(engine::Collider2D& other);
    void CheckTentPotionGathering(engine::Collider2D& other);
    bool TryDeliverEssence(TentLogic& tent);
    void SwapAtFullTent(TentLogic& tent);
    void ReceiveGatheredPotion(TentLogic& tent, const engine::Vector3& position);
    void CheckShelfPotionDelivering(engine::Collider2D& other);
    void UpdateInventoryCountText();
    engine::Routine ReactivateTriggerRoutine();

    IPlayerInventoryData* playerInventoryData = nullptr;  // owned by the save data, which outlives the scene
};
