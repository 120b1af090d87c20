#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A loaded scene: owns its objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;  // flat; hierarchy lives in the transforms
};

// Data read off the main thread while a scene loads (assets/ JSON, say).
class SceneLoadContext {
public:
    void SetProgress(float fraction) { progress_ = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction); }
    float progress() const { return progress_; }
    // Free-form storage from the load step to the build step.
    std::map<std::string, std::string> texts;

private:
    std::atomic<float> progress_{0};
};

struct SceneDefinition {
    // Runs on a worker thread for asynchronous loads (on the caller's thread for LoadScene).
    std::function<void(SceneLoadContext&)> load;
    // Runs on the main thread; builds the objects. Creation hooks run after it returns, by execution order.
    std::function<void(Scene&, const SceneLoadContext&)> build;
};

// Background scene load. Progress climbs to 0.9 while loading, reaching it only once the load step has
// returned (and failed() can be trusted); with activation held back it stays there; once activated,
// isDone is true and progress 1.
class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    ~AsyncOperation();
    float progress() const;
    bool isDone() const { return done_; }
    // The load step threw: the scene will never activate. The error itself is logged once the
    // activation is let through, which also takes the load out of the queue.
    bool failed() const { return loaded && error; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool v) { allowActivation_ = v; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    friend class Engine;
    std::string sceneName;
    LoadSceneMode mode = LoadSceneMode::Single;
    SceneLoadContext context;
    std::thread worker;
    std::atomic<bool> loaded{false};
    std::exception_ptr error;
    bool allowActivation_ = true;
    bool done_ = false;
};

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneDefinition def);
    static bool HasScene(const std::string& name);
    // Loads at once: the old scene (Single) is torn down before this returns.
    static Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();
    static std::vector<Scene*> LoadedScenes();  // the DontDestroyOnLoad scene included, last
    static Event<Scene&, LoadSceneMode>& sceneLoaded();

private:
    friend class Engine;
    static void PollAsyncLoads();  // frame loop: activates finished loads
};

// A named builder that makes a fresh object tree under the root it is given.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// New copy of `prefab` at a world position, without parent, keeping the rotation its builder gave
// the root. Creation hooks run at once.
GameObject& Instantiate(const Prefab& prefab, const Vector3& position);
// New copy at a world position and rotation, without parent.
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);
// New copy as a child of `parent`, keeping the prefab's local placement.
GameObject& Instantiate(const Prefab& prefab, Transform& parent);
template <class T>
T* Instantiate(const Prefab& prefab, const Vector3& position) {
    return Instantiate(prefab, position).GetComponent<T>();
}
template <class T>
T* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    return Instantiate(prefab, position, rotation).GetComponent<T>();
}
template <class T>
T* Instantiate(const Prefab& prefab, Transform& parent) {
    return Instantiate(prefab, parent).GetComponent<T>();
}

// Groups object creation: creation hooks of everything made inside run when the outermost batch
// ends, in execution order. Scene builds and Instantiate use it; builders may nest it.
class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

// Components of type T in the loaded scenes, in scene and creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
