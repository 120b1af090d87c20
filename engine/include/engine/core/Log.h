#pragma once
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* ToString(LogType type);

// condition, stack trace (for exceptions: where it was caught), type.
using LogCallback = std::function<void(const std::string&, const std::string&, LogType)>;

// The engine's log. Any thread may log and any thread may register or unregister a callback;
// callbacks are called on the logging thread, outside the lock.
class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Assert(bool condition, const std::string& message);
    // Reports an exception caught at an engine boundary; `where` names the boundary.
    static void Exception(std::exception_ptr error, const std::string& where = "");
    static void Exception(const std::exception& error, const std::string& where = "");
    static void Write(LogType type, const std::string& condition, const std::string& stackTrace = "");

    using Token = std::uint64_t;
    static Token AddMessageListener(LogCallback callback);
    static void RemoveMessageListener(Token token);

    // Console echo (stderr); on by default.
    static void SetConsoleOutput(bool enabled);

    // "TypeName: what()" for an exception, used as the condition of exception log lines.
    static std::string Describe(std::exception_ptr error);
};

// Keeps the last N log lines and writes them into a crash report on a fatal error.
class CrashReportHandler {
public:
    static void SetLogBufferSize(std::size_t lines);
    static std::size_t LogBufferSize();
    static std::vector<std::string> BufferedLines();
    // Writes the buffered lines and `reason` to `path`; returns false if the file cannot be written.
    static bool WriteReport(const std::string& path, const std::string& reason);
    // Installs a std::terminate handler that writes a report to `path` before aborting.
    static void InstallFatalHandler(const std::string& path);
    static void Clear();
};

}  // namespace engine
