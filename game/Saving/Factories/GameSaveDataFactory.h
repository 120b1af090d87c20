#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Saving/Cryptography/ICryptographer.h"
#include "Saving/Data/IGameSaveData.h"
#include "Saving/IMainGameSavingSystem.h"
#include "Saving/Serialization/ISerializer.h"

// Assembles the save store.
class GameSaveDataFactory {
public:
    GameSaveDataFactory() = delete;

    // AES when the flag is true, the pass-through cipher when false; its key is then set to `key`.
    static std::unique_ptr<ICryptographer> CreateCryptographer(std::optional<std::string> key,
                                                               bool useCryptographyInProduction);
    static std::unique_ptr<ISerializer> CreateSerializer();
    // The store over `<persistent data directory>/Saves/playerSave.sav`; it owns both parts.
    static std::unique_ptr<IMainGameSavingSystem> CreateGameSavingSystem(std::unique_ptr<ICryptographer> cryptographer,
                                                                        std::unique_ptr<ISerializer> serializer);
    // The stored tree when a save exists, otherwise a new tree that is written at once. A save that
    // exists but cannot be read is moved aside (and logged as an error), never overwritten, and a new
    // save is started. The tree is owned by the store.
    static IGameSaveData& CreateGameSaveData(IMainGameSavingSystem& gameSavingSystem);

private:
    static constexpr const char* GAME_SAVE_DIRECTORY = "Saves";
    static constexpr const char* GAME_SAVE_NAME = "playerSave";
    static constexpr const char* GAME_SAVE_FORMAT = ".sav";

    static std::string UserDataDirectory();
};
