/*
 * Checks that log lines reach the crash reporting service only between Initialize and the end of
 * the FirebaseCrashlytics object. Ordinary lines arrive as "type: message", exceptions apart from
 * them as message and trace. The log is shared by the whole process, so the fixture silences the
 * console for each test and turns it back on afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCheck.h"
#include "Services/Firebase/Modules/FirebaseCrashlytics.h"
#include "engine/core/Log.h"
#include "engine/services/FakeCrashReportingService.h"

using namespace engine;

namespace {

class FirebaseCrashlyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleOutput(false); }
    void TearDown() override { Log::SetConsoleOutput(true); }
    std::shared_ptr<FakeCrashReportingService> sdk = std::make_shared<FakeCrashReportingService>();
};

}  // namespace

TEST_F(FirebaseCrashlyticsTest, ForwardsNothingBeforeInitializeAndEveryLineAfter) {
    // Errors logged on purpose are announced with their expected number before they happen.
    testing_support::ExpectLogError("Error: E", 1);
    testing_support::ExpectLogError("Exception: M", 1);
    FirebaseCrashlytics crashlytics(sdk);
    Log::Warning("too early");
    EXPECT_TRUE(sdk->lines().empty());

    CrashReportHandler::SetLogBufferSize(4);  // whatever it was, forwarding sets its own
    crashlytics.Initialize();
    EXPECT_TRUE(crashlytics.Initialized());
    EXPECT_EQ(CrashReportHandler::LogBufferSize(), 15u);
    Log::Write(LogType::Warning, "M", "ignored trace");
    Log::Error("E");
    Log::Info("I");
    Log::Assert(false, "A");
    Log::Write(LogType::Exception, "M", "S");
    // The exception is absent here, as it goes to the other list, and the warning's trace is
    // dropped.
    EXPECT_EQ(sdk->lines(), (std::vector<std::string>{"Warning: M", "Error: E", "Log: I", "Assert: A"}));
    EXPECT_EQ(sdk->exceptions(), std::vector<std::string>{"M:S"});
}

TEST_F(FirebaseCrashlyticsTest, InitializingTwiceKeepsOneRegistration) {
    FirebaseCrashlytics crashlytics(sdk);
    crashlytics.Initialize();
    crashlytics.Initialize();
    Log::Info("once");
    // A second registration would deliver the line twice.
    EXPECT_EQ(sdk->lines(), std::vector<std::string>{"Log: once"});
}

TEST_F(FirebaseCrashlyticsTest, StopsForwardingWhenItGoes) {
    {
        FirebaseCrashlytics crashlytics(sdk);
        crashlytics.Initialize();
    }
    // The object went out of scope above, and its listener with it; the fake lives on in the
    // fixture and can still be read.
    Log::Info("after");
    EXPECT_TRUE(sdk->lines().empty());
}

TEST_F(FirebaseCrashlyticsTest, ForwardsLinesFromManyThreads) {
    testing_support::ExpectLogError("std::runtime_error: boom", 800);
    FirebaseCrashlytics crashlytics(sdk);
    crashlytics.Initialize();
    // As constants these can be read in the worker lambda without a capture. 8 times 100 gives the
    // 800 exceptions announced above.
    constexpr int threads = 8, perThread = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < perThread; ++i) {
                Log::Warning("w");
                Log::Exception(std::runtime_error("boom"), "worker");
            }
        });
    // All workers must have finished before the counts are final.
    for (auto& w : workers) w.join();
    EXPECT_EQ(sdk->lines().size(), static_cast<std::size_t>(threads * perThread));
    auto exceptions = sdk->exceptions();
    ASSERT_EQ(exceptions.size(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(exceptions[0], "std::runtime_error: boom:at worker");
}
