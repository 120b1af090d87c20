/*
 * Binds the generic store to the game's own save record and offers it through the
 * IMainGameSavingSystem interface.
 */
#pragma once
#include "Saving/BaseGameSavingSystem.h"
#include "Saving/IMainGameSavingSystem.h"

class MainGameSavingSystem final : public BaseGameSavingSystem<IGameSaveData, GameSaveData>,
                                   public IMainGameSavingSystem {
public:
    MainGameSavingSystem(std::unique_ptr<ICryptographer> cryptographer, std::unique_ptr<ISerializer> serializer);
};
