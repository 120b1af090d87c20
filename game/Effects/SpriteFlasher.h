#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

// Flashes a sprite by swapping its material for a moment. Each flash is its own routine and always
// returns to the material the renderer had at creation, so overlapping flashes never end on the flash.
class SpriteFlasher : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // empty: the renderer on this object
    const engine::Material* flashMaterial = nullptr;
    float flashDuration = 0.1f;                          // scaled seconds

    void Flash();
    const engine::Material* OriginalMaterial() const { return originalMaterial; }

    void Awake() override;

private:
    engine::Routine DoFlash();

    const engine::Material* originalMaterial = nullptr;
};
