#pragma once
#include <memory>

#include "engine/services/IAnalyticsService.h"
#include "engine/services/ICrashReportingService.h"
#include "engine/services/IInstallAttributionService.h"

namespace engine {

// The SDK implementations the game uses. Unless one is installed, the getters make the local
// implementation on first use (writing into the persistent data directory as it stands then).
// Tests install doubles before the services start.
class ServiceProviders {
public:
    static std::shared_ptr<IAnalyticsService> Analytics();
    static std::shared_ptr<ICrashReportingService> CrashReporting();
    static std::shared_ptr<IInstallAttributionService> InstallAttribution();

    // A null pointer puts the local implementation back (made again on next use).
    static void InstallAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void InstallCrashReporting(std::shared_ptr<ICrashReportingService> service);
    static void InstallInstallAttribution(std::shared_ptr<IInstallAttributionService> service);
    // Forgets every installed or made implementation.
    static void Reset();
};

}  // namespace engine
