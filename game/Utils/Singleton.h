#pragma once
#include <exception>
#include <mutex>

// One instance of T for the whole process, made by T's parameterless constructor on first use.
// Concurrent first callers wait for the one construction and all get the same object. The
// constructor runs at most once: when it throws, every call, then and later, throws that failure.
template <class T>
class Singleton {
public:
    Singleton() = default;

    static T& Instance() {
        std::call_once(holder_.once, [] {
            try {
                holder_.value = new T();
            } catch (...) {
                holder_.failure = std::current_exception();
            }
        });
        if (holder_.failure) std::rethrow_exception(holder_.failure);
        return *holder_.value;
    }

private:
    struct LazyHolder {
        std::once_flag once;
        // Never deleted: the instance lives until the process ends, past static destruction.
        T* value = nullptr;
        std::exception_ptr failure;
    };
    static inline LazyHolder holder_;
};
