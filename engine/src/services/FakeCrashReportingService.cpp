#include "engine/services/FakeCrashReportingService.h"

namespace engine {

void FakeCrashReportingService::Log(const std::string& message) {
    std::lock_guard lock(mutex_);
    lines_.push_back(message);
}

void FakeCrashReportingService::LogException(const std::exception& error) {
    std::lock_guard lock(mutex_);
    exceptions_.emplace_back(error.what());
}

std::vector<std::string> FakeCrashReportingService::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> FakeCrashReportingService::exceptions() const {
    std::lock_guard lock(mutex_);
    return exceptions_;
}

void FakeCrashReportingService::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    exceptions_.clear();
}

}  // namespace engine
