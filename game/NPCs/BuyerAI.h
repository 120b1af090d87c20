#pragma once
#include <optional>
#include <vector>

#include "NPCs/BuyerState.h"
#include "Potions/PotionRecord.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"

class ShelfLogic;
class CashierLogic;

// A customer walking a route of three points: to its shelf, where it takes one potion; to the cashier,
// where it waits until it has paid; to the exit, where it removes itself.
class BuyerAI : public engine::Behaviour {
public:
    engine::Event<BuyerAI&> OnNPCDestroyed;  // raised at the exit, just before the buyer goes

    // The potion taken from the shelf, kept by value; none until then.
    const std::optional<PotionRecord>& HeldPotion() const { return heldPotion; }
    BuyerState State() const { return state; }
    int CurrentPointIndex() const { return currentPointIndex; }
    bool IsBeingPaid() const { return isBeingPaid; }
    ShelfLogic* AssignedShelf() const { return assignedShelf.get(); }

    // The spawner sets all three right after creating the buyer, before its first frame.
    void SetPatrolPoints(std::vector<engine::Ref<engine::Transform>> points) { patrolPoints = std::move(points); }
    void SetAssignedShelf(ShelfLogic* shelf);
    void SetAssignedCashier(CashierLogic* cashier);

    // Editor data (the template's, the same for every buyer)
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Transform> characterScalePivot;
    engine::Ref<engine::GameObject> potionInHead;
    float minRadius = 0.25f;
    engine::Vector2 speedClamp{};         // (minimum, maximum)
    engine::Vector2 accelerationClamp{};  // (minimum, maximum)
    float minTimeToRequest = 0.5f;
    int priorityInJuiceQueue = 50;
    int priorityInPurchaseQueue = 49;
    int priorityHeadingOut = 48;
    engine::Vector3 npcSetScale{0.1f, 0.1f, 1};
    float flipThreshold = 0.1f;
    float waitingSpacing = 0.15f;  // the gap kept between buyers waiting at one point
    engine::Ref<engine::GameObject> purplePotion;
    engine::Ref<engine::GameObject> orangePotion;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckForDestinationReach();
    void HandleVisualDirection();
    void SetDestinationToCurrentPoint();
    // What a waiting buyer does every frame: asks only when its agent lacks a path to the point.
    void KeepDestinationOnCurrentPoint();
    void IncreaseCurrentPointIndex();
    void HandlePaymentCompleted(BuyerAI& obj);
    void ShowPotionPicture(EssenceType kind);

    std::vector<engine::Ref<engine::Transform>> patrolPoints;
    engine::Ref<ShelfLogic> assignedShelf;
    engine::Ref<CashierLogic> assignedCashier;
    std::optional<PotionRecord> heldPotion;
    BuyerState state = BuyerState::GatheringPotion;
    int currentPointIndex = 0;
    float minRequestTimer = 0;
    bool isBeingPaid = false;
};
