#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/sdl/SdlApp.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

// What happened in each frame the engine stepped: drawn or not, focus, real time.
struct Frame {
    int drawn = 0;
    bool focused = true;
    double realtime = 0;
};

std::vector<Frame> g_frames;

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

// Steps through a script of window events, one per listed frame, then quits. An event pushed in one
// frame's Update is polled at the start of the next frame.
struct WindowScript : Behaviour {
    std::vector<std::pair<std::size_t, SDL_WindowEventID>> events;
    std::size_t quitAt = 0;
    void Update() override {
        g_frames.push_back({0, Application::isFocused(), Time::realtimeSinceStartup()});
        const std::size_t frame = g_frames.size();
        for (const auto& [at, id] : events)
            if (at == frame) PushWindowEvent(id);
        if (frame >= quitAt) Application::Quit();
    }
};

// Runs the real backend (offscreen video, dummy audio) on a scene with `script`; a drawer marks
// the frames that were drawn.
void RunScript(std::vector<std::pair<std::size_t, SDL_WindowEventID>> events, std::size_t quitAt) {
    const auto data = std::filesystem::temp_directory_path() / ("window_visibility_" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    g_frames.clear();
    SceneManager::RegisterScene("WindowScript", {{}, [=](Scene&, const SceneLoadContext&) {
                                                     auto& s = GameObject::Create("Script").AddComponent<WindowScript>();
                                                     s.events = events;
                                                     s.quitAt = quitAt;
                                                 }});
    const DrawerToken drawer = RegisterDrawer(DrawOrder::ScreenUI + 1, [](DrawContext&) {
        if (!g_frames.empty()) ++g_frames.back().drawn;
    });
    sdl::AppConfig config;
    config.title = "Window visibility";
    config.width = 120;
    config.height = 200;
    config.startScene = "WindowScript";
    config.organisation = "Test";
    config.application = "WindowVisibility";
    {
#if defined(__SANITIZE_ADDRESS__)
        // The video driver's libraries keep allocations to exit and are unloaded before the leak check,
        // so their leaks cannot be told apart; the engine's own are checked by the other tests.
        __lsan::ScopedDisabler systemLibraries;
#endif
        EXPECT_EQ(sdl::RunApp(config), 0);
    }
    UnregisterDrawer(drawer);
    std::filesystem::remove_all(data);
}

int Drawn(std::size_t from, std::size_t to) {  // frames [from, to), 1-based
    int n = 0;
    for (std::size_t i = from; i < to && i <= g_frames.size(); ++i) n += g_frames[i - 1].drawn;
    return n;
}

// Hidden or minimised, frames are not drawn, the game steps on at the frame rate, and focus (which
// pauses the game) is left alone; shown, restored or exposed again, drawing resumes.
TEST(WindowVisibility, NothingIsDrawnWhileTheWindowCannotBeSeen) {
    // Each event is polled in the frame after the one that pushed it.
    RunScript({{10, SDL_WINDOWEVENT_HIDDEN}, {30, SDL_WINDOWEVENT_SHOWN}, {40, SDL_WINDOWEVENT_MINIMIZED},
               {55, SDL_WINDOWEVENT_RESTORED}, {65, SDL_WINDOWEVENT_HIDDEN}, {75, SDL_WINDOWEVENT_EXPOSED}},
              85);
    ASSERT_EQ(g_frames.size(), 85u);
    EXPECT_EQ(Drawn(1, 11), 10);
    EXPECT_EQ(Drawn(11, 31), 0);
    EXPECT_EQ(Drawn(31, 41), 10);
    EXPECT_EQ(Drawn(41, 56), 0);
    EXPECT_EQ(Drawn(56, 66), 10);
    EXPECT_EQ(Drawn(66, 76), 0);
    EXPECT_EQ(Drawn(76, 86), 10);
    for (const Frame& f : g_frames) EXPECT_TRUE(f.focused);
    // Hidden frames still keep to the frame rate (60 a second) instead of running flat out.
    EXPECT_GE(g_frames[29].realtime - g_frames[10].realtime, 19 / 60.0 * 0.9);
}

}  // namespace
