/*
 * Builds file paths and appends text lines to files, making missing parent directories first.
 * Failure to create, open or write comes back as false, and the file is opened afresh on each
 * call, so no handle is held in between.
 */
#include "ServiceFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/UtcTime.h"

namespace engine::service_files {

std::string PathIn(const std::string& directory, const char* fileName) {
    if (directory.empty()) return {};
    return (std::filesystem::path(directory) / fileName).string();
}

namespace {
// A bare file name such as "log.txt" has no parent, so nothing is created and the result is true.
bool MakeParent(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return !ec;
}
}  // namespace

bool AppendLine(const std::string& path, const std::string& line) {
    if (!MakeParent(path)) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << line << '\n';
    // Pushes buffered bytes out now, so a write error shows in the stream state returned below.
    out.flush();
    return static_cast<bool>(out);
}

bool CanAppend(const std::string& path) {
    if (!MakeParent(path)) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    return static_cast<bool>(out);
}

std::string IsoUtc(std::chrono::system_clock::time_point time) { return FormatUtc(time, "%Y-%m-%dT%H:%M:%SZ"); }

}  // namespace engine::service_files
