#pragma once
#include "Player/PlayerInput.h"
#include "Player/PlayerInventoryManager.h"
#include "Player/PlayerMovement.h"
#include "Triggers/Hurtbox2D.h"
#include "Triggers/IDamageDealer.h"
#include "Triggers/IDamageReceiver.h"
#include "Wands/WandManager.h"
#include "Wands/WandType.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

// The player's hub: runs the character's running animation from the stick, tells which kind of wand the
// player holds, and handles every hit the wand reports: a kill credits the enemy's essence, a melee hit
// that leaves the enemy alive slows the player, and every hit raises the feedback lists.
class PlayerManager : public engine::Behaviour {
public:
    // Raised for every wand hit, with the hurt box that was hit.
    engine::FeedbackList<Hurtbox2D&> PlayerDealDamageFeedbacks;
    // Raised for a hit after which the receiver's health is 0 or less, before the deal-damage list.
    engine::FeedbackList<Hurtbox2D&> PlayerKillFeedbacks;

    ::WandType CurrentWandType() const { return currentWand->WandType(); }

    // Editor data
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<PlayerInput> playerInput;
    engine::Ref<PlayerInventoryManager> playerInventoryManager;
    engine::Ref<WandManager> currentWand;
    engine::Ref<engine::Animator> playerAnimator;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleWandHit(Hurtbox2D& hurtbox, IDamageDealer* damageDealer, IDamageReceiver* damageReceiver);
};
