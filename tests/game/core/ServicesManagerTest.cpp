/*
 * Boots real engines to check when the services start and what becomes of events and log lines
 * raised before they are ready. The first test uses fakes and finishes the dependency check by
 * hand. The second uses the local services, which answer from a worker thread, and boots into a
 * save failure. Providers are installed before Boot, and the start-up hooks are registered between
 * the engine's construction and Boot. Providers and hooks are static state, so each test clears
 * both once its engine is gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "Game/GameManager.h"
#include "LogCheck.h"
#include "Services/ServicesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalCrashReportingService.h"
#include "engine/services/LocalInstallAttributionService.h"
#include "engine/services/ServiceProviders.h"

using namespace engine;

TEST(ServicesManagerTest, StartUpHooksRunAroundTheFirstScene) {
    auto sdk = std::make_shared<FakeAnalyticsService>();
    auto attribution = std::make_shared<FakeInstallAttributionService>();
    ServiceProviders::InstallAnalytics(sdk);
    ServiceProviders::InstallCrashReporting(std::make_shared<FakeCrashReportingService>());
    ServiceProviders::InstallInstallAttribution(attribution);

    // These start values differ from the expected ones, so a scene builder that never ran would
    // fail the checks.
    bool analyticsDuringBuild = false;
    int initsDuringBuild = -1;
    SceneManager::RegisterScene("ServicesBoot", {nullptr, [&](Scene&, const SceneLoadContext&) {
                                                     // Runs during Boot, between the two hooks: the
                                                     // Firebase manager already exists, while install
                                                     // attribution has not been initialised.
                                                     analyticsDuringBuild =
                                                         ServicesManager::Instance().FirebaseManager() != nullptr;
                                                     initsDuringBuild = attribution->initCount();
                                                     // Events may be raised at once; they wait for the check.
                                                     ServicesManager::Analytics().EventSendAreaUnlocked(1);
                                                 }});
    {
        // Lives in a scope of its own, so the engine is gone before the hooks are cleared and the
        // providers reset.
        Engine eng;
        // Hooks left from an earlier registration would run too; clearing them ties the counts of
        // one below to the registration that follows.
        Engine::ClearStartupHooks();
        ServicesManager::RegisterStartupHooks();
        eng.Boot("ServicesBoot");
        EXPECT_TRUE(analyticsDuringBuild);
        EXPECT_EQ(initsDuringBuild, 0);
        EXPECT_EQ(attribution->initCount(), 1);
        // The check has been asked for but not answered, so the event raised by the scene is still
        // held back.
        EXPECT_EQ(sdk->checkCount(), 1);
        EXPECT_TRUE(sdk->events().empty());

        // The check may finish after the late hook.
        sdk->CompleteCheck(DependencyStatus::Available);
        // The frame after the answer, by whose end the held event has to be sent.
        eng.Step(0.02f);
        EXPECT_EQ(sdk->eventNames(), std::vector<std::string>{"gameplay_area_unlocked"});
        // The static shortcut and the path through the instance have to lead to the same object.
        EXPECT_EQ(&ServicesManager::Analytics(), ServicesManager::Instance().FirebaseManager()->Analytics());
    }
    Engine::ClearStartupHooks();
    ServiceProviders::Reset();
}

namespace {

// Gives an empty string if the file cannot be opened, so a missing report shows up as a failed
// search.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The local stand-ins answer the dependency check from a worker, so the answer comes after a start-up
// that halts at once (a file where the save folder belongs). Crash reporting must still hear why.
TEST(ServicesManagerTest, AStartUpThatHaltsBeforePlayStillTellsCrashReportingWhy) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("potion_" + std::to_string(::getpid()) + "_halted_start");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // boot. With a plain file under that name, nothing can be opened beneath it, and the system's
    // reason for that is looked for in the report below.
    std::ofstream(dir / "Saves") << "not a directory";
    Application::SetPersistentDataPath(dir.string());
    // Kept in a variable because the path of its report file is needed later.
    auto crash = std::make_shared<LocalCrashReportingService>(dir.string());
    ServiceProviders::InstallAnalytics(std::make_shared<LocalAnalyticsService>(dir.string()));
    ServiceProviders::InstallCrashReporting(crash);
    ServiceProviders::InstallInstallAttribution(std::make_shared<LocalInstallAttributionService>(dir.string()));
    SceneManager::RegisterScene("HaltingBoot", {nullptr, [](Scene&, const SceneLoadContext&) {
                                                    // The session opens its save as it is created, so
                                                    // the halt comes while the first scene is starting.
                                                    GameObject::Create("Session").AddComponent<GameManager>();
                                                }});
    testing_support::ExpectLogError("The game cannot start: its save could not be opened or written.", 1);
    {
        Engine eng;
        Engine::ClearStartupHooks();
        ServicesManager::RegisterStartupHooks();
        eng.Boot("HaltingBoot");
        ASSERT_TRUE(Application::halted());
        FirebaseCrashlytics* crashlytics = ServicesManager::Instance().FirebaseManager()->Crashlytics();
        // The frames of a halted game, until the worker's answer has been heard (or a deadline).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Needs both halves: the sleep gives the worker real time to answer, and the step lets the
        // halted game hear the answer.
        while (!crashlytics->Initialized() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            eng.Step(1.0f / 60);
        }
        ASSERT_TRUE(crashlytics->Initialized()) << "forwarding starts after the halt";
        const std::string reports = ReadAll(crash->filePath());
        // This line was logged before forwarding began, so finding it shows that earlier lines are
        // kept and passed on.
        EXPECT_NE(reports.find("LOG Error: " + Application::haltMessage()), std::string::npos) << reports;
        EXPECT_NE(reports.find("Not a directory"), std::string::npos) << reports;
        // With forwarding on, a new line has to be in the file as soon as the call returns; no
        // step comes between.
        Log::Info("after the halt");
        EXPECT_NE(ReadAll(crash->filePath()).find("LOG Log: after the halt"), std::string::npos);
    }
    Engine::ClearStartupHooks();
    ServiceProviders::Reset();
    fs::remove_all(dir);
}
