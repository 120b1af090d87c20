/*
 * Wraps the analytics and crash-reporting services and switches the wrappers on once an
 * asynchronous dependency check reports success. On success the default app is fetched first, then
 * analytics opens, then crash forwarding starts. With any other status a warning is logged and
 * analytics is handed a failure event, with sending left disabled.
 */
#include "Services/Firebase/FirebaseManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/ServiceProviders.h"

FirebaseManager::FirebaseManager()
    : FirebaseManager(engine::ServiceProviders::Analytics(), engine::ServiceProviders::CrashReporting(),
                      engine::ServiceProviders::InstallAttribution()) {}

FirebaseManager::FirebaseManager(std::shared_ptr<engine::IAnalyticsService> analyticsService_,
                                 std::shared_ptr<engine::ICrashReportingService> crashReporting_,
                                 std::shared_ptr<engine::IInstallAttributionService> installAttribution_)
    : analyticsService(std::move(analyticsService_)),
      crashReporting(std::move(crashReporting_)),
      installAttribution(std::move(installAttribution_)) {}

void FirebaseManager::Initialize() {
    // Both wrappers must exist before the check starts: it may call back at once, and the
    // continuation uses them without a null test.
    crashlytics = std::make_unique<FirebaseCrashlytics>(crashReporting);
    analytics = std::make_unique<FirebaseAnalytics>(analyticsService, installAttribution);
    analyticsService->CheckAndFixDependenciesAsync(
        [this, alive = std::weak_ptr<int>(lifetime)](engine::DependencyStatus status) {
            // Tested before any member is touched, because `this` dangles once the token has
            // expired.
            if (alive.expired()) return;
            ContinueAfterDependencyCheck(status);
        });
}

void FirebaseManager::ContinueAfterDependencyCheck(engine::DependencyStatus status) {
    if (status == engine::DependencyStatus::Available) {
        app = analyticsService->DefaultApp();
        analytics->Initialize();
        crashlytics->Initialize();
        return;
    }
    engine::Log::Warning(std::string("Failed to fix firebase dependencies. Status=") + engine::ToString(status));
    analytics->FirebaseModuleFail(status);
}
