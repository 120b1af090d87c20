// The real level at full load, as the benches drive it: the game's renderer and content, an engine booted
// like the app's over in-memory service doubles, a save well into the game, and what the player would do to
// keep the tents brewing and the shelves stocked.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/support/ServiceDoubles.h"
#include "Constructions/AreaData.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Game/SavingManager.h"
#include "LevelScene.h"
#include "NPCs/BuyerSpawner.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Scenes.h"
#include "Utils/StaticEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/sdl/Renderer.h"

namespace full_load {

inline constexpr int WIDTH = 540, HEIGHT = 960;
inline constexpr float FRAME = 1.0f / 60;

// The game's renderer over `sdl`, its sprites made: they must exist before any asset names them.
inline std::unique_ptr<engine::sdl::Renderer> MakeRenderer(SDL_Renderer* sdl) {
    const std::string built = "assets/fonts/DejaVuSans.ttf";  // run from the build folder
    auto renderer = std::make_unique<engine::sdl::Renderer>(
        sdl, std::filesystem::exists(built) ? built : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    renderer->CreateArt();
    return renderer;
}

// The game's content and scenes over the source tree's assets; once per run, after the art.
inline void RegisterGame() {
    engine::Application::SetDataPath(std::filesystem::path(POTION_ASSETS_SOURCE_DIR).parent_path().string());
    content::RegisterContent();
    content::RegisterScenes();
}

// An engine booted like the app's over a save folder of its own, with the services on in-memory doubles.
// The bench makes its art and registers the game first.
struct World {
    ServiceDoubles services;
    std::unique_ptr<engine::Engine> engine;

    explicit World(const std::string& folder) {
        engine::Log::SetConsoleOutput(false);
        ResetStaticEvents();
        engine::Random::InitState(20240917);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        services.Install(folder);
        engine = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine.reset();
        services.Uninstall();
        ResetStaticEvents();
    }
};

// A save well into the game, written through the game's own saving code before the level reads it: every
// area bought, the buyer cap at its last level, the slides and the tutorial behind.
inline void WriteLateSave() {
    auto store = SavingManager::CreateGameSavingSystem();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    save.SetHasSeenHowToPlayScreen(true);
    save.SetHelperIndex(4);
    save.SetPlayerMoney(50);
    for (int area = 0; area < 5; ++area) save.AllAreasData().AreasData().Add(area, std::make_unique<AreaData>(true));
    save.BuyerSpawningData().SetSpawningCapUpgradeLevel(6);
    store->Save();
}

// What the player would do to keep the tents busy: take their potions and queue new ones.
inline void KeepBrewing() {
    for (TentLogic* tent : engine::FindObjectsOfType<TentLogic>()) {
        engine::Vector3 at;
        while (tent->ProducedPotions() > 0 && tent->TryInitiateOnePotionGathering(at)) {
        }
        while (tent->TryInitiateOnePotionProduction()) {
        }
    }
}

// One potion onto the shelves, each in turn. Buyers come about every five seconds, and a potion at that
// pace keeps them moving through the shop without their number falling below the cap.
inline void StockOne(int turn) {
    auto shelves = engine::FindObjectsOfType<ShelfLogic>();
    if (!shelves.empty()) shelves[static_cast<std::size_t>(turn) % shelves.size()]->TryInitiateOnePotionProduction();
}

inline int Buyers() {
    auto* spawner = engine::FindObjectOfType<BuyerSpawner>();
    return spawner ? spawner->LiveBuyerCount() : 0;
}
inline int BuyerCap() {
    auto* spawner = engine::FindObjectOfType<BuyerSpawner>();
    return spawner ? spawner->SpawningCap() : 0;
}

// Boots the level over the late save and lets the buyers come in up to the cap, where they wait at the empty
// shelves; false if they never reach it.
inline bool BootToBuyerCap(World& world) {
    WriteLateSave();
    world.engine->Boot(content::LEVEL_SCENE);
    world.engine->Step(FRAME);  // the buyer spawner reads its save record in its Start
    for (int frame = 0; frame < 180 * 60 && Buyers() < BuyerCap(); ++frame) {
        if (frame % 30 == 0) KeepBrewing();
        world.engine->Step(FRAME);
    }
    return Buyers() >= BuyerCap();
}

}  // namespace full_load
