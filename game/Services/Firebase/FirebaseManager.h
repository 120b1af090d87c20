#pragma once
#include <memory>

#include "Services/Firebase/Modules/FirebaseAnalytics.h"
#include "Services/Firebase/Modules/FirebaseCrashlytics.h"
#include "engine/services/AnalyticsApp.h"
#include "engine/services/DependencyStatus.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/ICrashReportingService.h"
#include "engine/services/IInstallAttributionService.h"

// Makes the two wrappers and runs the analytics dependency check; on success enables sending and
// starts crash-log forwarding. Main thread only.
class FirebaseManager {
public:
    // The SDKs installed in engine::ServiceProviders.
    FirebaseManager();
    FirebaseManager(std::shared_ptr<engine::IAnalyticsService> analyticsService,
                    std::shared_ptr<engine::ICrashReportingService> crashReporting,
                    std::shared_ptr<engine::IInstallAttributionService> installAttribution);
    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    FirebaseCrashlytics* Crashlytics() const { return crashlytics.get(); }
    FirebaseAnalytics* Analytics() const { return analytics.get(); }

    // Makes the wrappers at once, then returns while the dependency check runs; the rest follows on
    // the main thread when it finishes (at once when it had already finished).
    void Initialize();

private:
    void ContinueAfterDependencyCheck(engine::DependencyStatus status);

    std::unique_ptr<FirebaseCrashlytics> crashlytics;
    std::unique_ptr<FirebaseAnalytics> analytics;
    std::shared_ptr<engine::AnalyticsApp> app;

    std::shared_ptr<engine::IAnalyticsService> analyticsService;
    std::shared_ptr<engine::ICrashReportingService> crashReporting;
    std::shared_ptr<engine::IInstallAttributionService> installAttribution;
    // Lets a check that finishes after this manager is gone find nothing to resume.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
