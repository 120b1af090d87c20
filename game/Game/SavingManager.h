#pragma once
#include <memory>
#include <string>

#include "Saving/IMainGameSavingSystem.h"

// The one entry point through which the game builds the save store and writes the save.
class SavingManager {
public:
    SavingManager() = delete;

    // AES cipher under the build's key text, JSON serializer, the store over both.
    static std::unique_ptr<IMainGameSavingSystem> CreateGameSavingSystem();
    // Writes the latest session's save, also once its component is gone; without one it writes nothing
    // and warns.
    static void Save();

private:
    static const std::string CRYPTOGRAPHY_KEY;
};
