/*
 * Rereads both colours on each update, so tint changes made elsewhere survive.
 */
#include "Player/AlphaLink.h"

void AlphaLink::Update() { LinkAlphaColorToTarget(); }

void AlphaLink::LinkAlphaColorToTarget() {
    targetSpriteRenderer->SetColor(targetSpriteRenderer->color().WithAlpha(linkedSpriteRenderer->color().a));
}
