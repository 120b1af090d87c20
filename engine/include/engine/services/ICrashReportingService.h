#pragma once
#include <exception>
#include <string>

namespace engine {

// The crash-reporting SDK. Both calls may come from any thread at once.
class ICrashReportingService {
public:
    virtual ~ICrashReportingService() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void LogException(const std::exception& error) = 0;
};

}  // namespace engine
