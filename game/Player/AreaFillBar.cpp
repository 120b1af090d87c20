/*
 * Turns trigger contacts into a fill level: the enter and exit handlers only set a flag, and the
 * per-frame step moves the image's fill toward 1 or 0 accordingly. The current level lives in the
 * image and is read back from it each frame. Once full, the bar latches and later updates return
 * at once.
 */
#include "Player/AreaFillBar.h"

#include "Player/PlayerMovement.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void AreaFillBar::Awake() {
    fillImage->SetFillAmount(targetFillAmount);  // every bar starts empty
    AddListeners();
}

void AreaFillBar::OnDestroy() { RemoveListeners(); }

void AreaFillBar::AddListeners() {
    trigger2D->OnInteractionEnter.Add(this, &AreaFillBar::HandleInteractionEnter);
    trigger2D->OnInteractionExit.Add(this, &AreaFillBar::HandleInteractionExit);
}

void AreaFillBar::RemoveListeners() {
    if (InteractionTrigger2D* trigger = trigger2D.get()) {
        trigger->OnInteractionEnter.Remove(this, &AreaFillBar::HandleInteractionEnter);
        trigger->OnInteractionExit.Remove(this, &AreaFillBar::HandleInteractionExit);
    }
}

void AreaFillBar::SetLockObjActive(bool active) { lockObj->SetActive(active); }
void AreaFillBar::SetMoneyObjActive(bool active) { moneyObj->SetActive(active); }

// The latest enter or exit of a player collider decides.
void AreaFillBar::HandleInteractionEnter(engine::Collider2D& obj) {
    // The flag is kept even while the bar is held, so a player already inside starts filling it as
    // soon as the owner allows, without a new contact.
    if (obj.gameObject().GetComponent<PlayerMovement>()) playerInside = true;
}
void AreaFillBar::HandleInteractionExit(engine::Collider2D& obj) {
    if (obj.gameObject().GetComponent<PlayerMovement>()) playerInside = false;
}

void AreaFillBar::Update() { ProcessBarFill(); }

void AreaFillBar::ProcessBarFill() {
    // Held: the fill stays where it is, wherever the player stands.
    if (!canFill || !isUnlocked || hasFilledToMax) return;
    targetFillAmount = playerInside ? 1.0f : 0.0f;
    const float speed = playerInside ? fillSpeed : emptySpeed;
    // With the default speeds a 0.1 s frame adds 0.05 inside and removes 0.2 outside; MoveTowards
    // stops at the target instead of overshooting.
    fillImage->SetFillAmount(
        engine::Mathf::MoveTowards(fillImage->fillAmount(), targetFillAmount, speed * engine::Time::deltaTime()));

    const float fill = fillImage->fillAmount();
    if (fill <= engine::Mathf::Epsilon) {
        hasFilledToMax = false;
    } else if (fill >= 1 - engine::Mathf::Epsilon) {
        // The owner's handler runs before the bar stops for good.
        if (!OnMaxFill.Empty()) OnMaxFill.Raise();
        // HasFilledToMax() therefore still reads false inside the OnMaxFill handlers.
        hasFilledToMax = true;
    }
}
