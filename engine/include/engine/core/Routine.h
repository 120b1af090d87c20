#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, ScaledUntil, RealtimeUntil, NextFrame, Condition };
    Kind kind = Kind::None;
    double until = 0;                 // Time::time / realtimeSinceStartup deadline
    std::int64_t frame = 0;           // frame in which the wait began; never resumes in that frame
    std::function<bool()> condition;  // Condition: resume once it returns true
};

// Shared record of one started routine (the root of a chain of nested routines).
class RoutineState {
public:
    bool finished() const { return finished_; }

private:
    friend class Routine;
    friend class RoutineScheduler;
    friend class Engine;
    friend class Component;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct NextFrame;
    friend struct WaitUntil;
    std::coroutine_handle<> root;  // owns the root frame; destroying it destroys nested frames too
    std::coroutine_handle<> top;   // innermost running routine, resumed when the wait is over
    RoutineWait wait;
    Component* owner = nullptr;
    std::exception_ptr error;
    bool finished_ = false;
    bool running = false;
    bool stopRequested = false;
};

// Return type of routine functions: `Routine Blink() { co_await WaitForSeconds{0.5f}; ... }`.
// Started with Component::StartRoutine; its first step runs at once inside that call. A routine
// may co_await another Routine: the inner one starts at once and the caller resumes when it ends.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                RoutineState* s = p.state;
                if (p.parent && s && !s->error) {
                    s->top = p.parent;
                    return p.parent;
                }
                if (s) s->finished_ = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        auto& p = handle_.promise();
        p.state = caller.promise().state;
        p.parent = caller;
        p.state->top = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each sets the routine's wait and suspends until a later frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Resumes on the first frame (after this one) at which `condition` returns true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
