#include "engine/core/Application.h"

#include <thread>

#include "engine/core/Engine.h"

namespace engine {
namespace {
struct AppState {
    std::mutex mutex;
    std::string persistentDataPath;
    std::string dataPath = ".";
    std::vector<std::function<void()>> queue;
    std::thread::id mainThread = std::this_thread::get_id();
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
    for (auto& w : work) {
        try {
            w();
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
    focused_ = true;
    targetFrameRate_ = -1;
}

}  // namespace engine
