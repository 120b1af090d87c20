#pragma once
#include <string>

#include "Saving/Data/IGameSaveData.h"

// Writes the save tree as compact JSON: every property under its own name in declaration order,
// tables as objects keyed by the decimal id in insertion order.
class SaveJsonWriter {
public:
    static std::string Write(const IGameSaveData& save);

    // Shortest text that reads back to the same single-precision value, always with a point or an
    // exponent ("0.0", "300.0", "1e+20"). Non-finite values, which JSON numbers cannot carry, are
    // written as the strings "NaN", "Infinity" and "-Infinity".
    static std::string FormatFloat(float value);
};
