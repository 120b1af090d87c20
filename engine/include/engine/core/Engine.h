#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SnapshotPool.h"

namespace engine {

// Points in the frame where engine systems (physics, tweens, UI, navigation) run.
enum class FramePhase {
    FrameBegin,       // after platform events and posted work, before Start
    FixedStep,        // each fixed step, after FixedUpdate (tweens, then the physics step and its contacts)
    PointerDispatch,  // after the fixed steps, before Update
    AfterUpdate,      // after Update and routines (normal-update tweens)
    AfterLateUpdate,  // after LateUpdate (late-update tweens)
    EndOfFrame,       // after the frame's destroys, before drawing
};

// Per-engine service (physics world, tween manager, ...), created on first use and destroyed
// after every scene object is gone.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
};

// The frame loop and object registry. Exactly one is current; tests make one per test.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    // One frame of `frameSeconds` real time.
    void Step(float frameSeconds);
    // Frames of a fixed length (tests).
    void StepFrames(int count, float frameSeconds);
    // Runs frames until `done` returns true or `maxFrames` passed; returns whether done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds);

    // Waits until the load step of every background load has returned; their activation still waits
    // for a frame. A headless engine does this itself before a frame would find a load unfinished: its
    // frames take no real time, so no worker could keep pace with them.
    void JoinPendingLoads();

    // Platform input, applied at the start of the next frame.
    void QueueFocusChange(bool hasFocus);

    using HookToken = std::uint64_t;
    HookToken AddPhaseHook(FramePhase phase, int order, std::function<void()> fn);
    void RemovePhaseHook(HookToken token);

    template <class T>
    T& System() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it == systems_.end()) {
            auto made = std::make_unique<T>();
            T& ref = *made;
            systemOrder_.push_back(std::type_index(typeid(T)));
            systems_.emplace(std::type_index(typeid(T)), std::move(made));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Start-up hooks: before the first scene loads / after it has loaded.
    static void RegisterBeforeFirstSceneLoad(std::function<void()> fn);
    static void RegisterAfterFirstSceneLoad(std::function<void()> fn);
    static void ClearStartupHooks();  // tests
    // Runs the "before" hooks, loads `scene`, runs the "after" hooks.
    void Boot(const std::string& scene);

    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend class CreationBatch;
    friend class RoutineScheduler;
    friend class Time;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DestroyImmediate(Component*);
    friend void DontDestroyOnLoad(GameObject&);
    friend GameObject& Instantiate(const Prefab&, const Vector3&);
    friend GameObject& Instantiate(const Prefab&, Transform&);

    struct Hook {
        HookToken token;
        FramePhase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };

    // Object lifecycle.
    GameObject& NewObject(std::string name, Transform* parent, Scene* scene);
    void Register(Component& c);
    void OnActivated(GameObject& obj);      // subtree became active in hierarchy
    void OnDeactivated(GameObject& obj);    // subtree became inactive
    void Activate(Component& c);            // Awake if needed, OnEnable if enabled
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyObjectNow(GameObject& obj);
    void DestroyComponentNow(Component& c, bool objectGoing);
    void FlushPendingDestroys();
    void EndBatch();
    void CollectGarbage();
    void TearDownScene(Scene& scene);

    // The per-frame walks, each over the components whose type has that hook, in hook order
    // (execution order, then creation). The start list holds every component not yet started that has
    // any per-frame hook: a component without one has nothing that waits for its start.
    enum HookList : std::size_t { kStartList, kFixedUpdateList, kUpdateList, kLateUpdateList, kFocusList, kListCount };
    template <class F>
    void Walk(HookList list, F&& f);  // over the list as it stood at the start; skips components destroyed meanwhile
    void PrepareLists();
    void DropDeadFromLists();
    void RunPhase(FramePhase phase);
    void RunHook(Component& c, void (Component::*hook)(), const char* name);
    void ResumeRoutines();
    void ActivateLoadedScene(const std::string& name, LoadSceneMode mode, const SceneLoadContext& ctx);
    void MoveToScene(GameObject& obj, Scene& scene);
    Scene& creationScene();

    std::array<std::vector<Component*>, kListCount> lists_;
    std::vector<Component*> registered_;  // since the lists were last prepared; they join at the next walk
    bool listsHoldDead_ = false;
    bool listsHoldStarted_ = false;
    int walkDepth_ = 0;  // > 0 while a walk runs: the lists stay as they are until it ends
    std::vector<std::shared_ptr<Hook>> hooks_;  // sorted by phase, then order
    HookToken nextHook_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;  // unloaded; freed with the dead objects
    std::unique_ptr<Scene> persistent_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    int batchDepth_ = 0;
    std::vector<Ref<GameObject>> batchObjects_;
    std::vector<bool> focusQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // The copies RunPhase and ResumeRoutines walk, kept from frame to frame.
    SnapshotPool<std::shared_ptr<Hook>> hookSnapshots_;
    SnapshotPool<std::shared_ptr<RoutineState>> routineSnapshots_;
    SnapshotPool<Ref<Component>> componentSnapshots_;  // (de)activation walks
    SnapshotPool<Ref<GameObject>> objectSnapshots_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    Scene* buildingScene_ = nullptr;
    int callDepth_ = 0;  // > 0 while engine callbacks run: dead objects are freed only at depth 0
    double fixedAccumulator_ = 0;
    bool tearingDown_ = false;
};

// Report an exception caught at an engine boundary (hook, routine, handler, callback).
void ReportException(std::exception_ptr error, const std::string& where);

}  // namespace engine
