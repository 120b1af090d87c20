#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class Component;

// Shared liveness flag of a GameObject or Component; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class DeadReferenceError : public std::logic_error {
public:
    explicit DeadReferenceError(const std::string& what) : std::logic_error(what) {}
};

namespace detail {
template <class T>
concept HasLifeToken = requires(const T* t) {
    { t->lifeToken() } -> std::convertible_to<const std::shared_ptr<LifeToken>&>;
};

// The liveness of whatever `target` is: its own token, or, for an interface that a component
// implements, the token of that component. An interface not implemented by a component has none.
template <class T>
std::shared_ptr<LifeToken> LifeTokenOf(T* target) {
    if constexpr (HasLifeToken<T>) {
        return target->lifeToken();
    } else {
        static_assert(std::is_polymorphic_v<T>, "Ref<T> needs a component, an object or a polymorphic interface");
        // Dependent on T, so Component only has to be complete where the Ref is made.
        using C = std::conditional_t<std::is_const_v<T>, const Component, Component>;
        auto* component = dynamic_cast<C*>(target);
        return component ? LifeTokenOf(component) : nullptr;
    }
}
}  // namespace detail

// Weak handle to a GameObject, a Component, or an interface implemented by a Component: tests false
// once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit like a pointer
        if (target) {
            ptr_ = target;
            token_ = detail::LifeTokenOf(target);
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const { return ptr_ && token_ && token_->alive; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Identity, live or dead.
    bool Is(const void* other) const { return ptr_ == other; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& deref() const {
        if (!alive()) throw DeadReferenceError("Reference to a destroyed or missing object was used");
        return *ptr_;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
