/*
 * Picks the parts of the save store, wires them together and obtains the starting save tree. A
 * caller makes the cryptographer and serialiser, passes both to CreateGameSavingSystem, and then
 * gives the store to CreateGameSaveData, which loads the existing save or starts a new one. The
 * returned tree is a reference into the store, so the store must outlive its users.
 */
#include "Saving/Factories/GameSaveDataFactory.h"

#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include "Saving/Cryptography/AESCryptographer.h"
#include "Saving/Cryptography/NullCryptographer.h"
#include "Saving/MainGameSavingSystem.h"
#include "Saving/SaveContentError.h"
#include "Saving/Serialization/JsonSerializer.h"

std::unique_ptr<ICryptographer> GameSaveDataFactory::CreateCryptographer(std::optional<std::string> key,
                                                                         bool useCryptographyInProduction) {
    std::unique_ptr<ICryptographer> cryptographer;
    if (useCryptographyInProduction)
        cryptographer = std::make_unique<AESCryptographer>();
    else
        cryptographer = std::make_unique<NullCryptographer>();
    // The key is set on either kind and not checked for absence here; with AES a missing key
    // surfaces at the first Encrypt or Decrypt.
    cryptographer->SetKey(std::move(key));
    return cryptographer;
}

std::unique_ptr<ISerializer> GameSaveDataFactory::CreateSerializer() { return std::make_unique<JsonSerializer>(); }

std::unique_ptr<IMainGameSavingSystem> GameSaveDataFactory::CreateGameSavingSystem(
    std::unique_ptr<ICryptographer> cryptographer, std::unique_ptr<ISerializer> serializer) {
    auto system = std::make_unique<MainGameSavingSystem>(std::move(cryptographer), std::move(serializer));
    // Setup comes before the store is handed out, since the paths it sets are what SaveExists and
    // Load work on.
    system->Setup(UserDataDirectory(), GAME_SAVE_DIRECTORY, GAME_SAVE_NAME, GAME_SAVE_FORMAT);
    return system;
}

IGameSaveData& GameSaveDataFactory::CreateGameSaveData(IMainGameSavingSystem& gameSavingSystem) {
    if (gameSavingSystem.SaveExists()) {
        try {
            // FormatError, DecryptionError and JsonReadError derive from SaveContentError and are
            // caught below; KeySizeError does not, so it leaves the save in place.
            return gameSavingSystem.Load();
        } catch (const SaveContentError& error) {
            // The player's progress is in that file: keep it for recovery rather than writing over it.
            // Missing keys, file-system failures and the like are not the file's fault and go on up.
            std::string keptAt = gameSavingSystem.SetAsideSave();
            engine::Log::Error(std::string("The save file could not be read (") + error.what() + "); it was kept as '" +
                               keptAt + "' and a new save was started.");
        }
    }
    auto save = std::make_unique<GameSaveData>();
    // The reference is taken before the move empties `save`; the tree itself stays at the same
    // address under its new owner.
    IGameSaveData& tree = *save;
    gameSavingSystem.CreateNewSave(std::move(save));
    return tree;
}

std::string GameSaveDataFactory::UserDataDirectory() { return engine::Application::persistentDataPath(); }
