#pragma once
#include <cstdint>

namespace engine {

// One shared generator, seeded from the OS unless InitState is called (tests).
class Random {
public:
    static void InitState(std::uint64_t seed);
    static float value();                 // [0, 1], both ends included
    static int Range(int a, int b);       // [a, b); a when b <= a
    static float Range(float a, float b); // both ends included
};

}  // namespace engine
