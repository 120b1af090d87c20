/*
 * Holds process-wide application state and a queue that carries work from other threads to the
 * thread that drains it. Post and PostServiceAnswer append under a mutex, and Engine::Step calls
 * DrainMainThreadQueue to run the entries in order. The first halt keeps its message, and from
 * then on just the service answers run.
 */
#include "engine/core/Application.h"

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct AppState {
    std::mutex mutex;
    std::string persistentDataPath;
    std::string dataPath = ".";
    struct Work {
        std::function<void()> fn;
        // False for Post, true for PostServiceAnswer.
        bool runsAfterHalt;
    };
    std::vector<Work> queue;
    std::thread::id mainThread = std::this_thread::get_id();
    std::string haltMessage;
};
AppState& State() {
    static AppState s;
    return s;
}
}  // namespace

const std::string& Application::persistentDataPath() { return State().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }
const std::string& Application::dataPath() { return State().dataPath; }
void Application::SetDataPath(std::string path) { State().dataPath = std::move(path); }

void Application::Halt(const std::string& message) {
    Log::Error(message);
    // A second halt is still logged, but the first message stays.
    if (halted_) return;
    State().haltMessage = message;
    halted_ = true;
}

const std::string& Application::haltMessage() { return State().haltMessage; }

void Application::Post(std::function<void()> work) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({std::move(work), false});
}

void Application::PostServiceAnswer(std::function<void()> work) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back({std::move(work), true});
}

void Application::DrainMainThreadQueue() {
    auto& s = State();
    std::vector<AppState::Work> work;
    {
        // Taken out under the lock and run without it, so work can post more without a deadlock.
        // What it posts waits for the next drain.
        std::lock_guard lock(s.mutex);
        work.swap(s.queue);
    }
    std::vector<AppState::Work> kept;
    for (auto& w : work) {
        if (halted_ && !w.runsAfterHalt) {
            // Kept in order, not run: nothing of the game runs once it has stopped.
            kept.push_back(std::move(w));
            continue;
        }
        try {
            w.fn();
        } catch (...) {
            ReportException(std::current_exception(), "main-thread work");
        }
    }
    if (kept.empty()) return;
    std::lock_guard lock(s.mutex);
    // Kept entries go in front of those posted during the drain, which preserves the order of
    // posting.
    s.queue.insert(s.queue.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
}

bool Application::isMainThread() { return std::this_thread::get_id() == State().mainThread; }

void Application::Reset() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
        // The thread that resets, such as the one constructing an Engine, becomes the main thread.
        s.mainThread = std::this_thread::get_id();
    }
    quitRequested_ = false;
    halted_ = false;
    s.haltMessage.clear();
    focused_ = true;
    targetFrameRate_ = -1;
}

}  // namespace engine
