/*
 * Forwards engine log messages to crash reporting through a listener that holds the shared
 * Forwarder and not the wrapper itself. Initialize marks the forwarder ready and registers the
 * listener; the destructor removes it. Exceptions are passed on as exceptions, everything else as
 * a line prefixed with its type.
 */
#include "Services/Firebase/Modules/FirebaseCrashlytics.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"

FirebaseCrashlytics::FirebaseCrashlytics(std::shared_ptr<engine::ICrashReportingService> crashReporting)
    : forwarder(std::make_shared<Forwarder>()) {
    forwarder->crashReporting = std::move(crashReporting);
}

FirebaseCrashlytics::~FirebaseCrashlytics() {
    if (listenerToken) engine::Log::RemoveMessageListener(*listenerToken);
}

void FirebaseCrashlytics::Initialize() {
    // The exchange returns the old value, so a repeated call does not report the halt twice. The
    // flag is set before the listener is added because HandleLogMessage drops whatever arrives
    // while it is false.
    const bool first = !forwarder->initialized.exchange(true, std::memory_order_acq_rel);
    engine::CrashReportHandler::SetLogBufferSize(LOG_BUFFER_LINES);
    if (listenerToken) engine::Log::RemoveMessageListener(*listenerToken);
    listenerToken = engine::Log::AddMessageListener(
        [f = forwarder](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            HandleLogMessage(*f, condition, stackTrace, type);
        });
    // A game that halted before forwarding began logged its reason to no one: report it now.
    if (first && engine::Application::halted())
        HandleLogMessage(*forwarder, engine::Application::haltMessage(), "", engine::LogType::Error);
}

void FirebaseCrashlytics::HandleLogMessage(const Forwarder& forwarder, const std::string& condition,
                                           const std::string& stackTrace, engine::LogType type) {
    if (!forwarder.initialized.load(std::memory_order_acquire)) return;
    if (type == engine::LogType::Exception) {
        forwarder.crashReporting->LogException(std::runtime_error(condition + ":" + stackTrace));
        return;
    }
    // The stack trace is left out here; only the exception branch sends it.
    forwarder.crashReporting->Log(std::string(engine::ToString(type)) + ": " + condition);
}
