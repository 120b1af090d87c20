#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/ICrashReportingService.h"

// The crash-log forwarder: from Initialize on, every engine log line and exception, from any thread,
// goes to crash reporting.
class FirebaseCrashlytics {
public:
    static constexpr std::size_t LOG_BUFFER_LINES = 15;

    explicit FirebaseCrashlytics(std::shared_ptr<engine::ICrashReportingService> crashReporting);
    ~FirebaseCrashlytics();
    FirebaseCrashlytics(const FirebaseCrashlytics&) = delete;
    FirebaseCrashlytics& operator=(const FirebaseCrashlytics&) = delete;

    // Starts forwarding; calling it again keeps one registration. On a game that has already halted, it
    // first reports the halt's message, logged before anyone forwarded it.
    void Initialize();
    bool Initialized() const { return forwarder->initialized.load(std::memory_order_acquire); }

private:
    // What the log callback touches. It is shared with the callback, so a line being logged on another
    // thread while this wrapper goes away still finds it alive.
    struct Forwarder {
        std::atomic<bool> initialized{false};
        std::shared_ptr<engine::ICrashReportingService> crashReporting;
    };
    static void HandleLogMessage(const Forwarder& forwarder, const std::string& condition,
                                 const std::string& stackTrace, engine::LogType type);

    std::shared_ptr<Forwarder> forwarder;
    std::optional<engine::Log::Token> listenerToken;
};
