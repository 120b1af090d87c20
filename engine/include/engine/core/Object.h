#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
class Routine;
class RoutineState;
class Engine;
class Behaviour;
class Component;

using RoutineHandle = std::weak_ptr<RoutineState>;

void Destroy(GameObject* obj);
void Destroy(Component* c);

// Base of everything attached to a GameObject. Hooks are empty by default; the engine calls them in
// this order per component: Awake -> OnEnable -> Start (before its first Update) -> ... -> OnDisable
// -> OnDestroy. Lower execution order runs first in every phase (see ExecutionOrder).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    // Active in the hierarchy and, for a Behaviour, enabled.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    int executionOrder() const { return executionOrder_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines end when this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationFocus(bool) {}

protected:
    // Components without an enabled switch are always enabled (Behaviour overrides).
    virtual bool enabledSelf() const { return true; }
    // Engine notifications to engine-side components (colliders, agents) that must act even when
    // the game's hook is overridden. Called before the corresponding hook.
    virtual void EngineOnEnable() {}
    virtual void EngineOnDisable() {}

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Engine;
    friend class RoutineScheduler;
    friend void Destroy(Component*);
    GameObject* gameObject_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint8_t hooks_ = 0xff;  // per-frame hooks its type overrides (HookBit); all unless known
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool pendingDestroy_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

namespace detail {

// The per-frame hooks a component type overrides. The frame loop calls a hook only on components whose
// type has its own, so the many components without one cost nothing per frame.
enum HookBit : std::uint8_t {
    kStartHook = 1,
    kFixedUpdateHook = 2,
    kUpdateHook = 4,
    kLateUpdateHook = 8,
    kFocusHook = 16,
};

// `&T::Hook` names Component's own hook unless T or a base between redeclared it; a redeclaration that
// cannot be named from here (private, overloaded) counts as an override.
#define POTION_OVERRIDDEN_HOOK(hook, signature, bit)                                       \
    if constexpr (requires { &T::hook; }) {                                                \
        if (!std::is_same_v<decltype(&T::hook), signature>) bits |= bit;                   \
    } else {                                                                               \
        bits |= bit;                                                                       \
    }

template <class T>
consteval std::uint8_t OverriddenHooks() {
    std::uint8_t bits = 0;
    POTION_OVERRIDDEN_HOOK(Start, void (Component::*)(), kStartHook)
    POTION_OVERRIDDEN_HOOK(FixedUpdate, void (Component::*)(), kFixedUpdateHook)
    POTION_OVERRIDDEN_HOOK(Update, void (Component::*)(), kUpdateHook)
    POTION_OVERRIDDEN_HOOK(LateUpdate, void (Component::*)(), kLateUpdateHook)
    POTION_OVERRIDDEN_HOOK(OnApplicationFocus, void (Component::*)(bool), kFocusHook)
    return bits;
}
#undef POTION_OVERRIDDEN_HOOK

}  // namespace detail

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);

protected:
    bool enabledSelf() const override { return enabled_; }

private:
    bool enabled_ = true;
};

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_.at(i); }
    Transform& root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    // Rises whenever an object that has children or components of its own changes parent (a bare new
    // object placed under its parent does not count), so what was worked out from an object's
    // ancestors holds while it stands still.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // Change stamps, for what is worked out from placements: setting a transform's local position,
    // rotation, scale or parent to a new value gives it the newest stamp (`lastChange()`); its scale
    // stamp follows only scale and parent. Nothing on a transform's line to the root has a stamp above
    // S: its world pose is as it was at S.
    std::uint64_t changeStamp() const { return changeStamp_; }
    std::uint64_t scaleStamp() const { return scaleStamp_; }
    static std::uint64_t lastChange() { return lastChange_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { SetLocal(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetLocal(localRotation_, q.normalized()); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocal(localRotation_, Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s.x != localScale_.x || s.y != localScale_.y || s.z != localScale_.z) changeStamp_ = scaleStamp_ = ++lastChange_;
        localScale_ = s;
    }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

private:
    friend class GameObject;
    friend class Engine;
    // Stores the value as given; only a different one is a change.
    void SetLocal(Vector3& field, const Vector3& v) {
        if (v.x != field.x || v.y != field.y || v.z != field.z) changeStamp_ = ++lastChange_;
        field = v;
    }
    void SetLocal(Quaternion& field, const Quaternion& q) {
        if (q.x != field.x || q.y != field.y || q.z != field.z || q.w != field.w) changeStamp_ = ++lastChange_;
        field = q;
    }
    static inline std::uint64_t hierarchyVersion_ = 1;
    static inline std::uint64_t lastChange_ = 0;
    std::uint64_t changeStamp_ = 0, scaleStamp_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new object in the active scene (or under `parent`, at its local origin).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l != layer_) ++layerVersion_;
        layer_ = l;
    }
    // Rises whenever an object's layer changes.
    static std::uint64_t layerVersion() { return layerVersion_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool destroyed() const { return !token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        c->hooks_ = detail::OverriddenHooks<T>();
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = As<T>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend void Destroy(GameObject*);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // `c` as a T, or null: the same answer as dynamic_cast, cheaper for the common lookups. The object's
    // own Transform is nothing but a Transform, and a final type matches only itself.
    template <class T> T* As(Component* c) const {
        if constexpr (!std::is_base_of_v<std::remove_cv_t<T>, Transform>) {
            if (c == transform_) return nullptr;
        }
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    static inline std::uint64_t layerVersion_ = 1;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool constructing_ = false;  // made inside a creation batch that has not ended
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

// Destroy takes effect at the end of the frame (children first); DestroyImmediate at once.
void Destroy(GameObject* obj);
void Destroy(Component* c);
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
inline void Destroy(GameObject& obj) { Destroy(&obj); }
inline void Destroy(Component& c) { Destroy(&c); }
// Moves a root object (or the root of `obj`) into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& obj);

// Demangled type name of a component (for log lines).
std::string TypeNameOf(const Component& c);

// Execution order per component type: lower runs first in every hook phase (default 0).
class ExecutionOrder {
public:
    template <class T> static void Set(int order) { Set(std::type_index(typeid(T)), order); }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
};

// ---- template definitions ----
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

}  // namespace engine
