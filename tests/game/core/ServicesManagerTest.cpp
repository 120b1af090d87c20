#include <gtest/gtest.h>

#include <memory>

#include "Services/ServicesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"
#include "engine/services/ServiceProviders.h"

using namespace engine;

TEST(ServicesManagerTest, StartUpHooksRunAroundTheFirstScene) {
    auto sdk = std::make_shared<FakeAnalyticsService>();
    auto attribution = std::make_shared<FakeInstallAttributionService>();
    ServiceProviders::InstallAnalytics(sdk);
    ServiceProviders::InstallCrashReporting(std::make_shared<FakeCrashReportingService>());
    ServiceProviders::InstallInstallAttribution(attribution);

    bool analyticsDuringBuild = false;
    int initsDuringBuild = -1;
    SceneManager::RegisterScene("ServicesBoot", {nullptr, [&](Scene&, const SceneLoadContext&) {
                                                     analyticsDuringBuild =
                                                         ServicesManager::Instance().FirebaseManager() != nullptr;
                                                     initsDuringBuild = attribution->initCount();
                                                     // Events may be raised at once; they wait for the check.
                                                     ServicesManager::Analytics().EventSendAreaUnlocked(1);
                                                 }});
    {
        Engine eng;
        Engine::ClearStartupHooks();
        ServicesManager::RegisterStartupHooks();
        eng.Boot("ServicesBoot");
        EXPECT_TRUE(analyticsDuringBuild);
        EXPECT_EQ(initsDuringBuild, 0);
        EXPECT_EQ(attribution->initCount(), 1);
        EXPECT_EQ(sdk->checkCount(), 1);
        EXPECT_TRUE(sdk->events().empty());

        // The check may finish after the late hook.
        sdk->CompleteCheck(DependencyStatus::Available);
        eng.Step(0.02f);
        EXPECT_EQ(sdk->eventNames(), std::vector<std::string>{"gameplay_area_unlocked"});
        EXPECT_EQ(&ServicesManager::Analytics(), ServicesManager::Instance().FirebaseManager()->Analytics());
    }
    Engine::ClearStartupHooks();
    ServiceProviders::Reset();
}
