/*
 * Keeps the registry of scene definitions and loads scenes in two steps: the definition's load
 * function fills a SceneLoadContext, then ActivateLoadedScene runs its build function to create
 * the objects. LoadScene does both on the calling thread. LoadSceneAsync runs the load step on a
 * worker thread and leaves activation to PollAsyncLoads. The mutex here guards the registry alone,
 * not the engine's scene and load lists. The Instantiate overloads build prefabs inside a
 * CreationBatch.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Function-local statics are built on first use, so static initializers in other source files can
// already register scenes.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, SceneDefinition>& Registry() {
    static std::map<std::string, SceneDefinition> r;
    return r;
}
// Returns a copy, so the lock is released before the definition's functions run. They may use the
// registry themselves, and std::mutex is not recursive.
SceneDefinition Lookup(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(name);
    if (it == Registry().end()) throw std::invalid_argument("Scene '" + name + "' is not registered");
    return it->second;
}
Event<Scene&, LoadSceneMode>& SceneLoadedEvent() {
    static Event<Scene&, LoadSceneMode> e;
    return e;
}

}  // namespace

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed()) out.push_back(o.get());
    return out;
}

AsyncOperation::~AsyncOperation() {
    // Destroying a std::thread that is still joinable ends the program, so this blocks until the
    // load step returns.
    if (worker.joinable()) worker.join();
}

// Loading covers the range below 0.9, exactly 0.9 means loaded but not yet activated, and 1 means
// done. A load step that reports 0.5 shows as 0.45.
float AsyncOperation::progress() const {
    if (done_) return 1.0f;
    if (loaded) return 0.9f;
    // A load step that has set its progress to 1 may not have returned (or thrown) yet.
    static const float kBelowLoaded = std::nextafter(0.9f, 0.0f);
    return std::min(0.9f * context.progress(), kBelowLoaded);
}

void SceneManager::RegisterScene(const std::string& name, SceneDefinition def) {
    std::lock_guard lock(RegistryMutex());
    // Registering a name again replaces its definition.
    Registry()[name] = std::move(def);
}

bool SceneManager::HasScene(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    return Registry().count(name) > 0;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return SceneLoadedEvent(); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

std::vector<Scene*> SceneManager::LoadedScenes() {
    Engine& e = Engine::Current();
    std::vector<Scene*> out;
    for (auto& s : e.scenes_) out.push_back(s.get());
    out.push_back(e.persistent_.get());
    return out;
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    SceneDefinition def = Lookup(name);
    SceneLoadContext ctx;
    if (def.load) def.load(ctx);
    ctx.SetProgress(1);
    Engine& e = Engine::Current();
    e.ActivateLoadedScene(name, mode, ctx);
    return mode == LoadSceneMode::Single ? e.activeScene() : *e.scenes_.back();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    SceneDefinition def = Lookup(name);
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->mode = mode;
    AsyncOperation* raw = op.get();  // the engine's list keeps it alive until the worker is joined
    // Capturing the shared pointer instead could leave the worker with the last reference, and the
    // destructor would then join its own thread.
    op->worker = std::thread([raw, load = def.load] {
        try {
            if (load) load(raw->context);
        } catch (...) {
            // An exception leaving a thread function would end the program, so it is kept for
            // PollAsyncLoads to report.
            raw->error = std::current_exception();
        }
        raw->context.SetProgress(1);
        // Set last, since PollAsyncLoads takes it to mean the load step is over. It then joins the
        // worker before reading error and context.
        raw->loaded = true;
    });
    Engine::Current().asyncLoads_.push_back(op);
    return op;
}

void SceneManager::PollAsyncLoads() {
    Engine& e = Engine::Current();
    // One at a time, in the order requested: a held activation holds the ones behind it too.
    while (!e.asyncLoads_.empty()) {
        auto op = e.asyncLoads_.front();
        // Headless runs wait for the worker here, so the poll in which a scene activates does not
        // depend on thread speed.
        if (!op->loaded && Time::headless() && op->worker.joinable()) op->worker.join();
        if (!op->loaded || !op->allowActivation_) return;
        if (op->worker.joinable()) op->worker.join();
        // Removed before activation, because build functions and event handlers may request
        // further loads; op keeps the operation alive meanwhile.
        e.asyncLoads_.erase(e.asyncLoads_.begin());
        if (op->error) {
            ReportException(op->error, "loading scene '" + op->sceneName + "'");
        } else {
            e.ActivateLoadedScene(op->sceneName, op->mode, op->context);
        }
        // Also set after a failed load, so completed handlers see a progress of 1 either way and
        // the queue moves on.
        op->done_ = true;
        op->completed.Raise(*op);
    }
}

// Only waits for the workers: the operations stay queued, neither activated nor reported.
void Engine::JoinPendingLoads() {
    for (auto& op : asyncLoads_)
        if (op->worker.joinable()) op->worker.join();
}

void Engine::ActivateLoadedScene(const std::string& name, LoadSceneMode mode, const SceneLoadContext& ctx) {
    // Looked up before any teardown, so an unknown name throws while the current scenes are still
    // intact.
    SceneDefinition def = Lookup(name);
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) TearDownScene(*s);
        // A hook that asked for this load may still be running on a torn-down object that points at
        // its scene: the records go with the other dead objects at the end of the frame.
        for (auto& s : scenes_) deadScenes_.push_back(std::move(s));
        scenes_.clear();
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    // Saved and restored because a build function may load another scene itself.
    Scene* previous = buildingScene_;
    buildingScene_ = &scene;
    try {
        CreationBatch batch;
        if (def.build) def.build(scene, ctx);
    } catch (...) {
        buildingScene_ = previous;
        // A failed build does not reach the caller: the scene stays listed with whatever was
        // created, and sceneLoaded is still raised.
        ReportException(std::current_exception(), "building scene '" + name + "'");
        SceneLoadedEvent().Raise(scene, mode);
        return;
    }
    buildingScene_ = previous;
    SceneLoadedEvent().Raise(scene, mode);
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position) {
    if (!prefab) throw std::invalid_argument("Instantiate: the prefab '" + prefab.name + "' has no builder");
    Engine& e = Engine::Current();
    GameObject* root = nullptr;
    {
        CreationBatch batch;
        root = &e.NewObject(prefab.name, nullptr, nullptr);
        prefab.build(*root);
        // Set after the builder has run, so it overrides a root position chosen there.
        root->transform().SetPosition(position);
    }
    return *root;
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    CreationBatch batch;  // the creation hooks wait until the rotation is set
    GameObject& root = Instantiate(prefab, position);
    root.transform().SetRotation(rotation);
    return root;
}

// Sets no position: the root keeps the placement its builder gives it under the parent.
GameObject& Instantiate(const Prefab& prefab, Transform& parent) {
    if (!prefab) throw std::invalid_argument("Instantiate: the prefab '" + prefab.name + "' has no builder");
    Engine& e = Engine::Current();
    GameObject* root = nullptr;
    {
        CreationBatch batch;
        root = &e.NewObject(prefab.name, &parent, nullptr);
        prefab.build(*root);
    }
    return *root;
}

}  // namespace engine
