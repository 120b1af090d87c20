#pragma once
#include <string>

#include "engine/services/ParameterTable.h"

namespace engine::service_files {

// `directory`/`fileName`, or empty when there is no directory.
std::string PathIn(const std::string& directory, const char* fileName);
// Appends `line` and a newline, creating missing directories; false when it cannot be written.
bool AppendLine(const std::string& path, const std::string& line);
// Whether `path` can be opened for appending (its directories are made first).
bool CanAppend(const std::string& path);
// UTC in ISO 8601, seconds precision ("2026-12-30T05:30:00Z").
std::string IsoUtc(std::chrono::system_clock::time_point time);

}  // namespace engine::service_files
