/*
 * Runs the game frame by frame and manages the life of objects and components. New components wait
 * in registered_, PrepareLists sorts them into the hook lists, and Walk visits them there.
 * Activate, Enable and Disable call the life-cycle hooks. Destruction has two stages:
 * DestroyObjectNow and DestroyComponentNow run the hooks and mark things dead, then CollectGarbage
 * frees the memory once no hook or walk is on the stack. Exceptions from hooks are logged and go
 * no further, and a halt in Application cuts walks and phases short.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Set by the constructor and cleared as the last step of the destructor, so hooks that run during
// teardown can still reach the engine through Current.
Engine* g_current = nullptr;

// A function-local static is built on first use, so hooks can be registered from static
// initialisers whatever their order. The list outlives an engine until ClearStartupHooks empties
// it.
std::vector<std::function<void()>>& BeforeFirstScene() {
    static std::vector<std::function<void()>> v;
    return v;
}
std::vector<std::function<void()>>& AfterFirstScene() {
    static std::vector<std::function<void()>> v;
    return v;
}

// Floating sums of frame times must not miss a fixed step by a rounding error.
constexpr double kStepTolerance = 1e-7;

// Counts nesting for the length of a scope and counts back down even when an exception leaves it.
// CollectGarbage does nothing while callDepth_ or walkDepth_ is above zero, so a missed decrement
// would stop memory from being freed.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

void ReportException(std::exception_ptr error, const std::string& where) { Log::Exception(error, where); }
void ReportCallbackException(std::exception_ptr error, const char* where) { Log::Exception(error, where); }

// Throws before touching shared state if an engine exists. The resets clear what an earlier engine
// left in Time and Application.
Engine::Engine() {
    if (g_current) throw std::logic_error("An engine is already running");
    g_current = this;
    Time::Reset();
    Application::Reset();
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

// The order matters: background workers are joined first, then scenes run their destroy hooks,
// then remaining routine frames go, and the dead are freed while the scenes still exist. Systems
// outlive the objects, so hooks can use them, and are erased in the reverse of systemOrder_.
Engine::~Engine() {
    tearingDown_ = true;
    for (auto& op : asyncLoads_)
        if (op->worker.joinable()) op->worker.join();
    asyncLoads_.clear();
    for (auto& s : scenes_) TearDownScene(*s);
    TearDownScene(*persistent_);
    for (auto& r : routines_)
        if (r->root) {
            r->root.destroy();
            r->root = {};
        }
    routines_.clear();
    // CollectGarbage returns early at a non-zero depth, so the count is forced to zero here.
    callDepth_ = 0;
    CollectGarbage();
    scenes_.clear();
    persistent_.reset();
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_.erase(*it);
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// The first scene in the list is the active one. An empty list gets an "Untitled" scene, so the
// reference is valid in either case.
Scene& Engine::activeScene() {
    if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled"));
    return *scenes_.front();
}

// While a scene is being built, new objects without a parent or an explicit scene go there instead
// of into the active one.
Scene& Engine::creationScene() { return buildingScene_ ? *buildingScene_ : activeScene(); }

// ---------------- objects ----------------

GameObject& Engine::NewObject(std::string name, Transform* parent, Scene* scene) {
    if (parent && parent->destroyed())
        throw DeadReferenceError("Cannot create '" + name + "' under a destroyed parent");
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject& ref = *obj;
    auto t = std::make_unique<Transform>();
    t->gameObject_ = &ref;
    // The Transform counts as awake from the start and skips Register, so it gets no Awake call
    // and no place in the hook lists.
    t->awoken_ = true;
    ref.transform_ = t.get();
    ref.components_.push_back(std::move(t));
    // An explicit scene wins, then the parent's scene, then creationScene.
    Scene& target = scene ? *scene : (parent ? *parent->gameObject().scene() : creationScene());
    ref.scene_ = &target;
    target.objects_.push_back(std::move(obj));
    // Inside a CreationBatch the object is marked as under construction, which makes
    // GameObject::Attach hold back Awake until EndBatch.
    if (batchDepth_ > 0) {
        ref.constructing_ = true;
        batchObjects_.emplace_back(&ref);
    }
    // Done last, when the object already has its transform and scene, both of which SetParent
    // reads. Passing false keeps the local position, rotation and scale as they are.
    if (parent) ref.transform_->SetParent(parent, false);
    return ref;
}

// Moves the owning pointer from one scene's list to the other, then does the same for the
// children. Children are visited even when the object itself is already in the target scene.
void Engine::MoveToScene(GameObject& obj, Scene& scene) {
    if (obj.scene_ != &scene && obj.scene_) {
        auto& from = obj.scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &obj; });
        if (it != from.end()) {
            scene.objects_.push_back(std::move(*it));
            from.erase(it);
        }
        obj.scene_ = &scene;
    }
    for (Transform* child : obj.transform().children()) MoveToScene(child->gameObject(), scene);
}

// typeid on the reference yields the most derived type, so an order set for a concrete class
// applies. The order is copied here, and sequence_ breaks ties by time of registration. The
// component reaches the hook lists at the next PrepareLists.
void Engine::Register(Component& c) {
    c.executionOrder_ = ExecutionOrder::Get(std::type_index(typeid(c)));
    c.sequence_ = nextSequence_++;
    registered_.push_back(&c);
}

// An exception is logged under the component's type and hook name and stops here, so one failing
// hook does not end the walk. The raised depth keeps the component's memory in place while its
// code is on the stack.
void Engine::RunHook(Component& c, void (Component::*hook)(), const char* name) {
    DepthGuard guard(callDepth_);
    try {
        (c.*hook)();
    } catch (...) {
        ReportException(std::current_exception(), TypeNameOf(c) + "." + name);
    }
}

void Engine::Activate(Component& c) {
    // A halt stops creation where it happened: later components never see what it left missing.
    if (c.destroyed() || Application::halted()) return;
    if (!c.awoken_) {
        // Set before the call, so that an activation caused by Awake itself does not run Awake
        // twice.
        c.awoken_ = true;
        RunHook(c, &Component::Awake, "Awake");
    }
    // Checked afresh because Awake may have destroyed, disabled or deactivated the component, or
    // halted the game.
    if (!c.destroyed() && !Application::halted() && !c.enabledState_ && c.enabledSelf() &&
        c.gameObject().activeInHierarchy())
        Enable(c);
}

// enabledState_ records whether the component has been told it is on, while enabledSelf is what it
// asks for. The flag changes before the hooks, so a nested call returns at once. The engine's own
// hook runs before the public one.
void Engine::Enable(Component& c) {
    if (c.enabledState_ || c.destroyed() || Application::halted()) return;
    c.enabledState_ = true;
    RunHook(c, &Component::EngineOnEnable, "OnEnable");
    RunHook(c, &Component::OnEnable, "OnEnable");
}

// Does nothing unless Enable ran before, which keeps the two paired. Unlike Enable it ignores a
// halt, so teardown after a halt still delivers OnDisable.
void Engine::Disable(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    RunHook(c, &Component::EngineOnDisable, "OnDisable");
    RunHook(c, &Component::OnDisable, "OnDisable");
}

void Engine::OnActivated(GameObject& obj) {
    if (obj.constructing_ || obj.destroyed()) return;
    // Awake may add components: walk a copy.
    auto components = componentSnapshots_.Take();
    // Holds Refs instead of plain pointers, because a hook may destroy a component that comes
    // later in the list; such an entry then yields null.
    std::vector<Ref<Component>>& list = *components;
    for (auto& c : obj.components_) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.get(); c && obj.activeInHierarchy() && !dynamic_cast<Transform*>(c)) Activate(*c);
    auto kids = objectSnapshots_.Take();
    std::vector<Ref<GameObject>>& children = *kids;
    for (Transform* t : obj.transform().children()) children.emplace_back(&t->gameObject());
    for (auto& ch : children)
        if (GameObject* g = ch.get(); g && g->activeInHierarchy()) OnActivated(*g);
}

// Stops routines and disables the components of this object first, then goes down to the children.
void Engine::OnDeactivated(GameObject& obj) {
    auto components = componentSnapshots_.Take();
    std::vector<Ref<Component>>& list = *components;
    for (auto& c : obj.components_) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.get()) {
            c->StopAllRoutines();
            Disable(*c);
        }
    auto kids = objectSnapshots_.Take();
    std::vector<Ref<GameObject>>& children = *kids;
    for (Transform* t : obj.transform().children()) children.emplace_back(&t->gameObject());
    // The children are tested by their own flag, since under an inactive parent activeInHierarchy
    // is false for all of them. With child A switched on and child B switched off, A is
    // deactivated now and B is skipped because it was inactive already.
    for (auto& ch : children)
        if (GameObject* g = ch.get(); g && g->activeSelf()) OnDeactivated(*g);
}

// Runs OnDisable before OnDestroy, and OnDestroy just for a component that was awake. With
// objectGoing false the component moves from its object to deadComponents_; either way its memory
// stays until CollectGarbage.
void Engine::DestroyComponentNow(Component& c, bool objectGoing) {
    if (c.destroyed()) return;
    c.StopAllRoutines();
    Disable(c);
    if (c.awoken_ && !dynamic_cast<Transform*>(&c)) RunHook(c, &Component::OnDestroy, "OnDestroy");
    // Marked dead after OnDestroy, so the component still counts as alive inside its own hook.
    c.token_->alive = false;
    c.StopAllRoutines();  // OnDestroy may have started one
    listsHoldDead_ = true;  // dropped from the hook lists before it is freed
    if (objectGoing) return;  // the object's own list goes with the object
    auto& owned = c.gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != owned.end()) {
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
    }
}

// Destroys depth first: children go before their parent. On each object the components are
// disabled before the first OnDestroy runs, so no OnDestroy meets a sibling from this list that is
// still enabled.
void Engine::DestroyObjectNow(GameObject& obj) {
    if (obj.destroyed()) return;
    // Makes a Destroy call on this object from one of its hooks a no-op instead of a new queue
    // entry.
    obj.pendingDestroy_ = true;
    std::vector<Ref<GameObject>> children;
    for (Transform* t : obj.transform().children()) children.emplace_back(&t->gameObject());
    for (auto& ch : children)
        if (GameObject* g = ch.get()) DestroyObjectNow(*g);
    std::vector<Ref<Component>> list;
    for (auto& c : obj.components_) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.get(); c && !dynamic_cast<Transform*>(c)) {
            c->StopAllRoutines();
            Disable(*c);
        }
    for (auto& r : list)
        if (Component* c = r.get(); c && !dynamic_cast<Transform*>(c)) DestroyComponentNow(*c, true);
    // A component added by an OnDestroy must not outlive its object in the hook list.
    for (auto& c : obj.components_)
        if (!c->destroyed() && !dynamic_cast<Transform*>(c.get())) DestroyComponentNow(*c, true);
    if (obj.destroyed()) return;  // an OnDestroy destroyed it already
    // The Transform and the object die last, so OnDestroy hooks can still use them.
    obj.transform_->token_->alive = false;
    obj.token_->alive = false;
    // The parent holds a plain pointer to this transform, which would dangle once the object is
    // freed.
    if (Transform* p = obj.transform_->parent_) {
        auto& c = p->children_;
        c.erase(std::remove(c.begin(), c.end(), obj.transform_), c.end());
        obj.transform_->parent_ = nullptr;
    }
    if (Scene* s = obj.scene_) {
        auto& objs = s->objects_;
        auto it = std::find_if(objs.begin(), objs.end(), [&](const auto& p) { return p.get() == &obj; });
        if (it != objs.end()) {
            // Ownership passes to deadObjects_ instead of ending here, because a caller further up
            // the stack may still use the object.
            deadObjects_.push_back(std::move(*it));
            objs.erase(it);
        }
    }
}

void Engine::FlushPendingDestroys() {
    // OnDestroy may destroy more; bounded so a cycle of re-creation cannot hang the frame.
    for (int round = 0; round < 64; ++round) {
        // If 64 rounds are not enough, the remaining entries stay queued for the next flush.
        if (pendingObjectDestroys_.empty() && pendingComponentDestroys_.empty()) return;
        std::vector<Ref<Component>> comps;
        // Swapped out before running, so that a hook can queue more while this round is being
        // iterated.
        comps.swap(pendingComponentDestroys_);
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingObjectDestroys_);
        for (auto& c : comps)
            if (Component* p = c.get()) DestroyComponentNow(*p, false);
        for (auto& o : objs)
            if (GameObject* p = o.get()) DestroyObjectNow(*p);
        // The lists go back with their room unless more was asked for meanwhile.
        comps.clear();
        objs.clear();
        if (pendingComponentDestroys_.empty()) pendingComponentDestroys_.swap(comps);
        if (pendingObjectDestroys_.empty()) pendingObjectDestroys_.swap(objs);
    }
}

// Frees what earlier destroys marked dead. Inside a hook or walk it leaves everything for a later
// call, since frames on the stack may hold plain pointers to the dead.
void Engine::CollectGarbage() {
    if (callDepth_ > 0 || walkDepth_ > 0) return;
    // Must come before the freeing: the hook lists hold plain pointers, and checking destroyed()
    // on a freed component would read released memory.
    if (listsHoldDead_) DropDeadFromLists();
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->root; }),
                    routines_.end());
    std::vector<std::unique_ptr<GameObject>> objs;
    // Moved into locals so that a destructor which adds to the dead lists does not change a vector
    // while it is being cleared.
    objs.swap(deadObjects_);
    std::vector<std::unique_ptr<Component>> comps;
    comps.swap(deadComponents_);
    std::vector<std::unique_ptr<Scene>> scenes;
    scenes.swap(deadScenes_);
    // Destructors of the dead run here; they must not call back into hooks.
    scenes.clear();
    comps.clear();
    objs.clear();
    // The lists keep their room for the next dead.
    if (deadObjects_.empty()) deadObjects_.swap(objs);
    if (deadComponents_.empty()) deadComponents_.swap(comps);
    if (deadScenes_.empty()) deadScenes_.swap(scenes);
}

// Destroying the roots is enough, because DestroyObjectNow takes the children with it.
void Engine::TearDownScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) DestroyObjectNow(*root);
    scene.loaded_ = false;
}

// Wakes what a batch created, in one order across its objects and not object by object. With
// (order, sequence) pairs (0,5), (-10,9) and (0,2), Awake runs for (-10,9), then (0,2), then
// (0,5).
void Engine::EndBatch() {
    auto objs = std::move(batchObjects_);
    batchObjects_.clear();
    std::vector<Component*> pending;
    // Cleared on the whole batch before the first Awake, so that a hook can activate or extend
    // another object of the batch and have it take effect.
    for (auto& r : objs)
        if (GameObject* g = r.get()) g->constructing_ = false;
    for (auto& r : objs)
        if (GameObject* g = r.get())
            for (auto& c : g->components_)
                if (!dynamic_cast<Transform*>(c.get())) pending.push_back(c.get());
    std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    });
    // Refs again, as an Awake may destroy a component that is still waiting its turn. One that was
    // woken meanwhile is skipped by its awoken_ flag.
    std::vector<Ref<Component>> refs(pending.begin(), pending.end());
    for (auto& r : refs)
        if (Component* c = r.get(); c && !c->awoken_ && c->gameObject().activeInHierarchy()) Activate(*c);
}

// Batches nest by counting, and just the outermost one triggers EndBatch. An object made in an
// inner batch therefore stays dormant until the outer scope closes.
CreationBatch::CreationBatch() { ++Engine::Current().batchDepth_; }
CreationBatch::~CreationBatch() {
    Engine& e = Engine::Current();
    if (--e.batchDepth_ == 0) e.EndBatch();
}

// ---------------- frame loop ----------------

void Engine::DropDeadFromLists() {
    // Dead components are still allocated at this point, so reading their state is valid.
    auto dead = [](const Component* c) { return c->destroyed(); };
    for (auto& list : lists_) std::erase_if(list, dead);
    std::erase_if(registered_, dead);
    listsHoldDead_ = false;
}

// Brings the hook lists up to date: removes the dead and the started, then merges in the newly
// registered. It changes the lists in place, so Walk calls it just when no other walk is under
// way.
void Engine::PrepareLists() {
    if (listsHoldDead_) DropDeadFromLists();
    // A component stays in the start list until it has started, so one that is inactive for a
    // while is tried again each frame.
    if (listsHoldStarted_) {
        std::erase_if(lists_[kStartList], [](const Component* c) { return c->started_; });
        listsHoldStarted_ = false;
    }
    if (registered_.empty()) return;
    auto hookOrder = [](const Component* a, const Component* b) {
        if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
        return a->sequence_ < b->sequence_;
    };
    // Sequences are unique, so sorting by order and sequence keeps registration order among equals
    // without the buffer a stable sort allocates.
    std::sort(registered_.begin(), registered_.end(), hookOrder);
    // The start list takes components with any frame hook, not just Start, because the update
    // walks skip a component until started_ is set.
    constexpr std::uint8_t kFrameHooks =
        detail::kStartHook | detail::kFixedUpdateHook | detail::kUpdateHook | detail::kLateUpdateHook;
    const std::array<std::uint8_t, kListCount> wants{kFrameHooks, detail::kFixedUpdateHook, detail::kUpdateHook,
                                                    detail::kLateUpdateHook, detail::kFocusHook};
    for (std::size_t k = 0; k < kListCount; ++k) {
        auto& list = lists_[k];
        // Marks the border between the old, sorted entries and the new ones, which are sorted too
        // because registered_ was. Old orders {0, 5} and new orders {-1, 3} merge into {-1, 0, 3,
        // 5}.
        const auto joined = static_cast<std::ptrdiff_t>(list.size());
        for (Component* c : registered_)
            if (c->hooks_ & wants[k]) list.push_back(c);
        if (joined > 0 && list.begin() + joined != list.end()) {
            // Merged through a buffer kept between frames: std::inplace_merge would allocate its own.
            thread_local std::vector<Component*> merged;
            merged.clear();
            std::merge(list.begin(), list.begin() + joined, list.begin() + joined, list.end(), std::back_inserter(merged),
                       hookOrder);
            std::copy(merged.begin(), merged.end(), list.begin());
        }
    }
    registered_.clear();
}

// Calls f on the living components of one list, in hook order. A nested walk leaves the lists
// untouched, since the outer one is still indexing into them.
template <class F>
void Engine::Walk(HookList which, F&& f) {
    if (walkDepth_ == 0) PrepareLists();
    // Components registered meanwhile wait in registered_; the list itself does not change until the
    // walk ends, and components destroyed during it stay allocated until CollectGarbage.
    const std::vector<Component*>& list = lists_[which];
    DepthGuard walking(walkDepth_);
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        if (Application::halted()) return;  // also when a hook of this walk halted
        Component* c = list[i];
        if (!c->destroyed()) f(*c);
    }
}

void Engine::RunPhase(FramePhase phase) {
    // A snapshot of shared records: hooks added meanwhile wait for the next run, removed ones are skipped.
    auto snapshot = hookSnapshots_.Take();
    std::vector<std::shared_ptr<Hook>>& list = *snapshot;
    for (const auto& h : hooks_)
        if (h->phase == phase) list.push_back(h);
    for (const auto& h : list) {
        if (Application::halted()) return;
        if (h->removed) continue;
        // One guard for each hook, so that the count is back down before the next one runs.
        DepthGuard guard(callDepth_);
        try {
            h->fn();
        } catch (...) {
            ReportException(std::current_exception(), "engine system");
        }
    }
}

// Keeps hooks_ sorted by phase, then by order. upper_bound places a newcomer after its equals:
// with orders 0, 0 and 10 in one phase, another 0 lands at index 2 and runs third.
Engine::HookToken Engine::AddPhaseHook(FramePhase phase, int order, std::function<void()> fn) {
    HookToken t = nextHook_++;
    auto h = std::make_shared<Hook>(Hook{t, phase, order, std::move(fn)});
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const auto& a, const auto& b) {
        if (a->phase != b->phase) return a->phase < b->phase;
        return a->order < b->order;
    });
    hooks_.insert(pos, std::move(h));
    return t;
}

// The flag matters as well as the erase: a RunPhase under way holds its own shared pointer to the
// record and skips it by this flag. An unknown token changes nothing.
void Engine::RemovePhaseHook(HookToken token) {
    std::erase_if(hooks_, [&](const auto& h) {
        if (h->token != token) return false;
        h->removed = true;
        return true;
    });
}

void Engine::QueueFocusChange(bool hasFocus) { focusQueue_.push_back(hasFocus); }

// Advances the game by one frame: clocks, events, Start, fixed steps, Update, LateUpdate, then
// destruction. The order is a contract for components; for example, one registered during the
// Start walk does not get Start, and so no Update, until the next frame.
void Engine::Step(float frameSeconds) {
    // A halted game runs nothing more but the services' answers; the walks below also stop at a halt
    // within this frame.
    if (Application::halted()) {
        DepthGuard guard(callDepth_);
        Application::DrainMainThreadQueue();
        return;
    }
    if (!(frameSeconds >= 0) || std::isinf(frameSeconds)) frameSeconds = 0;  // NaN or negative: no time
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = frameSeconds;
    Time::unscaledTime_ += frameSeconds;
    Time::headlessRealtime_ += frameSeconds;
    // The cap limits game time but not unscaled time. With a maximum of 0.1, a time scale of 2 and
    // a frame of 0.5 seconds, time_ grows by 0.2 and unscaledTime_ by 0.5.
    float clamped = std::min(frameSeconds, Time::maximumDeltaTime_);
    Time::deltaTime_ = clamped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    // 1. Platform events, posted work, finished background loads.
    auto focus = std::move(focusQueue_);
    // The queue is emptied before the handlers run, so a change queued by a handler is delivered
    // in the next frame.
    focusQueue_.clear();
    for (bool f : focus) {
        Application::focused_ = f;
        Walk(kFocusList, [&](Component& c) {
            if (!c.enabledState_) return;
            // Repeats what RunHook does, because this hook takes an argument and does not fit
            // RunHook's signature.
            DepthGuard guard(callDepth_);
            try {
                c.OnApplicationFocus(f);
            } catch (...) {
                ReportException(std::current_exception(), TypeNameOf(c) + ".OnApplicationFocus");
            }
        });
    }
    {
        // Keeps a DestroyImmediate in posted work from freeing memory in the middle of the drain.
        DepthGuard guard(callDepth_);
        Application::DrainMainThreadQueue();
    }
    if (!Application::halted()) SceneManager::PollAsyncLoads();
    RunPhase(FramePhase::FrameBegin);

    // 2. Start.
    Walk(kStartList, [&](Component& c) {
        // A component that was queued for destruction before its first frame is never started.
        if (c.started_ || !c.awoken_ || !c.enabledState_ || c.pendingDestroy_) return;
        // Set even without a Start hook, since FixedUpdate, Update and LateUpdate depend on it.
        c.started_ = true;
        listsHoldStarted_ = true;
        if (c.hooks_ & detail::kStartHook) RunHook(c, &Component::Start, "Start");
    });

    // 3. Fixed steps.
    fixedAccumulator_ += Time::deltaTime_;
    // Read once, so a step length changed during the steps takes effect in the next frame. A
    // length of zero or less turns fixed steps off.
    const double fixed = Time::fixedDeltaTime_;
    if (fixed > 0) {
        // Whole steps are taken and the rest is carried over: with a step of 0.02 and 0.05
        // accumulated, two steps run and 0.01 remains.
        while (fixedAccumulator_ + kStepTolerance >= fixed) {
            fixedAccumulator_ -= fixed;
            Time::fixedTime_ += fixed;
            Time::inFixedStep_ = true;
            Walk(kFixedUpdateList, [&](Component& c) {
                if (c.started_ && c.enabledState_) RunHook(c, &Component::FixedUpdate, "FixedUpdate");
            });
            RunPhase(FramePhase::FixedStep);
            Time::inFixedStep_ = false;
        }
        // The tolerance can let a step run slightly early. With 0.01999995 accumulated and a step
        // of 0.02, about -0.00000005 is left, which is set to zero.
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    }

    // 4. UI pointer dispatch.
    RunPhase(FramePhase::PointerDispatch);

    // 5. Update, routines, normal tweens.
    Walk(kUpdateList, [&](Component& c) {
        if (c.started_ && c.enabledState_) RunHook(c, &Component::Update, "Update");
    });
    // Routines resume after the Update walk, so they see what Update did in this frame.
    if (!Application::halted()) ResumeRoutines();
    RunPhase(FramePhase::AfterUpdate);

    // 6. LateUpdate, late tweens.
    Walk(kLateUpdateList, [&](Component& c) {
        if (c.started_ && c.enabledState_) RunHook(c, &Component::LateUpdate, "LateUpdate");
    });
    RunPhase(FramePhase::AfterLateUpdate);

    // 7. End of frame. Objects destroyed before a halt go at teardown.
    if (!Application::halted()) FlushPendingDestroys();
    // Runs after the flush, so these hooks no longer meet objects destroyed during the frame.
    RunPhase(FramePhase::EndOfFrame);
    // Has no effect when Step was itself called from inside a hook; the freeing then waits for a
    // later call.
    CollectGarbage();
}

void Engine::StepFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) Step(frameSeconds);
}

// Tests before each frame and once more after the last. With maxFrames 3 that is at most three
// steps and four tests; with 0 it tests once and does not step.
bool Engine::StepUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(frameSeconds);
    }
    return done();
}

// ---------------- start-up ----------------

void Engine::RegisterBeforeFirstSceneLoad(std::function<void()> fn) { BeforeFirstScene().push_back(std::move(fn)); }
void Engine::RegisterAfterFirstSceneLoad(std::function<void()> fn) { AfterFirstScene().push_back(std::move(fn)); }
void Engine::ClearStartupHooks() {
    BeforeFirstScene().clear();
    AfterFirstScene().clear();
}

// Runs the early hooks, loads the first scene, then runs the late hooks. A throwing hook is logged
// and the next one still runs, while a halt skips whatever is left.
void Engine::Boot(const std::string& scene) {
    auto run = [this](const std::vector<std::function<void()>>& hooks, const char* where) {
        for (const auto& h : hooks) {
            if (Application::halted()) return;
            DepthGuard guard(callDepth_);
            try {
                h();
            } catch (...) {
                ReportException(std::current_exception(), where);
            }
        }
    };
    run(BeforeFirstScene(), "start-up hook (before first scene)");
    if (Application::halted()) return;
    SceneManager::LoadScene(scene);
    run(AfterFirstScene(), "start-up hook (after first scene)");
}

}  // namespace engine
