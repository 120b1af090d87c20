/*
 * Sends each message to three places in turn: a bounded buffer of recent lines, the console and
 * the registered listeners. Log::Write is the common path, and the other logging methods just
 * choose a type and build the text. The crash handler reads the buffer to write a report when the
 * program terminates. Shared state sits in one LogState with separate locks for listeners and
 * buffer, so logging works from several threads.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

struct Listener {
    Log::Token token;
    LogCallback callback;
};
using ListenerList = std::vector<Listener>;

// mutex guards the listener list and the next token; bufferMutex guards the buffer, its size and
// fatalPath.
struct LogState {
    std::mutex mutex;
    // The list is never changed in place. Adding or removing builds a new list and swaps the
    // pointer, so a Write under way keeps iterating over the one it took.
    std::shared_ptr<const ListenerList> listeners = std::make_shared<ListenerList>();
    Log::Token nextToken = 1;
    std::atomic<bool> console{true};

    std::mutex bufferMutex;
    std::deque<std::string> buffer;
    std::size_t bufferSize = 15;
    std::string fatalPath;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen during static teardown
    return *state;
}

// __cxa_demangle returns memory from malloc, hence the std::free deleter. If it fails, the raw
// name is returned.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

void Buffer(LogType type, const std::string& condition) {
    auto& s = State();
    std::lock_guard lock(s.bufferMutex);
    // A size of zero turns buffering off. With the default of 15, the sixteenth line pushes out
    // the oldest.
    if (s.bufferSize == 0) return;
    s.buffer.push_back(std::string(ToString(type)) + ": " + condition);
    while (s.buffer.size() > s.bufferSize) s.buffer.pop_front();
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached just for a value outside the enumerators, for example one made by a cast.
    return "Log";
}

void Log::Write(LogType type, const std::string& condition, const std::string& stackTrace) {
    auto& s = State();
    Buffer(type, condition);
    // Relaxed order is enough, as the flag does not guard other data.
    if (s.console.load(std::memory_order_relaxed)) {
        std::string line = std::string("[") + ToString(type) + "] " + condition;
        if (!stackTrace.empty()) line += "\n  " + stackTrace;
        line += '\n';
        std::cerr << line << std::flush;
    }
    std::shared_ptr<const ListenerList> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The lock covers just the pointer copy. Callbacks run without it, so a listener may log,
        // add or remove listeners without a deadlock. A listener removed meanwhile can still get
        // the current message.
        listeners = s.listeners;
    }
    for (const auto& l : *listeners) {
        try {
            l.callback(condition, stackTrace, type);
        } catch (...) {
            // A failing listener must not take logging down; report it on the console only.
            std::cerr << "[Error] log listener threw\n";
        }
    }
}

void Log::Info(const std::string& message) { Write(LogType::Log, message); }
void Log::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Log::Error(const std::string& message) { Write(LogType::Error, message); }
// Logs a failed condition and carries on; it does not stop the program.
void Log::Assert(bool condition, const std::string& message) {
    if (!condition) Write(LogType::Assert, message);
}

// Rethrows the exception to learn its type, since an exception_ptr cannot be inspected directly. A
// null pointer gives "unknown exception".
std::string Log::Describe(std::exception_ptr error) {
    if (!error) return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // Covers types not derived from std::exception: after "throw 5" the result is "int".
        const std::type_info* t = abi::__cxa_current_exception_type();
        return t ? Demangle(t->name()) : std::string("unknown exception");
    }
}

void Log::Exception(std::exception_ptr error, const std::string& where) {
    // The place is passed in the stack trace slot, so the console shows it on an indented second
    // line.
    Write(LogType::Exception, Describe(error), where.empty() ? std::string() : "at " + where);
}

void Log::Exception(const std::exception& error, const std::string& where) {
    Write(LogType::Exception, Demangle(typeid(error).name()) + ": " + error.what(),
          where.empty() ? std::string() : "at " + where);
}

Log::Token Log::AddMessageListener(LogCallback callback) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<ListenerList>(*s.listeners);
    Token token = s.nextToken++;
    next->push_back({token, std::move(callback)});
    s.listeners = std::move(next);
    return token;
}

// Copies the entries with other tokens. A token that is not found leaves the same listeners in
// place.
void Log::RemoveMessageListener(Token token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<ListenerList>();
    for (const auto& l : *s.listeners)
        if (l.token != token) next->push_back(l);
    s.listeners = std::move(next);
}

void Log::SetConsoleOutput(bool enabled) { State().console = enabled; }

// Shrinking drops the oldest lines at once, and zero empties the buffer.
void CrashReportHandler::SetLogBufferSize(std::size_t lines) {
    auto& s = State();
    std::lock_guard lock(s.bufferMutex);
    s.bufferSize = lines;
    while (s.buffer.size() > s.bufferSize) s.buffer.pop_front();
}

std::size_t CrashReportHandler::LogBufferSize() {
    auto& s = State();
    std::lock_guard lock(s.bufferMutex);
    return s.bufferSize;
}

std::vector<std::string> CrashReportHandler::BufferedLines() {
    auto& s = State();
    std::lock_guard lock(s.bufferMutex);
    return {s.buffer.begin(), s.buffer.end()};
}

void CrashReportHandler::Clear() {
    auto& s = State();
    std::lock_guard lock(s.bufferMutex);
    s.buffer.clear();
}

// Replaces an existing file. Returns false if the file cannot be opened or if writing or the final
// flush fails.
bool CrashReportHandler::WriteReport(const std::string& path, const std::string& reason) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "Fatal error: " << reason << "\nLast log lines:\n";
    for (const auto& line : BufferedLines()) out << line << '\n';
    return static_cast<bool>(out.flush());
}

void CrashReportHandler::InstallFatalHandler(const std::string& path) {
    {
        auto& s = State();
        std::lock_guard lock(s.bufferMutex);
        // Stored in shared state because a terminate handler is a plain function pointer, so the
        // lambda cannot capture the path.
        s.fatalPath = path;
    }
    std::set_terminate([] {
        std::string reason = "terminate called";
        // Null when terminate was called without an exception in flight; the default reason then
        // stands.
        if (auto e = std::current_exception()) reason = Log::Describe(e);
        std::string p;
        {
            auto& s = State();
            std::lock_guard lock(s.bufferMutex);
            // Copied so that the lock is released before WriteReport, which takes the same
            // non-recursive mutex through BufferedLines.
            p = s.fatalPath;
        }
        if (!p.empty()) WriteReport(p, reason);
        // A terminate handler must not return.
        std::abort();
    });
}

}  // namespace engine
