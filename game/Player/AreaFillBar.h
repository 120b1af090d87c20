#pragma once
#include "Triggers/InteractionTrigger2D.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// An area bought by standing in it: while the player is in the zone the bar fills, outside it empties,
// and when it is full it raises OnMaxFill once. It moves only while its owner allows it (CanFill: the
// money covers the price; IsUnlocked: the area it depends on is unlocked).
class AreaFillBar : public engine::Behaviour {
public:
    engine::Event<> OnMaxFill;

    bool CanFill() const { return canFill; }
    void SetCanFill(bool value) { canFill = value; }
    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) { isUnlocked = value; }

    void SetLockObjActive(bool active);
    void SetMoneyObjActive(bool active);

    bool PlayerInside() const { return playerInside; }
    bool HasFilledToMax() const { return hasFilledToMax; }

    // Editor data
    engine::Ref<engine::Image> fillImage;  // its fill amount (0 to 1) is the bar's state
    float fillSpeed = 0.5f;                // per second while the player is inside: 2 s to full
    float emptySpeed = 2;                  // per second while the player is outside
    engine::Ref<InteractionTrigger2D> trigger2D;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> moneyObj;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void ProcessBarFill();
    void HandleInteractionEnter(engine::Collider2D& obj);
    void HandleInteractionExit(engine::Collider2D& obj);

    bool canFill = false;
    bool isUnlocked = false;
    bool playerInside = false;
    float targetFillAmount = 0;
    bool hasFilledToMax = false;
};
