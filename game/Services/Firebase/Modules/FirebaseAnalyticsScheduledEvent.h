#pragma once
#include <memory>
#include <string>

#include "engine/services/ParameterTable.h"

// An event held back until sending is enabled: its name and the very table its sender made.
struct FirebaseAnalyticsScheduledEvent {
    std::string EventName;
    std::shared_ptr<const engine::ParameterTable> Parameters;
};
