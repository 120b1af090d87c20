#include <mutex>

#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/uiparticles/UIParticleSystem.h"

namespace engine {
namespace {

void DrawEmitters(DrawContext& ctx) {
    if (!Engine::HasCurrent()) return;
    auto* reg = Engine::Current().FindSystem<UIParticleRegistry>();
    if (!reg) return;
    for (UIParticleSystem* emitter : reg->emitters) {
        if (emitter->particles().empty()) continue;
        const Canvas* canvas = emitter->GetComponentInParent<Canvas>();
        auto toScreen = [&](const Vector3& p) { return canvas ? ctx.CanvasToScreen(*canvas, p) : ctx.WorldToScreen(p); };
        const Material* material = emitter->material();
        const float groupAlpha = CanvasGroup::EffectiveAlpha(emitter->gameObject());
        for (const UIParticle& p : emitter->particles()) {
            const Vector2 center = toScreen(p.position);
            const float w = (toScreen(p.position + Vector3{p.size.x, 0, 0}) - center).magnitude();
            const float h = (toScreen(p.position + Vector3{0, p.size.y, 0}) - center).magnitude();
            Color c = p.color;
            if (material->mode == MaterialMode::Tinted)
                c = {c.r * material->tint.r, c.g * material->tint.g, c.b * material->tint.b, c.a * material->tint.a};
            c.a *= groupAlpha;
            ctx.DrawSprite(emitter->sprite, center, {w, h}, p.rotation, c, material->mode);
        }
    }
}

}  // namespace

// Particles fly over the overlay UI, so they draw after it.
void InstallUIParticleDrawer() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterDrawer(DrawOrder::ScreenUI, DrawEmitters); });
}

}  // namespace engine
