// Prepares and reads the game's save for the end-to-end run, through the game's own saving code (same
// cipher and key), in the folder the game itself uses: SDL's pref path under the same names as the app.
//
//   e2e_save prepare   a save a few steps into play: slides seen, potions carried, the shelf step next
//   e2e_save money     prints the saved money and sale count ("<money> <sales>")
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "Game/SavingManager.h"
#include "Player/IPlayerInventoryData.h"
#include "Saving/Data/IGameSaveData.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "engine/core/Application.h"

namespace {

// The app's names for its data folder (see app/main.cpp).
constexpr const char* ORGANISATION = "Quorvane";
constexpr const char* APPLICATION = "PotionShop";
constexpr int CARRIED_POTIONS = 8;
constexpr int SHELF_STEP = 2;  // the tutorial's step that points at the shelf

std::string PrefPath() {
    char* pref = SDL_GetPrefPath(ORGANISATION, APPLICATION);
    if (!pref) return {};
    std::string path = pref;
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "prepare" && mode != "money") {
        std::fprintf(stderr, "usage: %s prepare|money\n", argv[0]);
        return 2;
    }
    const std::string dir = PrefPath();
    if (dir.empty()) {
        std::fprintf(stderr, "e2e_save: no pref path: %s\n", SDL_GetError());
        return 1;
    }
    try {
        engine::Application::SetPersistentDataPath(dir);
        auto store = SavingManager::CreateGameSavingSystem();
        if (mode == "money") {
            if (!store->SaveExists()) {
                std::fprintf(stderr, "e2e_save: no save at %s\n", store->GameSavePath().c_str());
                return 1;
            }
            const IGameSaveData& save = store->Load();
            std::printf("%d %d\n", save.PlayerMoney(), save.PlayerTotalJuiceSellAnalytics());
            return 0;
        }
        if (store->SaveExists()) {
            std::fprintf(stderr, "e2e_save: a save is already at %s\n", store->GameSavePath().c_str());
            return 1;
        }
        IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
        save.SetHasSeenHowToPlayScreen(true);
        save.SetHelperIndex(SHELF_STEP);
        save.PlayerInventoryData().SetCurrentPurplePotions(CARRIED_POTIONS);
        store->Save();
        std::printf("%s\n", store->GameSavePath().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "e2e_save: %s\n", e.what());
        return 1;
    }
}
