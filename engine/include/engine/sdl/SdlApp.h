#pragma once
#include <string>

namespace engine::sdl {

struct AppConfig {
    std::string title;
    int width = 540, height = 960;
    std::string startScene;
    std::string organisation, application;  // name the persistent data directory
};

// Opens the window, boots the engine with `startScene` and runs frames until the window closes or
// the game asks to quit. Returns 0 on a clean exit, 1 when the window or renderer cannot be made.
int RunApp(const AppConfig& config);

}  // namespace engine::sdl
