/*
 * Pins down when a component's creation, update and teardown hooks run as objects are made,
 * switched on and off, instantiated from prefabs, put into scenes and destroyed. HookRecorder
 * components append "<tag>.<Hook>" lines to the fixture's log, which the tests compare after a
 * direct call or a Step. Awake and OnEnable run at once on an active object, Start waits for the
 * next frame, and Destroy takes effect at the end of a frame. The tests at the end use plain
 * counters and flags to check objects that are being destroyed or already are.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::HookRecorder;
using Log_ = std::vector<std::string>;

namespace {

// Keeps the lines of one tag and strips the tag and its dot: with tag "a", "a.Start" becomes
// "Start" while "ab.Start" is dropped. The search is tied to position 0, so the tag cannot match
// further in.
Log_ Filter(const Log_& log, const std::string& tag) {
    Log_ out;
    for (const auto& l : log)
        if (l.rfind(tag + ".", 0) == 0) out.push_back(l.substr(tag.size() + 1));
    return out;
}
// The text "Update" is also part of FixedUpdate and LateUpdate, so all three go. Tests use it when
// the number of updates does not matter.
Log_ WithoutUpdates(const Log_& log) {
    Log_ out;
    for (const auto& l : log)
        if (l.find("Update") == std::string::npos) out.push_back(l);
    return out;
}

class HookOrder : public ::testing::Test {
protected:
    // A recorded parent "p" with a recorded child "c", past their first frame, log cleared.
    std::pair<GameObject&, GameObject&> RecordedParentAndChild() {
        auto& parent = GameObject::Create("p");
        auto& child = GameObject::Create("c", &parent.transform());
        parent.AddComponent<HookRecorder>(log, "p");
        child.AddComponent<HookRecorder>(log, "c");
        eng.Step(0.01f);
        log.clear();
        return {parent, child};
    }

    Log_ log;  // before the engine: teardown hooks still write to it
    Engine eng;
};

TEST_F(HookOrder, CreationRunsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<HookRecorder>(log, "a");
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));
    eng.Step(0.02f);
    EXPECT_EQ(Filter(log, "a"), (Log_{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    eng.Step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Awake"), 1);
}

// The child is switched off only through its parent: its own flag stays true, which is what brings
// it back when the parent returns. Both directions run parent first.
TEST_F(HookOrder, SetActiveOfParentDisablesAndReenablesChildrenWithoutRepeatingAwakeOrStart) {
    auto [parent, child] = RecordedParentAndChild();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(log, (Log_{"p.OnDisable", "c.OnDisable"}));
    eng.Step(0.01f);  // inactive: no updates
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    parent.SetActive(true);
    EXPECT_EQ(log, (Log_{"p.OnEnable", "c.OnEnable"}));
    eng.Step(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.Start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.Update"), 1);
}

TEST_F(HookOrder, ComponentAddedToInactiveObjectWaitsForFirstActivation) {
    auto& go = GameObject::Create("a");
    // Inactive before the component is added, so even Awake is put off until the first activation.
    go.SetActive(false);
    go.AddComponent<HookRecorder>(log, "a");
    eng.Step(0.01f);
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    EXPECT_EQ(log, (Log_{"a.Awake", "a.OnEnable"}));
    eng.Step(0.01f);
    EXPECT_EQ(WithoutUpdates(Filter(log, "a")), (Log_{"Awake", "OnEnable", "Start"}));
}

TEST_F(HookOrder, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& r = go.AddComponent<HookRecorder>(log, "a");
    // Turning the object on awakes the component, but OnEnable and Start also need its own enabled
    // flag.
    r.SetEnabled(false);
    go.SetActive(true);
    eng.Step(0.01f);
    EXPECT_EQ(log, (Log_{"a.Awake"}));
    r.SetEnabled(true);
    eng.Step(0.01f);
    EXPECT_EQ(WithoutUpdates(log), (Log_{"a.Awake", "a.OnEnable", "a.Start"}));
}

// Awake and OnEnable run as a pair for the root and then for the child, once the builder has
// returned.
TEST_F(HookOrder, InstantiateRunsCreationHooksOfTheWholeTreeAtOnce) {
    Prefab prefab{"thing", [this](GameObject& root) {
                      root.AddComponent<HookRecorder>(log, "root");
                      auto& child = GameObject::Create("child", &root.transform());
                      child.AddComponent<HookRecorder>(log, "child");
                      EXPECT_TRUE(log.empty()) << "hooks must wait until the tree is built";
                  }};
    auto& go = Instantiate(prefab, Vector3{3, 4, 0});
    EXPECT_EQ(log, (Log_{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(go.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(go.name(), "thing");
}

TEST_F(HookOrder, InstantiateKeepsTheTemplatesRotationUnlessGivenOne) {
    Quaternion seenInAwake;
    struct RotationProbe : Behaviour {
        Quaternion* seen = nullptr;
        void Awake() override { *seen = transform().rotation(); }
    };
    Prefab prefab{"tilted", [&seenInAwake](GameObject& root) {
                      root.transform().SetEulerAngles({0, 0, 30});
                      // seen is set after AddComponent and used in Awake. That works only because
                      // hooks are held back until the tree is built; run at once, Awake would
                      // write through null.
                      root.AddComponent<RotationProbe>().seen = &seenInAwake;
                  }};
    auto& kept = Instantiate(prefab, Vector3{1, 0, 0});
    EXPECT_EQ(kept.transform().rotation(), Quaternion::Euler(0, 0, 30));
    auto& turned = Instantiate(prefab, Vector3{1, 0, 0}, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(turned.transform().rotation(), Quaternion::Euler(0, 0, 90));
    // Holds the value from the second Instantiate, which overwrote the 30 degrees seen by the
    // first.
    EXPECT_EQ(seenInAwake, Quaternion::Euler(0, 0, 90)) << "creation hooks see the given rotation";
}

// The builder's position is read as local to the parent: (1, 2, 0) under a parent at (10, 0, 0)
// ends at (11, 2, 0).
TEST_F(HookOrder, InstantiateUnderParentKeepsLocalPlacement) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    Prefab prefab{"p", [](GameObject& root) { root.transform().SetLocalPosition({1, 2, 0}); }};
    auto& go = Instantiate(prefab, parent.transform());
    EXPECT_EQ(go.transform().parent(), &parent.transform());
    EXPECT_EQ(go.transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(go.transform().position(), (Vector3{11, 2, 0}));
}

// Teardown goes child first, the reverse of switching off with SetActive, and each object gets
// OnDisable right before its OnDestroy.
TEST_F(HookOrder, DestroyOfParentWithChildrenRunsAtEndOfFrameChildrenFirst) {
    auto [parent, child] = RecordedParentAndChild();
    Ref<GameObject> p = parent, c = child;
    Destroy(parent);
    EXPECT_TRUE(p) << "destroy takes effect at the end of the frame";
    EXPECT_TRUE(log.empty());
    eng.Step(0.01f);
    // The frame still updates them, then tears them down.
    EXPECT_EQ(WithoutUpdates(log), (Log_{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_THROW(p->name(), DeadReferenceError);
}

// The object is inactive before the component arrives, so Awake never ran and neither teardown
// hook is owed.
TEST_F(HookOrder, OnDestroyOnlyForAwokenComponentsAndOnDisableOnlyForEnabledOnes) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<HookRecorder>(log, "never");
    DestroyImmediate(&go);
    EXPECT_TRUE(log.empty());
}

TEST_F(HookOrder, DestroyComponentKeepsObject) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<HookRecorder>(log, "a");
    Ref<HookRecorder> ref = r;
    // Destroys just the component; its object must stay and stop finding it in lookups.
    Destroy(r);
    eng.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<HookRecorder>(), nullptr);
    EXPECT_FALSE(go.destroyed());
}

// Order is set per type, so these add nothing but a type of their own; the plain recorder stays at
// 0 between them.
struct Early : HookRecorder { using HookRecorder::HookRecorder; };
struct Late : HookRecorder { using HookRecorder::HookRecorder; };

TEST_F(HookOrder, ExecutionOrderRunsLowerFirstInEveryPhaseIncludingSceneCreation) {
    ExecutionOrder::Set<Early>(-100);
    ExecutionOrder::Set<Late>(100);
    // Built in the reverse of the expected order, so a pass cannot come from creation order.
    SceneManager::RegisterScene("order-scene", {nullptr, [this](Scene&, const SceneLoadContext&) {
                                                     GameObject::Create("x").AddComponent<Late>(log, "late");
                                                     GameObject::Create("y").AddComponent<HookRecorder>(log, "mid");
                                                     GameObject::Create("z").AddComponent<Early>(log, "early");
                                                 }});
    SceneManager::LoadScene("order-scene");
    EXPECT_EQ(log, (Log_{"early.Awake", "early.OnEnable", "mid.Awake", "mid.OnEnable", "late.Awake",
                         "late.OnEnable"}));
    log.clear();
    eng.Step(0.02f);
    EXPECT_EQ(log, (Log_{"early.Start", "mid.Start", "late.Start", "early.FixedUpdate", "mid.FixedUpdate",
                         "late.FixedUpdate", "early.Update", "mid.Update", "late.Update", "early.LateUpdate",
                         "mid.LateUpdate", "late.LateUpdate"}));
    // The settings outlast the engine and would reorder later tests that use these types.
    ExecutionOrder::Set<Early>(0);
    ExecutionOrder::Set<Late>(0);
}

TEST_F(HookOrder, FocusChangesReachComponentsAtTheStartOfTheNextFrame) {
    GameObject::Create("a").AddComponent<HookRecorder>(log, "a");
    log.clear();
    eng.QueueFocusChange(false);
    EXPECT_TRUE(log.empty());
    eng.Step(0.01f);
    ASSERT_FALSE(log.empty());
    // Focus comes even before Start: the component has not had its first frame yet.
    EXPECT_EQ(log.front(), "a.Focus(false)");
    EXPECT_FALSE(Application::isFocused());
}

}  // namespace

namespace {

struct Counts : engine::Behaviour {
    int* updates;
    explicit Counts(int* u) : updates(u) {}
    void Update() override { ++*updates; }
};
struct AddsOnDestroy : engine::Behaviour {
    int* updates;
    explicit AddsOnDestroy(int* u) : updates(u) {}
    // Runs while the object is being torn down, so the new component joins an object that is
    // already on its way out.
    void OnDestroy() override { gameObject().AddComponent<Counts>(updates); }
};

TEST(HookOrderEdges, ComponentAddedDuringOnDestroyGoesWithItsObject) {
    engine::Engine eng;
    int updates = 0;
    auto& go = engine::GameObject::Create("dying");
    go.AddComponent<AddsOnDestroy>(&updates);
    engine::Destroy(go);
    // The first frame destroys the object; the other two would show a leftover Counts still
    // updating.
    eng.StepFrames(3, 0.02f);
    EXPECT_EQ(updates, 0);
}

struct UsesItselfAfterDestroy : engine::Behaviour {
    // The results live in the test, since the component itself is gone before they are checked.
    bool* refusedComponent;
    bool* refusedChild;
    int updates = 0;
    UsesItselfAfterDestroy(bool* component, bool* child) : refusedComponent(component), refusedChild(child) {}
    void Update() override {
        engine::DestroyImmediate(&gameObject());
        // Still allocated until the end of the frame; using it is refused clearly.
        try {
            gameObject().AddComponent<Counts>(&updates);
        } catch (const engine::DeadReferenceError&) {
            *refusedComponent = true;
        }
        try {
            engine::GameObject::Create("child", &transform());
        } catch (const engine::DeadReferenceError&) {
            *refusedChild = true;
        }
    }
};

TEST(HookOrderEdges, DestroyedObjectsTakeNoNewComponentsOrChildren) {
    engine::Engine eng;
    bool component = false, child = false;
    engine::GameObject::Create("gone").AddComponent<UsesItselfAfterDestroy>(&component, &child);
    eng.StepFrames(2, 0.02f);
    EXPECT_TRUE(component);
    EXPECT_TRUE(child);
}

}  // namespace
