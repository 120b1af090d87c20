#pragma once
#include "Saving/Data/GameSaveData.h"
#include "Saving/IGameSavingSystem.h"

// The store of the game's own save tree.
class IMainGameSavingSystem : public virtual IGameSavingSystem<IGameSaveData, GameSaveData> {};
