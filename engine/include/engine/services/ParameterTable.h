#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An enumeration value kept as it was given: its type, its underlying value and its name.
struct EnumParameter {
    std::string typeName;
    std::int64_t value = 0;
    std::string name;
    bool operator==(const EnumParameter&) const = default;
};

// A parameter value of any of the kinds the game sends, not turned into text.
// std::monostate stands for a missing value.
using ParameterValue =
    std::variant<std::monostate, std::int64_t, std::string, EnumParameter, std::chrono::system_clock::time_point>;

struct ParameterEntry {
    std::string key;
    ParameterValue value;
    bool operator==(const ParameterEntry&) const = default;
};

// Event parameters keyed by text, enumerated in the order they were added.
using ParameterTable = std::vector<ParameterEntry>;

}  // namespace engine
