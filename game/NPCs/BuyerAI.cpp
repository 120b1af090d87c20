#include "NPCs/BuyerAI.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void BuyerAI::SetAssignedShelf(ShelfLogic* shelf) { assignedShelf = shelf; }
void BuyerAI::SetAssignedCashier(CashierLogic* cashier) { assignedCashier = cashier; }

void BuyerAI::Start() {
    navMeshAgent->SetSpeed(engine::Random::Range(speedClamp.x, speedClamp.y));
    navMeshAgent->SetAcceleration(engine::Random::Range(accelerationClamp.x, accelerationClamp.y));
    navMeshAgent->SetAvoidancePriority(priorityInJuiceQueue);
    navMeshAgent->SetStoppedSpacing(waitingSpacing);
    SetDestinationToCurrentPoint();
}

void BuyerAI::Update() {
    CheckForDestinationReach();
    HandleVisualDirection();
}

void BuyerAI::OnDestroy() {
    // A buyer that goes while the cashier serves it must not leave its handler behind in the
    // cashier's event.
    if (isBeingPaid)
        if (CashierLogic* cashier = assignedCashier.get())
            cashier->OnPaymentCompleted.Remove(this, &BuyerAI::HandlePaymentCompleted);
}

void BuyerAI::CheckForDestinationReach() {
    engine::NavMeshAgent& agent = *navMeshAgent;
    // Strictly less: a buyer exactly minRadius away has not arrived.
    const bool arrived = !agent.pathPending() && agent.remainingDistance() < minRadius;
    if (!arrived) {
        agent.SetIsStopped(false);
        return;
    }

    switch (state) {
        case BuyerState::HeadingOut:
            if (!OnNPCDestroyed.Empty()) OnNPCDestroyed.Raise(*this);
            engine::Destroy(gameObject());
            return;

        case BuyerState::BuyingPotion:
            agent.Stop();
            if (minRequestTimer > 0) {
                minRequestTimer -= engine::Time::deltaTime();
            } else if (assignedCashier->TryRequestPayment(this) && !isBeingPaid) {
                // Accepted: listen for the completion; the timer stays as it is.
                assignedCashier->OnPaymentCompleted.Add(this, &BuyerAI::HandlePaymentCompleted);
                isBeingPaid = true;
            } else {
                // Refused, also while its own payment runs: ask again later.
                minRequestTimer = minTimeToRequest;
            }
            KeepDestinationOnCurrentPoint();
            break;

        case BuyerState::GatheringPotion:
            agent.Stop();
            if (minRequestTimer > 0) {
                minRequestTimer -= engine::Time::deltaTime();
            } else {
                engine::Vector3 destroyedPotionPosition;  // not needed by a buyer
                std::optional<PotionRecord> potion;
                if (!assignedShelf->TryInitiateOnePotionGathering(destroyedPotionPosition, potion)) {
                    minRequestTimer = minTimeToRequest;
                } else {
                    ShowPotionPicture(potion.value().PotionEssenceType);
                    heldPotion = potion;
                    potionInHead->SetActive(true);
                    IncreaseCurrentPointIndex();
                    SetDestinationToCurrentPoint();
                    state = BuyerState::BuyingPotion;
                    agent.SetAvoidancePriority(priorityInPurchaseQueue);
                    agent.SetIsStopped(false);
                    // The timer is left at zero or below, so the first payment request comes on
                    // the first frame at the cashier.
                }
            }
            KeepDestinationOnCurrentPoint();
            break;
    }
}

void BuyerAI::ShowPotionPicture(EssenceType kind) {
    switch (kind) {
        case EssenceType::Orange:
            purplePotion->SetActive(false);
            orangePotion->SetActive(true);
            return;
        case EssenceType::Purple:
            purplePotion->SetActive(true);
            orangePotion->SetActive(false);
            return;
    }
    throw std::out_of_range("A potion of kind " + std::to_string(static_cast<int>(kind)) + " does not exist");
}

void BuyerAI::HandleVisualDirection() {
    const float vx = navMeshAgent->velocity().x;
    if (std::fabs(vx) < flipThreshold) return;
    const engine::Vector3 scale = characterScalePivot->localScale();
    // Walking right gives the negative x scale: the art faces left.
    characterScalePivot->SetLocalScale({vx > 0 ? -npcSetScale.x : npcSetScale.x, scale.y, scale.z});
}

void BuyerAI::SetDestinationToCurrentPoint() {
    navMeshAgent->SetDestination(patrolPoints.at(static_cast<std::size_t>(currentPointIndex))->position());
}

void BuyerAI::KeepDestinationOnCurrentPoint() {
    const engine::Vector3 target = patrolPoints.at(static_cast<std::size_t>(currentPointIndex))->position();
    engine::NavMeshAgent& agent = *navMeshAgent;
    // While the agent still holds a path to the same point, a new request would only plan that path
    // again. A moved point, or a request refused or dropped, is asked for again.
    if (agent.destination() == target && (agent.hasPath() || agent.pathPending())) return;
    agent.SetDestination(target);
}

void BuyerAI::IncreaseCurrentPointIndex() {
    if (patrolPoints.empty()) throw std::logic_error("A buyer without route points cannot walk on");
    currentPointIndex = (currentPointIndex + 1) % static_cast<int>(patrolPoints.size());
}

void BuyerAI::HandlePaymentCompleted(BuyerAI& obj) {
    if (&obj != this) return;
    assignedCashier->OnPaymentCompleted.Remove(this, &BuyerAI::HandlePaymentCompleted);
    IncreaseCurrentPointIndex();
    SetDestinationToCurrentPoint();
    state = BuyerState::HeadingOut;
    navMeshAgent->SetAvoidancePriority(priorityHeadingOut);
    navMeshAgent->SetIsStopped(false);
}
