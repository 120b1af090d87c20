#include "Utils/TextFormat.h"

#include <charconv>
#include <cmath>

std::string TextFormat::Integer(int value) { return std::to_string(value); }

std::string TextFormat::Number(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TextFormat::Seconds(float value) { return Number(value) + "s"; }
