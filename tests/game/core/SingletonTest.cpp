/*
 * Checks that a Singleton type is constructed once however many threads ask for it first, and that
 * a failed construction is remembered. Each test has a type of its own whose constructor counts
 * its runs. The counters are never reset, so the expected totals hold only for the first run of
 * each test in a process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Utils/Singleton.h"

namespace {

std::atomic<int> constructions{0};

class SlowToMake : public Singleton<SlowToMake> {
public:
    SlowToMake() {
        ++constructions;
        // Widens the window in which other first callers arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

}  // namespace

TEST(SingletonTest, ConcurrentFirstUseMakesOneInstance) {
    constexpr int threads = 16;
    // No thread passes the latch until all 16 have arrived, so their first calls fall within the
    // slow constructor's 20 ms.
    std::latch start(threads);
    std::vector<SlowToMake*> seen(threads, nullptr);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own slot of a vector sized beforehand, so no lock is
            // needed; the joins come before the slots are read.
            seen[i] = &SlowToMake::Instance();
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(constructions.load(), 1);
    EXPECT_EQ(std::set<SlowToMake*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(&SlowToMake::Instance(), seen[0]);
    EXPECT_EQ(constructions.load(), 1);
}

namespace {

std::atomic<int> failedConstructions{0};

class FailsToMake : public Singleton<FailsToMake> {
public:
    FailsToMake() {
        ++failedConstructions;
        throw std::runtime_error("no resources");
    }
};

}  // namespace

TEST(SingletonTest, AConstructionThatFailsIsNotTriedAgainAndEveryCallGetsItsFailure) {
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        try {
            FailsToMake::Instance();
            ADD_FAILURE() << "no instance can come of a failed construction";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no resources");
        }
    }
    // Three calls ran the constructor once, so the second and third got the first failure again.
    EXPECT_EQ(failedConstructions.load(), 1);
}
