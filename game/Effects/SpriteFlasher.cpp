/*
 * Remembers the renderer's material in Awake, which must run before any flash.
 */
#include "Effects/SpriteFlasher.h"

void SpriteFlasher::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    originalMaterial = spriteRenderer->material();
}

void SpriteFlasher::Flash() { StartRoutine(DoFlash()); }

engine::Routine SpriteFlasher::DoFlash() {
    spriteRenderer->SetMaterial(flashMaterial);
    co_await engine::WaitForSeconds{flashDuration};
    // With flashes of 0.1 seconds started at 0 and 0.06, this runs at 0.1 and 0.16.
    spriteRenderer->SetMaterial(originalMaterial);
}
