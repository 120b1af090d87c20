#pragma once
#include "engine/assets/AssetStore.h"

class WandManager;

// A wand's special ability, a settings asset listed by the wand asset. Its running state lives in the
// asset itself, so every wand that lists the same asset shares it; a new wand's initialisation resets it.
class WandBehaviour : public engine::Asset {
public:
    // Once for each wand that lists the behaviour, when that wand is created.
    virtual void ExecuteInitializationBehaviour(WandManager& wandManager) = 0;
    // Every frame while that wand is shown.
    virtual void ExecuteUpdateBehaviour(WandManager& wandManager) = 0;
};
