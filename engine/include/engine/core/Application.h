#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& dataPath();  // where assets/ lives
    static void SetDataPath(std::string path);

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // Stops the game for good after a failure that it must not play on from (its save cannot be
    // opened or written, say). Logs `message` as an error. From then on the frame loop runs no hook,
    // routine, posted work or engine system, and the creation hooks of a scene being built stop
    // there; only teardown hooks run when the engine goes. The backend shows the message until the
    // window is closed and then exits with a failure code. A later halt is logged and keeps the
    // first message. Main thread.
    static void Halt(const std::string& message);
    static bool halted() { return halted_; }
    static const std::string& haltMessage();
    static bool isFocused() { return focused_; }
    static int targetFrameRate() { return targetFrameRate_; }  // <= 0: the platform default
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Main-thread dispatcher: any thread may post; the frame loop runs posted work in order.
    static void Post(std::function<void()> work);
    // A service's answer (its dependency check's, say). Runs like posted work, and also once the game
    // has halted, when the frame runs nothing else: crash reporting must still learn why it stopped.
    static void PostServiceAnswer(std::function<void()> work);
    // Runs the posted work; after a halt only the service answers, keeping the rest in order.
    static void DrainMainThreadQueue();
    static bool isMainThread();

private:
    friend class Engine;
    static void Reset();
    static inline bool quitRequested_ = false;
    static inline bool halted_ = false;
    static inline bool focused_ = true;
    static inline int targetFrameRate_ = -1;
};

}  // namespace engine
