/*
 * Passes trigger enter and exit contacts on as events when there is someone subscribed.
 */
#include "Triggers/InteractionTrigger2D.h"

void InteractionTrigger2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!OnInteractionEnter.Empty()) OnInteractionEnter.Raise(other);
}

void InteractionTrigger2D::OnTriggerExit2D(engine::Collider2D& other) {
    if (!OnInteractionExit.Empty()) OnInteractionExit.Raise(other);
}
