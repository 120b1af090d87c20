/*
 * Turns hit box triggers and area detector events into the wand's feedbacks, hit events and
 * visibility. Awake checks the parts, initialises the asset's behaviours, hides the wand and only
 * then starts listening. From there the enter and exit handlers flip isWandHidden, which gates the
 * per-frame behaviours but not the hit handler. Hits from the wand's own box and from boxes given
 * to SubscribeHitboxListener end in the same handler.
 */
#include "Wands/WandManager.h"

#include <stdexcept>
#include <string>

#include "Wands/EnemyArea.h"

namespace {
template <class T>
void Require(const engine::Ref<T>& ref, const char* field, const engine::GameObject& owner) {
    if (!ref) throw std::logic_error("WandManager on '" + owner.name() + "': " + field + " is not set");
}
}  // namespace

engine::Vector3 WandManager::Position() const { return wandHeadPivot->position(); }

// An asset Damage of 10 with an extraDamage of 2.5 gives 12.5. Nothing is clamped, so a negative
// extra lowers the result.
float WandManager::Damage() const { return thisWandDatabase->Damage + extraDamage; }

float WandManager::KnockbackValue() const { return thisWandDatabase->KnockbackValue; }

// With HurtWhenStatic set, the orbiter is not asked at all.
bool WandManager::CanDamage() const { return thisWandDatabase->HurtWhenStatic || wandOrbiter->IsMoving(); }

float WandManager::WandOrbitRPM() const { return wandOrbiter->RPM(); }

void WandManager::SubscribeHitboxListener(Hitbox2D& hitbox) {
    // Nobody removes this handler, so it must not outlive the wand: a projectile may fly on after it.
    hitbox.OnHitboxTriggered.Add(
        [self = engine::Ref<WandManager>(this)](Hurtbox2D& hurtbox, IDamageDealer* source, IDamageReceiver* receiver) {
            if (self) self->HandleWandHitboxTriggered(hurtbox, source, receiver);
        });
}

void WandManager::Awake() {
    // Checked up front so that a wand missing a part fails when the scene is built, not at its first hit.
    if (!thisWandDatabase)
        throw std::logic_error("WandManager on '" + gameObject().name() + "': ThisWandDatabase is not set");
    Require(wandHeadPivot, "WandHeadPivot", gameObject());
    Require(wandOrbiter, "wandOrbiter", gameObject());
    Require(triggerEnemyAreaStartTween, "triggerEnemyAreaStartTween", gameObject());
    Require(triggerEnemyAreaEnterTween, "triggerEnemyAreaEnterTween", gameObject());
    Require(triggerEnemyAreaExitTween, "triggerEnemyAreaExitTween", gameObject());
    Require(triggerEnemyAreaDetector, "triggerEnemyAreaDetector", gameObject());

    if (wandHitbox) wandHitbox->OnHitboxTriggered.Add(this, &WandManager::HandleWandHitboxTriggered);
    // Runs after the checks above, so a behaviour may use the wand's parts. isWandHidden is still
    // false at this point.
    for (const auto& behaviour : thisWandDatabase->MainWandBehaviours) behaviour->ExecuteInitializationBehaviour(*this);
    triggerEnemyAreaStartTween->PlayTween();
    // Set before the listeners are added, so that this starting state cannot overwrite what an
    // enter event sets.
    isWandHidden = true;
    SetEffectsActive(false);
    AddListeners();
}

void WandManager::Update() { ProcessUpdateWandBehaviours(); }

void WandManager::OnDestroy() {
    // Tested because the hit box is optional; Awake adds the handler under the same condition.
    if (wandHitbox) wandHitbox->OnHitboxTriggered.Remove(this, &WandManager::HandleWandHitboxTriggered);
    RemoveListeners();
}

void WandManager::AddListeners() {
    triggerEnemyAreaDetector->OnInteractionEnter.Add(this, &WandManager::HandleInteractionEnter);
    triggerEnemyAreaDetector->OnInteractionExit.Add(this, &WandManager::HandleInteractionExit);
}

void WandManager::RemoveListeners() {
    // The detector can be unset here if Awake threw over a missing part.
    if (!triggerEnemyAreaDetector) return;
    triggerEnemyAreaDetector->OnInteractionEnter.Remove(this, &WandManager::HandleInteractionEnter);
    triggerEnemyAreaDetector->OnInteractionExit.Remove(this, &WandManager::HandleInteractionExit);
}

void WandManager::ProcessUpdateWandBehaviours() {
    // The behaviours are paused, not reset: they go on from their kept state when the wand is
    // shown again.
    if (isWandHidden) return;
    for (const auto& behaviour : thisWandDatabase->MainWandBehaviours) behaviour->ExecuteUpdateBehaviour(*this);
}

void WandManager::HandleWandHitboxTriggered(Hurtbox2D& hurtbox, IDamageDealer* damageSource,
                                            IDamageReceiver* damageReceiver) {
    // The feedbacks run even when nobody listens to OnWandHit, and before those who do.
    WandHitFeedbacks.Invoke();
    if (!OnWandHit.Empty()) OnWandHit.Raise(hurtbox, damageSource, damageReceiver);
}

// The wand does not count overlapping areas: every entry shows it, every exit hides it.
void WandManager::HandleInteractionEnter(engine::Collider2D& obj) {
    // The EnemyArea must sit on the collider's own object; other colliders leave the wand as it
    // is.
    if (!obj.gameObject().GetComponent<EnemyArea>()) return;
    triggerEnemyAreaEnterTween->PlayTween();
    SetEffectsActive(true);
    isWandHidden = false;
}

void WandManager::HandleInteractionExit(engine::Collider2D& obj) {
    if (!obj.gameObject().GetComponent<EnemyArea>()) return;
    triggerEnemyAreaExitTween->PlayTween();
    SetEffectsActive(false);
    isWandHidden = true;
}

void WandManager::SetEffectsActive(bool active) {
    for (const auto& effect : effects)
        if (effect) effect->SetActive(active);
}
