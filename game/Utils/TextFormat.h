#pragma once
#include <string>

// How numbers appear in the game's texts: whole numbers in plain decimal digits with no grouping, and
// fractional numbers with the fewest significant digits that read back as the same float, always in
// plain decimal digits (3, 2.5, 0.1, 100000, 0.0001; never an exponent). Times are that number
// followed by "s".
class TextFormat {
public:
    TextFormat() = delete;

    static std::string Integer(int value);
    static std::string Number(float value);
    static std::string Seconds(float value);
};
