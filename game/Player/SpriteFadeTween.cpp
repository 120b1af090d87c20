/*
 * Builds an alpha tween with the end value and configured duration, calling From() for that
 * orientation. ResetTween puts back the alpha that StoreTween saved, so StoreTween has to run
 * first.
 */
#include "Player/SpriteFadeTween.h"

#include "engine/tween/TweenTargets.h"

engine::tween::Tween SpriteFadeTween::TriggerTween() {
    auto tween = engine::tween::TweenAlpha(*spriteRenderer, fadeEndValue, TweenSettings.Duration);
    using Orientation = Quorvane::TweenManagers::TweenGeneralSettings::TweenOrientation;
    if (TweenSettings.Orientation == Orientation::From) tween.From();
    return tween;
}

void SpriteFadeTween::StoreTween() { originalAlpha = spriteRenderer->color().a; }

void SpriteFadeTween::ResetTween() { spriteRenderer->SetColor(spriteRenderer->color().WithAlpha(originalAlpha)); }
