#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Creation order of drawables: the tie-break between equal sorting orders.
inline std::uint64_t NextDrawSequence() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

class SpriteRenderer;
class ParticleSystem;
class Camera;
class Canvas;

// The enabled drawables of one engine, kept as they are enabled and disabled, so the backend
// draws without searching the scene.
class RenderRegistry final : public EngineSystem {
public:
    // A fresh value, unique across registries, whenever the drawable set changes (a sprite or particle system
    // enabled or disabled, a static sprite changed): the backend keeps what it derived until then.
    static std::uint64_t NextVersion() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::uint64_t version = NextVersion();
    void Touch() { version = NextVersion(); }

    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;

    // The current engine's registry, or null when no engine runs or it was never made.
    static RenderRegistry* Find() {
        return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderRegistry>() : nullptr;
    }
    static RenderRegistry& Get() { return Engine::Current().System<RenderRegistry>(); }

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace engine
