#include "engine/services/LocalCrashReportingService.h"

#include "ServiceFiles.h"
#include "engine/core/Application.h"

namespace engine {

LocalCrashReportingService::LocalCrashReportingService()
    : LocalCrashReportingService(Application::persistentDataPath()) {}

LocalCrashReportingService::LocalCrashReportingService(std::string directory)
    : path_(service_files::PathIn(directory, FILE_NAME)) {}

void LocalCrashReportingService::Log(const std::string& message) { Append("LOG " + message); }

void LocalCrashReportingService::LogException(const std::exception& error) {
    Append(std::string("EXCEPTION ") + error.what());
}

void LocalCrashReportingService::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    service_files::AppendLine(path_, line);
}

}  // namespace engine
