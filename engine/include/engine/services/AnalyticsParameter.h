#pragma once
#include <string>

namespace engine {

// One parameter of an analytics event; the analytics service takes every value as text.
struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace engine
