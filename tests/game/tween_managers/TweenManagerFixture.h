/*
 * Gives the tween manager tests a component whose behaviour can be read from one float and a list
 * of strings. A test builds a probe, adjusts its settings, plays it and then advances the manual
 * clock itself, so the expected values can be worked out exactly. Makes, resets and the settings'
 * events can all go to the fixture's log, which lets a test check their order against each other.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "packages/TweenManagers/TweenManager.h"

namespace tm_test {

using Quorvane::TweenManagers::TweenCompleteMode;
using Quorvane::TweenManagers::TweenGeneralSettings;
using Quorvane::TweenManagers::TweenManager;

// Tweens its own `value` from wherever it stands to `endValue`, logging makes and resets.
class ProbeTween : public TweenManager {
public:
    std::string label;
    // May stay null, in which case makes and resets go unrecorded.
    std::vector<std::string>* log = nullptr;
    float value = 0;
    float endValue = 10;
    float stored = 0;

protected:
    engine::tween::Tween TriggerTween() override {
        if (log) log->push_back("play " + label);
        // Getter and setter reach this component through `this`, so a tween that outlives its
        // probe must not be advanced.
        auto t = engine::tween::To<float>([this] { return value; }, [this](const float& v) { value = v; }, endValue,
                                          TweenSettings.Duration);
        if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) t.From();
        return t;
    }
    void StoreTween() override { stored = value; }
    void ResetTween() override {
        if (log) log->push_back("reset " + label);
        value = stored;
    }
};

class TweenManagerTest : public ::testing::Test {
protected:
    engine::Engine eng;
    std::vector<std::string> log;

    // Makes an object with a T whose editor data `setup` fills before the creation hooks run.
    template <class T, class F>
    T& Build(const std::string& name, F setup) {
        T* made = nullptr;
        {
            // The inner scope ends the batch before the return, so the hooks see what `setup`
            // filled in; that is why `stored` holds the value given there and not 0.
            engine::CreationBatch batch;
            auto& obj = engine::GameObject::Create(name);
            made = &obj.AddComponent<T>();
            setup(*made, obj);
        }
        return *made;
    }
    // A probe on manual updates with a linear ease, so tests advance it exactly.
    ProbeTween& Probe(const std::string& label, float value = 0, float endValue = 10) {
        return Build<ProbeTween>(label, [&](ProbeTween& p, engine::GameObject&) {
            p.label = label;
            p.log = &log;
            p.value = value;
            p.endValue = endValue;
            p.TweenSettings.EaseType = engine::tween::Ease::Linear;
            p.TweenSettings.Update = engine::tween::UpdateType::Manual;
        });
    }
    void Advance(float dt) { engine::tween::Tweens().ManualUpdate(dt, dt); }
    void LogEvents(TweenGeneralSettings& s, const std::string& label) {
        // `label` is captured by value because the handlers run long after this call has returned.
        s.OnTweenStarted->Add([this, label] { log.push_back("started " + label); });
        s.OnTweenPlayed->Add([this, label] { log.push_back("played " + label); });
        s.OnTweenFinished->Add([this, label] { log.push_back("finished " + label); });
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& s : log) n += s == what;
        return n;
    }
};

}  // namespace tm_test
