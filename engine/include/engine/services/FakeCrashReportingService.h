#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/ICrashReportingService.h"

namespace engine {

// In-memory crash reporting for tests; callable from any thread.
class FakeCrashReportingService final : public ICrashReportingService {
public:
    void Log(const std::string& message) override;
    void LogException(const std::exception& error) override;

    std::vector<std::string> lines() const;
    // what() of every exception passed in.
    std::vector<std::string> exceptions() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> exceptions_;
};

}  // namespace engine
