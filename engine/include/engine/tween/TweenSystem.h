#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {

// Owns the running tweens of one engine and advances them: fixed-update tweens in each fixed step
// (before physics), normal ones after Update and routines, late ones after LateUpdate, manual ones
// only through ManualUpdate.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Advances manual-update tweens.
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    // Advances the tweens of `type` by scaled or unscaled time, as each asks.
    void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

    std::size_t ActiveCount() const;
    // Kills every tween (completing each first when `complete`); returns how many were killed.
    int KillAll(bool complete = false);

    void Add(std::shared_ptr<detail::TweenCore> core);

private:
    void Compact();
    Engine* engine_ = nullptr;
    std::vector<Engine::HookToken> hooks_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int depth_ = 0;
    bool dirty_ = false;
};

// The current engine's tween system.
TweenSystem& Tweens();

}  // namespace engine::tween
