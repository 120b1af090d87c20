#pragma once

namespace content {

inline constexpr const char* START_SCENE = "StartScene";

// Makes the game's settings asset types and prefabs known. Runs once at start-up, before any scene or
// asset loads.
void RegisterContent();

// Registers every scene of the game with the engine's scene registry.
void RegisterScenes();

}  // namespace content
