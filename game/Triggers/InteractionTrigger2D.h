#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

// Turns the trigger contacts of its object into two events that name the other collider. It filters
// nothing: each subscriber decides by the components on the other collider's object.
class InteractionTrigger2D : public engine::Behaviour {
public:
    engine::Event<engine::Collider2D&> OnInteractionEnter;
    engine::Event<engine::Collider2D&> OnInteractionExit;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
