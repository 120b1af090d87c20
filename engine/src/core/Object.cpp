/*
 * Implements what game code does with objects: enabling, parenting, activating, attaching and
 * destroying. The methods here update flags and links, then hand over to Engine, which runs the
 * hooks. World positions, rotations and scales are computed on demand by walking up the parents.
 * Destroy queues its target for the end of the frame, while DestroyImmediate runs the hooks before
 * it returns.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

// Gives the dynamic type, so a derived component is named by its own class. If demangling fails
// the raw name is used, and std::free accepts the null pointer left in that case.
std::string TypeNameOf(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    char* out = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : raw;
    std::free(out);
    return name;
}

// ---------------- Component ----------------

Component::~Component() {
    // Frames of routines still owned here go with the component.
    for (auto& r : routines_)
        if (r && r->root) {
            r->root.destroy();
            // An empty root is also the sign by which Engine::CollectGarbage drops the routine's
            // record.
            r->root = {};
            r->finished_ = true;
        }
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::isActiveAndEnabled() const {
    return !destroyed() && enabledSelf() && gameObject_->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& go = gameObject();
    // The new value is stored in any case, but hooks run just for a component that is awake on an
    // active object. For the others Engine::Activate checks the setting later.
    if (destroyed() || go.constructing_ || !awoken_ || !go.activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value)
        e.Enable(*this);
    else
        e.Disable(*this);
}

// ---------------- Transform ----------------

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as its own child, which lets SetParent refuse to put a transform under
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// Relinks the transform, moves its tree to the new parent's scene if that differs, and tells the
// engine when activity changed. A null parent makes it a root and leaves its scene as it is.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->destroyed())
        throw DeadReferenceError("SetParent: the new parent of '" + name() + "' is destroyed");
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: a transform cannot be parented under its own child");
        return;
    }
    GameObject& go = gameObject();
    bool wasActive = go.activeInHierarchy();
    // World values must be read before parent_ changes, as they are computed through the old
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = newParent;
    changeStamp_ = scaleStamp_ = ++lastChange_;
    // The Transform is itself in components_, so a size above one means there is another
    // component. A bare object without children does not change the version.
    if (!children_.empty() || go.components_.size() > 1) ++hierarchyVersion_;
    if (newParent) {
        newParent->children_.push_back(this);
        Scene* target = newParent->gameObject().scene();
        if (target && target != go.scene() && Engine::HasCurrent()) Engine::Current().MoveToScene(go, *target);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // Divides out the new parent's scale: a world scale of 6 under a parent scale of 2 gives a
        // local 3. On an axis where the parent's scale is zero, the world value is kept to avoid
        // dividing by zero.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        changeStamp_ = scaleStamp_ = ++lastChange_;
    }
    bool nowActive = go.activeInHierarchy();
    // Activity changes when, for example, an active object moves under an inactive parent. This
    // comes last, so the hooks see the final parent, scene and position.
    if (wasActive != nowActive && Engine::HasCurrent() && !go.destroyed()) {
        if (nowActive)
            Engine::Current().OnActivated(go);
        else
            Engine::Current().OnDeactivated(go);
    }
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) { SetLocal(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    SetLocal(localRotation_, (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized());
}

// Multiplies scales axis by axis and ignores rotations, so it is approximate when a rotated child
// has an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, translates, then passes the result up to the parent. With scale 2, no rotation
// and position (1,0,0), the point (3,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the parents first, then this transform in reverse order: (7,0,0) in the example of
// TransformPoint becomes (6,0,0), then (3,0,0). An axis with zero scale cannot be undone and gives
// 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

// ---------------- GameObject ----------------

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewObject(std::move(name), parent, nullptr);
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed()) return;
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    // Switching on a child of an inactive parent stores the flag but runs no hooks; they run when
    // the parent becomes active.
    if (was == now) return;
    Engine& e = Engine::Current();
    if (now)
        e.OnActivated(*this);
    else
        e.OnDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    if (destroyed()) throw DeadReferenceError("AddComponent on the destroyed object '" + name_ + "'");
    Component& ref = *c;
    // The link to the object must be set before Activate, because Awake may call transform() or
    // name(), which go through it.
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    Engine& e = Engine::Current();
    e.Register(ref);
    // During a batch or on an inactive object Awake is held back, until EndBatch or OnActivated
    // respectively.
    if (!constructing_ && activeInHierarchy()) e.Activate(ref);
}

// ---------------- destruction ----------------

void Destroy(GameObject* obj) {
    // The pending flag keeps an object from being queued twice. Hooks run later, in
    // Engine::FlushPendingDestroys.
    if (!obj || obj->destroyed() || obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    Engine::Current().pendingObjectDestroys_.emplace_back(obj);
}

void Destroy(Component* c) {
    if (!c || c->destroyed() || c->pendingDestroy_) return;
    // An object needs its Transform for its whole life, so the two can only go together.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    c->pendingDestroy_ = true;
    Engine::Current().pendingComponentDestroys_.emplace_back(c);
}

// Also works on an object already queued by Destroy: its queued Ref then yields null and the flush
// skips it. Called from inside a hook, it runs the destroy hooks now but the memory is freed
// later.
void DestroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed()) return;
    Engine& e = Engine::Current();
    e.DestroyObjectNow(*obj);
    e.CollectGarbage();
}

void DestroyImmediate(Component* c) {
    if (!c || c->destroyed()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    Engine& e = Engine::Current();
    e.DestroyComponentNow(*c, false);
    e.CollectGarbage();
}

// Moves the whole tree of the root, since MoveToScene takes children along. The engine's
// destructor tears down the persistent scene after the others.
void DontDestroyOnLoad(GameObject& obj) {
    Engine& e = Engine::Current();
    GameObject& root = obj.transform().root().gameObject();
    if (&root != &obj) Log::Warning("DontDestroyOnLoad only works for root objects; applying it to the root");
    e.MoveToScene(root, e.persistentScene());
}

// ---------------- execution order ----------------

namespace {
std::mutex& OrderMutex() {
    static std::mutex m;
    return m;
}
// Built on first use, so orders can be set from static initialisers. Access goes through
// OrderMutex.
std::unordered_map<std::type_index, int>& Orders() {
    static std::unordered_map<std::type_index, int> m;
    return m;
}
}  // namespace

// Affects components attached from now on; those already registered keep the order that
// Engine::Register copied.
void ExecutionOrder::Set(std::type_index type, int order) {
    std::lock_guard lock(OrderMutex());
    Orders()[type] = order;
}

int ExecutionOrder::Get(std::type_index type) {
    std::lock_guard lock(OrderMutex());
    auto it = Orders().find(type);
    // Types without an entry get 0, so negative orders run before them and positive ones after.
    return it == Orders().end() ? 0 : it->second;
}

}  // namespace engine
