#pragma once
#include <memory>
#include <vector>

#include "Player/InputOrbiter.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/IDamageDealer.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Triggers/OnHitboxEnterHandler.h"
#include "Wands/UniqueWandDatabase.h"
#include "Wands/WandType.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "packages/TweenManagers/ScaleTween.h"

// The player's wand: deals hits from its asset's values, is shown (and runs its behaviours) only while
// its area detector is inside an enemy area, and relays every hit it lands as OnWandHit.
class WandManager : public engine::Behaviour, public IDamageDealer {
public:
    engine::FeedbackList<> WandHitFeedbacks;  // run at every hit the wand reports
    OnHitboxEnterEvent OnWandHit;             // raised at every hit the wand reports

    // IDamageDealer
    engine::Vector3 Position() const override;  // the head pivot's world position
    float Damage() const override;              // the asset's Damage + ExtraDamage
    float KnockbackValue() const override;
    bool CanDamage() const override;  // HurtWhenStatic, or while the orbiter has input

    float ExtraDamage() const { return extraDamage; }
    void SetExtraDamage(float value) { extraDamage = value; }
    // The orbiter's spin speed in turns per minute.
    float WandOrbitRPM() const;
    ::WandType WandType() const { return thisWandDatabase->WandType; }
    const UniqueWandDatabase& ThisWandDatabase() const { return *thisWandDatabase; }
    engine::Transform& WandHeadPivot() const { return *wandHeadPivot; }
    bool IsWandHidden() const { return isWandHidden; }

    // Adds the wand's hit handler to a projectile's hit box; it goes with the projectile.
    void SubscribeHitboxListener(Hitbox2D& hitbox);

    // Editor data
    void SetThisWandDatabase(std::shared_ptr<UniqueWandDatabase> asset) { thisWandDatabase = std::move(asset); }
    void SetWandHeadPivot(engine::Transform& pivot) { wandHeadPivot = pivot; }
    engine::Ref<Hitbox2D> wandHitbox;  // none for a ranged wand
    engine::Ref<InputOrbiter> wandOrbiter;
    engine::Ref<Quorvane::TweenManagers::ScaleTween> triggerEnemyAreaStartTween;
    engine::Ref<Quorvane::TweenManagers::ScaleTween> triggerEnemyAreaEnterTween;
    engine::Ref<Quorvane::TweenManagers::ScaleTween> triggerEnemyAreaExitTween;
    engine::Ref<InteractionTrigger2D> triggerEnemyAreaDetector;
    std::vector<engine::Ref<engine::GameObject>> effects;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void ProcessUpdateWandBehaviours();
    void HandleWandHitboxTriggered(Hurtbox2D& hurtbox, IDamageDealer* damageSource, IDamageReceiver* damageReceiver);
    void HandleInteractionEnter(engine::Collider2D& obj);
    void HandleInteractionExit(engine::Collider2D& obj);
    void SetEffectsActive(bool active);

    std::shared_ptr<UniqueWandDatabase> thisWandDatabase;
    engine::Ref<engine::Transform> wandHeadPivot;
    float extraDamage = 0;
    bool isWandHidden = false;
};
