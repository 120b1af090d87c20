#include "Game/SavingManager.h"

#include "Game/GameManager.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "engine/core/Log.h"

// The key text is a build setting, never written in the source.
const std::string SavingManager::CRYPTOGRAPHY_KEY = SaveCryptographyKey();

std::unique_ptr<IMainGameSavingSystem> SavingManager::CreateGameSavingSystem() {
    auto cryptographer = GameSaveDataFactory::CreateCryptographer(CRYPTOGRAPHY_KEY, true);
    auto serializer = GameSaveDataFactory::CreateSerializer();
    return GameSaveDataFactory::CreateGameSavingSystem(std::move(cryptographer), std::move(serializer));
}

void SavingManager::Save() {
    // The session's store, not its component: a destruction hook that runs after the session's still saves.
    IMainGameSavingSystem* store = GameManager::SessionSavingSystem();
    if (!store) {
        engine::Log::Warning("SavingManager.Save was called without a game session's save; nothing was written");
        return;
    }
    store->Save();
}
