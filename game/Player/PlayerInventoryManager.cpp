#include "Player/PlayerInventoryManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Game/GameManager.h"
#include "Helpers/HelperManager.h"
#include "Misc/SaturatingMath.h"
#include "Utils/TextFormat.h"

int PlayerInventoryManager::CurrentInventoryItemsAmount() const {
    // Summed wide: a loaded record may hold any counts, and their int sum could overflow.
    const std::int64_t total = static_cast<std::int64_t>(CurrentPurpleEssence()) + CurrentPurplePotions() +
                               CurrentOrangeEssence() + CurrentOrangePotions();
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

void PlayerInventoryManager::Awake() {
    playerInventoryData = &GameManager::SaveData().PlayerInventoryData();
    UpdateInventoryCountText();
    StartRoutine(ReactivateTriggerRoutine());
}

void PlayerInventoryManager::UpdateInventoryCountText() {
    const int shown = std::min(CurrentInventoryItemsAmount(), inventoryLimit);
    inventoryCounterText->SetText(TextFormat::Integer(shown) + "/" + TextFormat::Integer(inventoryLimit));
}

void PlayerInventoryManager::AddEssence(int count, EssenceType essenceType) {
    if (CurrentInventoryItemsAmount() >= inventoryLimit) return;

    if (essenceType != EssenceType::Purple && essenceType != EssenceType::Orange)
        throw std::out_of_range("essenceType: no essence kind has the value " +
                                std::to_string(static_cast<int>(essenceType)));
    // A negative credit would take essence away and could leave a count below 0.
    if (count < 0) throw std::out_of_range("count: an essence credit cannot be negative, got " + std::to_string(count));

    const int room = SaturatingMath::Subtract(inventoryLimit, CurrentInventoryItemsAmount());
    const int added = std::min(room, count);
    if (essenceType == EssenceType::Orange)
        SetCurrentOrangeEssence(SaturatingMath::Add(CurrentOrangeEssence(), added));
    else
        SetCurrentPurpleEssence(SaturatingMath::Add(CurrentPurpleEssence(), added));

    InventoryCollectFeedbacks.Invoke();
    HelperManager::CallEssenceGathered();
    UpdateInventoryCountText();
}

engine::Routine PlayerInventoryManager::ReactivateTriggerRoutine() {
    // Every switch-on makes each station collider still under the trigger report a new contact.
    for (;;) {
        co_await engine::WaitForSeconds{triggerInterval};
        deliverTrigger->SetEnabled(false);
        co_await engine::WaitForSeconds{triggerInterval};
        deliverTrigger->SetEnabled(true);
    }
}

void PlayerInventoryManager::OnTriggerEnter2D(engine::Collider2D& other) {
    // Each check stands alone: one contact at a tent can deliver an essence and then gather a potion.
    CheckTentEssenceDelivering(other);
    CheckTentPotionGathering(other);
    CheckShelfPotionDelivering(other);
}

void PlayerInventoryManager::CheckTentEssenceDelivering(engine::Collider2D& other) {
    if (TentLogic* tent = other.gameObject().GetComponent<TentLogic>()) TryDeliverEssence(*tent);
}

bool PlayerInventoryManager::TryDeliverEssence(TentLogic& tent) {
    const EssenceType kind = tent.PotionEssenceType();
    if (kind == EssenceType::Orange && CurrentOrangeEssence() < 1) return false;
    if (kind == EssenceType::Purple && CurrentPurpleEssence() < 1) return false;
    if (!tent.TryInitiateOnePotionProduction()) return false;

    if (kind == EssenceType::Orange)
        SetCurrentOrangeEssence(CurrentOrangeEssence() - 1);
    else
        SetCurrentPurpleEssence(CurrentPurpleEssence() - 1);
    UpdateInventoryCountText();
    // The flight starts wherever the essence particles stand; only its end is the tent's.
    essenceParticles->SetAttractorTarget(tent.CauldronWorldUIPivot());
    essenceParticles->Play(true);
    InventoryCollectFeedbacks.Invoke();
    return true;
}

void PlayerInventoryManager::CheckTentPotionGathering(engine::Collider2D& other) {
    TentLogic* tent = other.gameObject().GetComponent<TentLogic>();
    if (!tent) return;
    if (CurrentInventoryItemsAmount() >= inventoryLimit) {
        SwapAtFullTent(*tent);
        return;
    }
    engine::Vector3 position;
    if (tent->TryInitiateOnePotionGathering(position)) ReceiveGatheredPotion(*tent, position);
}

void PlayerInventoryManager::SwapAtFullTent(TentLogic& tent) {
    // A full bag that holds this tent's essence, at a tent whose spots are all taken, could neither give
    // (no free spot) nor take (no room), and nothing else would ever move. There one contact trades one
    // essence for one finished potion, so the total stays the same.
    const EssenceType kind = tent.PotionEssenceType();
    const int essence = kind == EssenceType::Orange ? CurrentOrangeEssence() : CurrentPurpleEssence();
    if (essence < 1 || tent.HasFreeSpot() || tent.ProducedPotions() < 1) return;
    engine::Vector3 position;
    if (!tent.TryInitiateOnePotionGathering(position)) return;
    // The freed spot takes the essence before the potion is counted, so the bag never holds more than
    // its capacity.
    TryDeliverEssence(tent);
    ReceiveGatheredPotion(tent, position);
}

void PlayerInventoryManager::ReceiveGatheredPotion(TentLogic& tent, const engine::Vector3& position) {
    const engine::Material* material;
    if (tent.PotionEssenceType() == EssenceType::Orange) {
        SetCurrentOrangePotions(SaturatingMath::Add(CurrentOrangePotions(), 1));
        material = orangePotionMaterial;
    } else {
        SetCurrentPurplePotions(SaturatingMath::Add(CurrentPurplePotions(), 1));
        material = purplePotionMaterial;
    }
    potionParticles->Particles().SetMaterial(material);
    potionParticles->SetAttractorTarget(potionGatherPivot.get());
    potionParticles->SetOriginPosition(position);
    potionParticles->Play(true);
    UpdateInventoryCountText();
    InventoryCollectFeedbacks.Invoke();
}

void PlayerInventoryManager::CheckShelfPotionDelivering(engine::Collider2D& other) {
    ShelfLogic* shelf = other.gameObject().GetComponent<ShelfLogic>();
    if (!shelf) return;
    const EssenceType kind = shelf->PotionEssenceType();
    if (kind == EssenceType::Orange && CurrentOrangePotions() < 1) return;
    if (kind == EssenceType::Purple && CurrentPurplePotions() < 1) return;
    if (!shelf->TryInitiateOnePotionProduction()) return;

    if (kind == EssenceType::Orange)
        SetCurrentOrangePotions(CurrentOrangePotions() - 1);
    else
        SetCurrentPurplePotions(CurrentPurplePotions() - 1);
    UpdateInventoryCountText();
    InventoryCollectFeedbacks.Invoke();
}
