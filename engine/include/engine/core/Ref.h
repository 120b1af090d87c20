#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Shared liveness flag of a GameObject or Component; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class DeadReferenceError : public std::logic_error {
public:
    explicit DeadReferenceError(const std::string& what) : std::logic_error(what) {}
};

// Weak handle to a GameObject or Component: tests false once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit like a pointer
        if (target) {
            ptr_ = target;
            token_ = target->lifeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.get()->lifeToken() : nullptr) {}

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
