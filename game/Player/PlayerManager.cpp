#include "Player/PlayerManager.h"

#include <stdexcept>

#include "Enemy/EnemyManager.h"

namespace {
// The animator's id of "IsRunning", computed once, when the hub is first used.
int IsRunning() {
    static const int id = engine::Animator::StringToHash("IsRunning");
    return id;
}
}  // namespace

void PlayerManager::Awake() { currentWand->OnWandHit.Add(this, &PlayerManager::HandleWandHit); }

void PlayerManager::OnDestroy() {
    // The hub and the wand belong to one character, but the wand must never call a hub that is gone.
    if (WandManager* wand = currentWand.get()) wand->OnWandHit.Remove(this, &PlayerManager::HandleWandHit);
}

void PlayerManager::Update() { playerAnimator->SetBool(IsRunning(), playerInput->AxisMagnitude() > 0); }

void PlayerManager::HandleWandHit(Hurtbox2D& hurtbox, IDamageDealer*, IDamageReceiver* damageReceiver) {
    if (!damageReceiver) throw std::invalid_argument("PlayerManager: a wand hit arrived without a damage receiver");
    // The wand reports a hit after the hurt box has applied it: this is the health after the hit.
    if (damageReceiver->Health() <= 0) {
        // An enemy credits once, for its death: a refused hit on one at 0 health, or a later report from a
        // hurt box that stays in play beside the hidden body, is no kill.
        auto* enemy = dynamic_cast<EnemyManager*>(damageReceiver);
        if (!enemy || enemy->TakeKillCredit()) {
            if (enemy) playerInventoryManager->AddEssence(enemy->EssenceGiven(), enemy->EssenceType());
            PlayerKillFeedbacks.Invoke(hurtbox);
        }
    } else if (CurrentWandType() == WandType::Melee) {
        playerMovement->HitSlowdown();
    }
    PlayerDealDamageFeedbacks.Invoke(hurtbox);
}
