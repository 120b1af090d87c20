#pragma once

class IRandomProvider {
public:
    virtual ~IRandomProvider() = default;
    // Uniform in [0, 1], both ends included.
    virtual float Value() = 0;
    // Uniform whole number in [a, b).
    virtual int Range(int a, int b) = 0;
    // Uniform in [a, b], both ends included.
    virtual float Range(float a, float b) = 0;
};
