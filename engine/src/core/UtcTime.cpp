#include "engine/core/UtcTime.h"

#include <ctime>

namespace engine {

std::string FormatUtc(std::chrono::system_clock::time_point time, const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    // Callers pass literal formats; the check cannot see through the parameter.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
#pragma GCC diagnostic pop
    return std::string(buf, n);
}

}  // namespace engine
