/*
 * Gives the tween tests an engine, linear tweens on plain floats, a log of callback names and a
 * clock that moves by hand.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

// One engine per test; float tweens on `value`, advanced by hand unless a test says otherwise.
class TweenTest : public ::testing::Test {
protected:
    engine::Engine eng;
    float value = 0;
    std::vector<std::string> log;

    // The getter and setter keep the raw pointer, so a target passed in must live as long as the
    // tween runs.
    engine::tween::Tween Float(float to, float duration, float* target = nullptr) {
        float* v = target ? target : &value;
        auto t = engine::tween::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, to, duration);
        t.SetEase(engine::tween::Ease::Linear).SetUpdate(engine::tween::UpdateType::Manual);
        return t;
    }
    // A callback set after Record replaces the recording one, so such a test must push its own
    // entry.
    void Record(engine::tween::Tween& t, const std::string& name = "") {
        t.OnStart([this, name] { log.push_back(name + "start"); })
            .OnStepComplete([this, name] { log.push_back(name + "step"); })
            .OnComplete([this, name] { log.push_back(name + "complete"); })
            .OnKill([this, name] { log.push_back(name + "kill"); });
    }
    void Advance(float dt) { engine::tween::Tweens().ManualUpdate(dt, dt); }
    // Matches whole entries: "step" does not count a member's "astep".
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& s : log) n += s == what;
        return n;
    }
};
