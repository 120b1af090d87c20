/*
 * Advances the live tweens from the frame loop. Three phase hooks and ManualUpdate feed one Update
 * pass, which ticks the tweens of the matching update type and passes over those that are dead or
 * have a parent. Such entries stay in the list until no pass is running, so indices hold while
 * callbacks add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine::tween {

TweenSystem::TweenSystem() : engine_(&Engine::Current()) {
    hooks_.push_back(engine_->AddPhaseHook(FramePhase::FixedStep, 0, [this] {
        const float dt = Time::fixedDeltaTime();
        // With a fixed step of 0.02 and a time scale of 0.5 the unscaled delta is 0.04. A scale of
        // zero would divide by zero, so dt then serves for both.
        const float scale = Time::timeScale();
        // One fixed step stands for fixedDeltaTime of game time, which is that divided by the
        // time scale in real time.
        Update(UpdateType::Fixed, dt, scale > 0 ? dt / scale : dt);
    }));
    hooks_.push_back(engine_->AddPhaseHook(FramePhase::AfterUpdate, 0, [this] {
        Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
    }));
    hooks_.push_back(engine_->AddPhaseHook(FramePhase::AfterLateUpdate, 0, [this] {
        Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
    }));
}

TweenSystem::~TweenSystem() {
    // The hooks capture this, so they must be gone before the object is.
    for (auto token : hooks_) engine_->RemovePhaseHook(token);
}

void TweenSystem::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    Update(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void TweenSystem::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // Counts nested passes, as when a tween callback calls ManualUpdate. Only the outermost one
    // compacts: erasing in an inner pass would shift the entries that the outer loop still indexes
    // up to its old count.
    ++depth_;
    // Tweens made during this pass wait for the next one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* core = tweens_[i].get();
        if (core->dead || core->parent) {
            dirty_ = true;
            continue;
        }
        if (core->updateType != type) continue;
        core->Tick(core->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        if (core->dead) dirty_ = true;
    }
    --depth_;
    if (depth_ == 0 && dirty_) Compact();
}

void TweenSystem::Compact() {
    dirty_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenCore>& c) { return c->dead || c->parent; });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) {
        return !c->dead && !c->parent;
    }));
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    // Callbacks may make new tweens: only those alive now are killed.
    auto snapshot = tweens_;
    for (auto& c : snapshot) {
        // Tested at each turn, since an earlier Kill may have run a callback that ended this tween
        // too; it is then not counted.
        if (c->dead || c->parent) continue;
        c->Kill(complete);
        ++killed;
    }
    dirty_ = true;
    // Called from inside a tick, this leaves the erasing to the running Update.
    if (depth_ == 0) Compact();
    return killed;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) { tweens_.push_back(std::move(core)); }

TweenSystem& Tweens() { return Engine::Current().System<TweenSystem>(); }

}  // namespace engine::tween
