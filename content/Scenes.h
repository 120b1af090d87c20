#pragma once

namespace content {

inline constexpr const char* START_SCENE = "StartScene";

// Registers every scene of the game with the engine's scene registry.
void RegisterScenes();

}  // namespace content
