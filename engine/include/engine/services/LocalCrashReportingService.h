#pragma once
#include <mutex>
#include <string>

#include "engine/services/ICrashReportingService.h"

namespace engine {

// Crash reporting written locally: log lines and exceptions are appended to a file of the data
// directory. Safe to call from several threads at once; lines never interleave.
class LocalCrashReportingService final : public ICrashReportingService {
public:
    static constexpr const char* FILE_NAME = "crash_reports.log";

    LocalCrashReportingService();
    explicit LocalCrashReportingService(std::string directory);

    void Log(const std::string& message) override;
    void LogException(const std::exception& error) override;

    const std::string& filePath() const { return path_; }

private:
    void Append(const std::string& line);
    std::string path_;
    std::mutex mutex_;
};

}  // namespace engine
