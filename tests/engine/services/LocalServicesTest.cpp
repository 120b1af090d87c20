/*
 * Runs the file-backed analytics, crash reporting and install attribution services on a real
 * temporary directory and reads back the lines they write. The fixture gives each test a directory
 * of its own and an Engine, and its Check helper pumps the main-thread queue so that an
 * asynchronous answer can arrive. The tests cover targets that cannot be written, whole lines
 * under concurrent calls and the JSON form of each kind of value.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalCrashReportingService.h"
#include "engine/services/LocalInstallAttributionService.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A file that cannot be opened gives an empty list, so callers assert the line count before they
// index.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. The directory is removed but not
        // created, so the services have to make it themselves.
        dir = fs::temp_directory_path() /
              ("potion_services_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the check and drains the main-thread queue until the answer arrives.
    std::optional<DependencyStatus> Check(LocalAnalyticsService& service) {
        std::optional<DependencyStatus> status;
        std::atomic<bool> onMainThread{false};
        // The callback is expected to run inside DrainMainThreadQueue on this thread, which is why
        // status is a plain optional; the flag checks that expectation.
        service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            status = s;
            onMainThread = Application::isMainThread();
        });
        // The deadline turns a lost answer into an empty result and a failed comparison instead of
        // a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!status && std::chrono::steady_clock::now() < giveUp) {
            Application::DrainMainThreadQueue();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        EXPECT_TRUE(onMainThread.load());
        return status;
    }

    Engine eng;  // resets the main-thread queue
    fs::path dir;
};

}  // namespace

TEST_F(LocalServicesTest, AnalyticsCheckReportsWhetherTheSinkCanBeWritten) {
    {
        // The check has to create both dir and data here. The next block depends on that, since
        // its plain file can only be written once dir exists.
        LocalAnalyticsService service((dir / "data").string());
        EXPECT_EQ(Check(service), DependencyStatus::Available);
        EXPECT_TRUE(fs::exists(service.sinkPath()));
    }
    {
        // A plain file where the directory should be.
        std::ofstream(dir / "blocked") << "x";
        LocalAnalyticsService service((dir / "blocked").string());
        EXPECT_EQ(Check(service), DependencyStatus::UnavailableSinkNotWritable);
    }
    {
        LocalAnalyticsService service("");
        EXPECT_EQ(Check(service), DependencyStatus::UnavailableSinkNotWritable);
    }
}

TEST_F(LocalServicesTest, AnalyticsAppendsOneJsonLinePerEvent) {
    LocalAnalyticsService service(dir.string());
    service.LogEvent("first", {{"a", "1"}, {"b", "two"}});
    service.LogEvent("second", {});
    auto lines = ReadLines(service.sinkPath());
    ASSERT_EQ(lines.size(), 2u);
    // ordered_json keeps the keys in file order, so the dump can be compared as exact text. The
    // value "1" must stay a string.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "first");
    EXPECT_EQ(first["parameters"].dump(), R"({"a":"1","b":"two"})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "second");
    EXPECT_NE(service.DefaultApp(), nullptr);
    EXPECT_EQ(service.DefaultApp(), service.DefaultApp());
}

TEST_F(LocalServicesTest, CrashReportingKeepsEveryLineWholeUnderConcurrentCalls) {
    LocalCrashReportingService service(dir.string());
    constexpr int threads = 8, perThread = 200;
    std::vector<std::thread> workers;
    // t is captured by value because the loop changes it while earlier workers are still running.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Every text is unique and has a fixed tail: thread 3 at i = 7 logs "t3-7"
                // followed by 64 x's, and goes to Log because 7 is odd.
                std::string text(1, 't');
                text.append(std::to_string(t)).append(1, '-').append(std::to_string(i)).append(64, 'x');
                if (i % 2)
                    service.Log(text);
                else
                    service.LogException(std::runtime_error(text));
            }
        });
    for (auto& w : workers) w.join();
    auto lines = ReadLines(service.filePath());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * perThread));
    // Equal sizes mean that no line was written twice.
    std::set<std::string> unique(lines.begin(), lines.end());
    EXPECT_EQ(unique.size(), lines.size());
    for (const auto& l : lines) {
        // rfind with position 0 is a starts-with test. Together with the tail check below it
        // catches lines cut or mixed by another thread.
        EXPECT_TRUE(l.rfind("LOG t", 0) == 0 || l.rfind("EXCEPTION t", 0) == 0) << l;
        EXPECT_EQ(l.substr(l.size() - 64), std::string(64, 'x')) << l;
    }
}

TEST_F(LocalServicesTest, InstallAttributionWritesValuesInTheirOwnKinds) {
    LocalInstallAttributionService service(dir.string());
    EXPECT_FALSE(service.initialized());
    service.Init();
    EXPECT_TRUE(service.initialized());
    // The integer is written as a bare number, the enum by its name rather than its 1, the default
    // time point as the epoch and monostate as null.
    ParameterTable table{{"count", std::int64_t{500}},
                         {"kind", EnumParameter{"EssenceType", 1, "Orange"}},
                         {"when", std::chrono::system_clock::time_point{}},
                         {"missing", std::monostate{}}};
    service.SendEvent("sale", table);
    auto lines = ReadLines(service.filePath());
    ASSERT_EQ(lines.size(), 1u);
    // The whole line is compared, so the keys must also keep the order of the table.
    EXPECT_EQ(lines[0],
              R"({"event":"sale","parameters":{"count":500,"kind":"Orange","when":"1970-01-01T00:00:00Z","missing":null}})");
}
