/*
 * Keeps a sprite renderer in the shared sprite list between enable and disable, and calls Touch on
 * the registry after each change to that list.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {
SpriteRenderer::SpriteRenderer() : material_(Materials::Default()), sequence_(NextDrawSequence()) {}

void SpriteRenderer::EngineOnEnable() {
    RenderRegistry& r = RenderRegistry::Get();
    RenderRegistry::Add(r.sprites, this);
    r.Touch();
}
void SpriteRenderer::EngineOnDisable() {
    if (auto* r = RenderRegistry::Find()) {
        RenderRegistry::Remove(r->sprites, this);
        r->Touch();
    }
}
void SpriteRenderer::Touch() {
    if (auto* r = RenderRegistry::Find()) r->Touch();
}

}  // namespace engine
