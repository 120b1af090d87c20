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
    std::vector<std::function<void()>> queue;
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
    if (halted_) return;
    State().haltMessage = message;
    halted_ = true;
}

const std::string& Application::haltMessage() { return State().haltMessage; }

void Application::Post(std::function<void()> work) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

void Application::DrainMainThreadQueue() {
    auto& s = State();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(s.mutex);
        work.swap(s.queue);
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (halted_) {
            // Kept in order, not run: nothing of the game runs once it has stopped.
            std::lock_guard lock(s.mutex);
            s.queue.insert(s.queue.begin(), std::make_move_iterator(work.begin() + static_cast<std::ptrdiff_t>(i)),
                           std::make_move_iterator(work.end()));
            return;
        }
        try {
            work[i]();
        } catch (...) {
            ReportException(std::current_exception(), "main-thread work");
        }
    }
}

bool Application::isMainThread() { return std::this_thread::get_id() == State().mainThread; }

void Application::Reset() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.queue.clear();
        s.mainThread = std::this_thread::get_id();
    }
    quitRequested_ = false;
    halted_ = false;
    s.haltMessage.clear();
    focused_ = true;
    targetFrameRate_ = -1;
}

}  // namespace engine
