#pragma once
#include <mutex>

// One instance of T for the whole process, made by T's parameterless constructor on first use.
// Concurrent first callers wait for the one construction and all get the same object.
template <class T>
class Singleton {
public:
    Singleton() = default;

    static T& Instance() {
        std::call_once(holder_.once, [] { holder_.value = new T(); });
        return *holder_.value;
    }

private:
    struct LazyHolder {
        std::once_flag once;
        // Never deleted: the instance lives until the process ends, past static destruction.
        T* value = nullptr;
    };
    static inline LazyHolder holder_;
};
