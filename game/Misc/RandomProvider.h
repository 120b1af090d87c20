#pragma once
#include "Misc/IRandomProvider.h"

// The engine's shared generator; no state or seed of its own.
class RandomProvider : public IRandomProvider {
public:
    RandomProvider() = default;
    float Value() override;
    int Range(int a, int b) override;
    float Range(float a, float b) override;
};
