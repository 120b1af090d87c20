/*
 * Fails a test when its Error and Exception log lines differ from what it declared. A log listener
 * sorts each such line under a matching declaration or into the undeclared list, while a
 * GoogleTest listener opens and closes the window in which lines count. Both work on one
 * mutex-guarded state, which is emptied at test start and judged at test end.
 */
#include "LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {
namespace {

// Differs from kAtLeastOnce and from every exact count, which is zero or more.
constexpr int kAnyNumber = -2;

struct Declaration {
    std::string part;
    int times;  // exact count, kAtLeastOnce or kAnyNumber
    int seen = 0;
};

// One per process: log lines arrive on any thread, so everything sits under the mutex.
struct State {
    std::mutex mutex;
    bool inTest = false;
    std::vector<Declaration> declared;
    std::vector<std::string> undeclared;
};
State& Shared() {
    static State s;
    return s;
}

void OnLogLine(const std::string& condition, const std::string& trace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    const std::string line = std::string(engine::ToString(type)) + ": " + condition;
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    if (!s.inTest) return;  // start-up and shutdown of the executable belong to no test
    // The first match takes the line, so order matters: with "disk" declared before "disk full",
    // the line "Error: disk full" raises only the count of "disk", and "disk full" stays at 0.
    for (auto& d : s.declared)
        if (line.find(d.part) != std::string::npos) {
            ++d.seen;
            return;
        }
    // An exception's trace names where it was caught.
    s.undeclared.push_back(trace.empty() ? line : line + "  [" + trace + "]");
}

void Declare(const std::string& part, int times) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.declared.push_back({part, times});
}

class LogCheckListener : public ::testing::EmptyTestEventListener {
    // Fires before the fixture is constructed, so declarations from its constructor, SetUp or the
    // test body are kept, while those made earlier, as in SetUpTestSuite, are cleared.
    void OnTestStart(const ::testing::TestInfo&) override {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        s.inTest = true;
        s.declared.clear();
        s.undeclared.clear();
    }

    // Runs before the result is printed, so a failure here counts against the test.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::vector<std::string> undeclared;
        std::vector<Declaration> declared;
        {
            // Closing the window and taking the results under one lock gives a clean cut: a line
            // arriving later is dropped. The failures are then reported without holding the mutex.
            State& s = Shared();
            std::lock_guard lock(s.mutex);
            s.inTest = false;
            undeclared.swap(s.undeclared);
            declared.swap(s.declared);
        }
        if (!undeclared.empty()) {
            // Distinct lines in order of first appearance, each with its count.
            std::vector<std::pair<std::string, int>> distinct;
            // Lines A, B, A become A with "(x2)" and then B, while the total in the failure
            // message stays 3.
            for (const auto& line : undeclared) {
                auto it = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == line; });
                if (it == distinct.end())
                    distinct.emplace_back(line, 1);
                else
                    ++it->second;
            }
            std::string text;
            for (const auto& [line, count] : distinct)
                text += "\n  " + line + (count > 1 ? "  (x" + std::to_string(count) + ")" : "");
            ADD_FAILURE() << undeclared.size()
                          << " Error/Exception log line(s) the test did not declare (testing_support::ExpectLogError):"
                          << text;
        }
        // A skipped test may stop before the code it declared for.
        const bool skipped = test.result() && test.result()->Skipped();
        // Skipping waives only unmet declarations; undeclared lines have already failed the test
        // above. A count of 0 means that no matching line may come.
        for (const auto& d : declared) {
            if (d.times == kAnyNumber || skipped) continue;
            if (d.times == kAtLeastOnce && d.seen == 0)
                ADD_FAILURE() << "Expected an Error or Exception log line containing \"" << d.part << "\"; none came";
            else if (d.times >= 0 && d.seen != d.times)
                ADD_FAILURE() << "Expected " << d.times << " Error or Exception log line(s) containing \"" << d.part
                              << "\"; " << d.seen << " came";
        }
    }
};

}  // namespace

// Any negative count becomes kAtLeastOnce, so passing -2 cannot turn an expectation into
// kAnyNumber.
void ExpectLogError(const std::string& part, int times) { Declare(part, times < 0 ? kAtLeastOnce : times); }
void AllowLogError(const std::string& part) { Declare(part, kAnyNumber); }

void InstallLogCheck() {
    // A second registration would count every line twice. GoogleTest owns the appended listener
    // and deletes it.
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Log::AddMessageListener(
        [](const std::string& condition, const std::string& trace, engine::LogType type) {
            OnLogLine(condition, trace, type);
        });
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogCheckListener);
}

}  // namespace testing_support
