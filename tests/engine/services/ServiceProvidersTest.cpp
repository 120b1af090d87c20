/*
 * Checks that ServiceProviders hands out the local services until test doubles are installed, and
 * falls back to them afterwards. The providers are shared by the whole process, so the test resets
 * them at both ends, and its steps must run in this order.
 */
#include <gtest/gtest.h>

#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalCrashReportingService.h"
#include "engine/services/LocalInstallAttributionService.h"
#include "engine/services/ServiceProviders.h"

using namespace engine;

TEST(ServiceProvidersTest, LocalImplementationsUnlessDoublesAreInstalled) {
    ServiceProviders::Reset();
    auto analytics = ServiceProviders::Analytics();
    // dynamic_cast gives null for any other type, so this checks which implementation was made.
    EXPECT_NE(dynamic_cast<LocalAnalyticsService*>(analytics.get()), nullptr);
    EXPECT_EQ(ServiceProviders::Analytics(), analytics);  // made once
    EXPECT_NE(dynamic_cast<LocalCrashReportingService*>(ServiceProviders::CrashReporting().get()), nullptr);
    EXPECT_NE(dynamic_cast<LocalInstallAttributionService*>(ServiceProviders::InstallAttribution().get()), nullptr);

    auto fakeAnalytics = std::make_shared<FakeAnalyticsService>();
    auto fakeCrash = std::make_shared<FakeCrashReportingService>();
    auto fakeAttribution = std::make_shared<FakeInstallAttributionService>();
    ServiceProviders::InstallAnalytics(fakeAnalytics);
    ServiceProviders::InstallCrashReporting(fakeCrash);
    ServiceProviders::InstallInstallAttribution(fakeAttribution);
    EXPECT_EQ(ServiceProviders::Analytics(), fakeAnalytics);
    EXPECT_EQ(ServiceProviders::CrashReporting(), fakeCrash);
    EXPECT_EQ(ServiceProviders::InstallAttribution(), fakeAttribution);

    // Installing null removes this one double; the other two stay until the Reset below.
    ServiceProviders::InstallAnalytics(nullptr);
    EXPECT_NE(dynamic_cast<LocalAnalyticsService*>(ServiceProviders::Analytics().get()), nullptr);
    ServiceProviders::Reset();
    EXPECT_NE(dynamic_cast<LocalCrashReportingService*>(ServiceProviders::CrashReporting().get()), nullptr);
    // Leaves nothing made or installed here for tests that run later in the same process.
    ServiceProviders::Reset();
}
