/*
 * Checks how the manager starts the Firebase modules once the dependency check gives its result.
 * Initialize creates both modules and starts the check; the result is taken up on the main thread,
 * usually in the next engine frame. Success creates the default app, sends the queued events and
 * starts log forwarding, while failure logs a warning and leaves everything waiting. The fake SDK
 * lets each test decide when and how the check ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Services/Firebase/FirebaseManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"

using namespace engine;

namespace {

class FirebaseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleOutput(false);
        // The listener captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. It keeps warnings only, and other log lines pass by.
        token = Log::AddMessageListener([this](const std::string& c, const std::string&, LogType t) {
            if (t == LogType::Warning) warnings.push_back(c);
        });
    }
    void TearDown() override {
        Log::RemoveMessageListener(token);
        Log::SetConsoleOutput(true);
    }
    // Called by the tests and not by SetUp, so that the fake can be prepared first. The manager is
    // then a local of the test and goes before the engine and the fakes.
    std::unique_ptr<FirebaseManager> Make() { return std::make_unique<FirebaseManager>(sdk, crash, attribution); }

    Engine eng;
    std::shared_ptr<FakeAnalyticsService> sdk = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeCrashReportingService> crash = std::make_shared<FakeCrashReportingService>();
    std::shared_ptr<FakeInstallAttributionService> attribution = std::make_shared<FakeInstallAttributionService>();
    std::vector<std::string> warnings;
    Log::Token token = 0;
};

}  // namespace

TEST_F(FirebaseManagerTest, SuccessOnTheMainThreadDrainsTheQueueAndStartsForwarding) {
    auto manager = Make();
    manager->Initialize();
    // Both modules exist while the check is still open, so events can be raised and queued early.
    ASSERT_NE(manager->Analytics(), nullptr);
    ASSERT_NE(manager->Crashlytics(), nullptr);
    EXPECT_EQ(sdk->pendingCheckCount(), 1);
    manager->Analytics()->EventSendSessionStart();
    manager->Analytics()->EventSendAreaUnlocked(4);

    sdk->CompleteCheck(DependencyStatus::Available);
    // The continuation waits for the main thread's next frame.
    EXPECT_FALSE(manager->Analytics()->CanSendEvents());
    // Logged after the check ended but before the frame that acts on it, so it must not appear
    // among the forwarded lines.
    Log::Info("not yet");
    eng.Step(0.02f);
    EXPECT_TRUE(manager->Analytics()->CanSendEvents());
    EXPECT_TRUE(manager->Crashlytics()->Initialized());
    EXPECT_EQ(sdk->defaultAppCount(), 1);
    EXPECT_EQ(sdk->eventNames(), (std::vector<std::string>{"gameplay_session_start", "gameplay_area_unlocked"}));
    EXPECT_EQ(attribution->events().size(), 2u);

    Log::Info("forwarded");
    EXPECT_EQ(crash->lines(), std::vector<std::string>{"Log: forwarded"});
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FirebaseManagerTest, ACheckThatHadFinishedGoesOnAtOnce) {
    // The check ends within the call to Initialize, already on the main thread, so no frame is
    // stepped before the expectations.
    sdk->CompleteChecksInline(DependencyStatus::Available);
    auto manager = Make();
    manager->Initialize();
    EXPECT_TRUE(manager->Analytics()->CanSendEvents());
    EXPECT_TRUE(manager->Crashlytics()->Initialized());
}

TEST_F(FirebaseManagerTest, FailureWarnsQueuesTheFailureEventAndSendsNothingEver) {
    auto manager = Make();
    manager->Initialize();
    manager->Analytics()->EventSendSessionStart();
    sdk->CompleteCheck(DependencyStatus::UnavailableSinkNotWritable);
    eng.Step(0.02f);
    EXPECT_EQ(warnings, std::vector<std::string>{"Failed to fix firebase dependencies. Status=UnavailableSinkNotWritable"});
    manager->Analytics()->EventSendJuicesSold(500);
    // Further frames do not make the manager try again or send the queue.
    eng.StepFrames(3, 0.02f);
    EXPECT_FALSE(manager->Analytics()->CanSendEvents());
    EXPECT_EQ(manager->Analytics()->ScheduledEventCount(), 3u);  // start, failure, later event
    EXPECT_TRUE(sdk->events().empty());
    EXPECT_TRUE(attribution->events().empty());
    EXPECT_EQ(sdk->defaultAppCount(), 0);
    EXPECT_FALSE(manager->Crashlytics()->Initialized());
    EXPECT_TRUE(crash->lines().empty());  // not even the warning is forwarded
}

TEST_F(FirebaseManagerTest, ACheckFinishingAfterTheManagerWentResumesNothing) {
    auto manager = Make();
    manager->Initialize();
    // The check is still pending in the fake when the manager goes. Its later result must find
    // nothing to resume, so no default app is created.
    manager.reset();
    sdk->CompleteCheck(DependencyStatus::Available);
    eng.Step(0.02f);
    EXPECT_EQ(sdk->defaultAppCount(), 0);
}
