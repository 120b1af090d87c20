#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {
SpriteRenderer::SpriteRenderer() : material_(Materials::Default()), sequence_(NextDrawSequence()) {}

void SpriteRenderer::EngineOnEnable() { RenderRegistry::Add(RenderRegistry::Get().sprites, this); }
void SpriteRenderer::EngineOnDisable() {
    if (auto* r = RenderRegistry::Find()) RenderRegistry::Remove(r->sprites, this);
}

}  // namespace engine
