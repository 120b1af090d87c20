#pragma once
#include <chrono>
#include <string>

namespace engine {

// `time` in UTC through a strftime format.
std::string FormatUtc(std::chrono::system_clock::time_point time, const char* format);

}  // namespace engine
