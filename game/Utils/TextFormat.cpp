#include "Utils/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string TextFormat::Integer(int value) { return std::to_string(value); }

std::string TextFormat::Number(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back as the same float, "d.ddde±x", laid out in plain decimal:
    // an exponent would read oddly in a price or a time (100000 is no "1e+05").
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (digits == "0") return negative ? "-0" : "0";

    // The decimal point stands after digit number exponent + 1.
    const int point = exponent + 1;
    std::string plain;
    if (point <= 0) {
        plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        plain = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        const auto split = static_cast<std::size_t>(point);
        plain = digits.substr(0, split) + "." + digits.substr(split);
    }
    return negative ? "-" + plain : plain;
}

std::string TextFormat::Seconds(float value) { return Number(value) + "s"; }
