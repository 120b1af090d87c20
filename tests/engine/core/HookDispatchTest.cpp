/*
 * Checks which components the frame walk calls, in what order, and how it copes with changes made
 * while it runs. Small types that override single hooks append tagged lines to a log, and the
 * tests compare that log after a Step, clearing it first where creation lines would get in the
 * way. Trigger carries an action into a chosen hook, so that components can be added or switched
 * on in the middle of a walk. The log is declared before the engine so that hooks run at teardown
 * still have it to write to.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::HookRecorder;
using Log_ = std::vector<std::string>;

namespace {

// Components that have only some of the per-frame hooks, each writing "<tag>.<Hook>".
struct Tagged : Behaviour {
    Tagged(Log_& l, std::string t) : log(&l), tag(std::move(t)) {}
    void Add(const char* hook) { log->push_back(tag + "." + hook); }
    Log_* log;
    std::string tag;
};
struct OnlyLate : Tagged {
    using Tagged::Tagged;
    void LateUpdate() override { Add("LateUpdate"); }
};
struct OnlyStart : Tagged {
    using Tagged::Tagged;
    void Start() override { Add("Start"); }
};
struct UpdateBase : Tagged {
    using Tagged::Tagged;
    void Update() override { Add("Update"); }
};
struct InheritsUpdate : UpdateBase {  // its Update comes from the class in between
    using UpdateBase::UpdateBase;
};
class HiddenFixed : public Tagged {  // an override that cannot be named from outside
public:
    using Tagged::Tagged;

private:
    // Private access does not stop it from overriding the virtual, so the hook has to run like a
    // public one.
    void FixedUpdate() override { Add("FixedUpdate"); }
};
struct NoHooks : Behaviour {};

// Within a phase the order is that in which the components were added, so late1 comes before all
// and late2 after it; each phase finishes before the next begins.
TEST(HookDispatch, EachHookReachesTheTypesThatHaveItInHookOrder) {
    Log_ log;
    Engine eng;
    GameObject& go = GameObject::Create("a");
    go.AddComponent<OnlyLate>(log, "late1");
    go.AddComponent<NoHooks>();
    go.AddComponent<HookRecorder>(log, "all");
    go.AddComponent<OnlyStart>(log, "start");
    go.AddComponent<InheritsUpdate>(log, "inherited");
    go.AddComponent<HiddenFixed>(log, "hidden");
    go.AddComponent<OnlyLate>(log, "late2");
    log.clear();
    eng.Step(0.02f);
    EXPECT_EQ(log, (Log_{"all.Start", "start.Start", "all.FixedUpdate", "hidden.FixedUpdate", "all.Update",
                         "inherited.Update", "late1.LateUpdate", "all.LateUpdate", "late2.LateUpdate"}));
    log.clear();
    eng.Step(0.02f);
    EXPECT_EQ(log, (Log_{"all.FixedUpdate", "hidden.FixedUpdate", "all.Update", "inherited.Update",
                         "late1.LateUpdate", "all.LateUpdate", "late2.LateUpdate"}));
}

// Runs `action` once, in the hook named `when`, on its first frame.
struct Trigger : Behaviour {
    std::string when;
    std::function<void()> action;
    Trigger(std::string w, std::function<void()> a) : when(std::move(w)), action(std::move(a)) {}
    void Start() override { Fire("Start"); }
    void FixedUpdate() override { Fire("FixedUpdate"); }
    void Update() override { Fire("Update"); }
    void LateUpdate() override { Fire("LateUpdate"); }
    void Fire(const char* hook) {
        // The action is moved out before it is called, so it cannot fire again, and the temporary
        // keeps it alive while it runs.
        if (when == hook && action) std::exchange(action, nullptr)();
    }
};

// Repeated for each phase, since a component added in Start could otherwise still be reached by
// the later phases of the same frame.
TEST(HookDispatch, AComponentAddedDuringAWalkStartsNextFrameAndUpdatesOnlyAfterItsStart) {
    for (const char* when : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(when);
        Log_ log;
        Engine eng;
        GameObject& go = GameObject::Create("spawner");
        go.AddComponent<Trigger>(when, [&] {
            GameObject::Create("new").AddComponent<HookRecorder>(log, "new");
            // Added to the object whose hook is running, so its component list changes during the
            // walk. It has no Start of its own, yet its LateUpdate also waits for the next frame.
            go.AddComponent<OnlyLate>(log, "late");
        });
        eng.Step(0.02f);
        EXPECT_EQ(log, (Log_{"new.Awake", "new.OnEnable"})) << "nothing more in the frame it was added";
        log.clear();
        eng.Step(0.02f);
        EXPECT_EQ(log, (Log_{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate", "late.LateUpdate"}));
    }
}

TEST(HookDispatch, WhatAStartTurnsOnStartsInTheSameWalkOnlyIfItComesLaterInOrder) {
    Log_ log;
    Engine eng;
    auto& earlier = GameObject::Create("before").AddComponent<HookRecorder>(log, "earlier");
    // Awake and OnEnable already ran when it was added; only OnEnable repeats later, and the Start
    // still owed comes after it.
    earlier.SetEnabled(false);
    // This object is older than the switch, but the place in the walk goes by when the component
    // was added.
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject::Create("switch").AddComponent<Trigger>("Start", [&] {
        earlier.SetEnabled(true);
        hidden.SetActive(true);  // awakes and enables what the object holds
    });
    hidden.AddComponent<HookRecorder>(log, "later");  // made after the switch: after it in hook order
    log.clear();
    eng.Step(0.02f);
    // The earlier one had its turn in the walk while still disabled: it waits for the next frame's Start,
    // and updates only after it.
    EXPECT_EQ(log, (Log_{"earlier.OnEnable", "later.Awake", "later.OnEnable", "later.Start", "later.FixedUpdate",
                         "later.Update", "later.LateUpdate"}));
    log.clear();
    eng.Step(0.02f);
    EXPECT_EQ(log, (Log_{"earlier.Start", "earlier.FixedUpdate", "later.FixedUpdate", "earlier.Update",
                         "later.Update", "earlier.LateUpdate", "later.LateUpdate"}));
}

struct Killer : Behaviour {
    Ref<Component> victim;
    // In the second frame the victim is already destroyed, so get() gives null here.
    void Update() override { DestroyImmediate(victim.get()); }
};
struct LateThrower : Behaviour {
    void LateUpdate() override { throw std::runtime_error("late broke"); }
};

TEST(HookDispatch, DestroyedOnesAreSkippedAndFailuresAreReportedWithTheTypeAndHook) {
    testing_support::ExpectLogError("std::runtime_error: late broke", 2);
    Log_ log;
    Engine eng;
    std::vector<std::string> where;
    auto token = Log::AddMessageListener([&](const std::string&, const std::string& at, LogType t) {
        if (t == LogType::Exception) where.push_back(at);
    });
    auto& killer = GameObject::Create("k").AddComponent<Killer>();
    auto& victim = GameObject::Create("v").AddComponent<HookRecorder>(log, "victim");
    // The killer comes first in the walk, so the victim is gone before its turn to Update.
    killer.victim = victim;
    GameObject::Create("t").AddComponent<LateThrower>();
    auto& survivor = GameObject::Create("s").AddComponent<HookRecorder>(log, "survivor");
    log.clear();
    eng.StepFrames(2, 0.02f);
    // The listener writes to where, which is destroyed before the engine, so it must be removed
    // before the test ends.
    Log::RemoveMessageListener(token);
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "survivor.LateUpdate"), 2) << "a throw stops only its own hook";
    ASSERT_EQ(where.size(), 2u);
    EXPECT_NE(where[0].find("LateThrower.LateUpdate"), std::string::npos) << where[0];
    EXPECT_FALSE(survivor.destroyed());
}

TEST(HookDispatch, ComponentLookupsFindTheSameAsACast) {
    Log_ log;
    Engine eng;
    GameObject& go = GameObject::Create("a");
    auto& recorder = go.AddComponent<HookRecorder>(log, "r");
    auto& late = go.AddComponent<OnlyLate>(log, "l");
    // The transform is the first component of an object, so the widest lookup finds it. It is not
    // a Behaviour, so that lookup gives the recorder.
    EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
    EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
    EXPECT_EQ(go.GetComponent<Behaviour>(), &recorder);
    EXPECT_EQ(go.GetComponent<OnlyLate>(), &late);
    EXPECT_EQ(go.GetComponent<const OnlyLate>(), &late);
    EXPECT_EQ(go.GetComponent<NoHooks>(), nullptr);
    EXPECT_EQ(go.GetComponents<Component>().size(), 3u);
    EXPECT_EQ(go.GetComponents<Tagged>(), (std::vector<Tagged*>{&late}));
    // Immediate destruction hides the component from lookups at once, without waiting for the end
    // of the frame.
    DestroyImmediate(&late);
    EXPECT_EQ(go.GetComponent<OnlyLate>(), nullptr);
}

}  // namespace
