#pragma once
#include <string>

// How numbers appear in the game's texts: whole numbers in plain decimal digits with no grouping, and
// fractional numbers in the shortest form that reads back as the same float (3, 2.5, 0.1). Times are
// that number followed by "s".
class TextFormat {
public:
    TextFormat() = delete;

    static std::string Integer(int value);
    static std::string Number(float value);
    static std::string Seconds(float value);
};
