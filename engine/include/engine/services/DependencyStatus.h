#pragma once

namespace engine {

// Outcome of the analytics service's dependency check. Only Available lets it send.
enum class DependencyStatus {
    Available = 0,
    UnavailableSinkNotWritable = 1,
    UnavailableOther = 2,
};

// The status's name as the service reports it ("Available", ...).
const char* ToString(DependencyStatus status);

}  // namespace engine
