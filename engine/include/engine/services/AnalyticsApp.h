#pragma once
#include <string>

namespace engine {

// The analytics service's default app, handed out after a successful dependency check.
struct AnalyticsApp {
    std::string name;
};

}  // namespace engine
