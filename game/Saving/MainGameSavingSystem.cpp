/*
 * Hands ownership of the cryptographer and serialiser to the base store and adds no state itself.
 */
#include "Saving/MainGameSavingSystem.h"

MainGameSavingSystem::MainGameSavingSystem(std::unique_ptr<ICryptographer> cryptographerPart,
                                           std::unique_ptr<ISerializer> serializerPart)
    : BaseGameSavingSystem<IGameSaveData, GameSaveData>(std::move(cryptographerPart), std::move(serializerPart)) {}
