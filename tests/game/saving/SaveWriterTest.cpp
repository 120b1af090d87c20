// The background writer: writes in order, the newest waiting one replacing older waiting ones, every
// outcome handed back, and nothing lost when it ends.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "Saving/SaveWriter.h"

namespace {

TEST(SaveWriter, WritesInOrderTheNewestWaitingWinsAndOutcomesComeBackInOrder) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, open = false;
    std::vector<int> written;  // guarded by `mutex`
    SaveWriter writer;
    writer.Submit(1, [&] {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        written.push_back(1);
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
    }
    for (int ticket = 2; ticket <= 4; ++ticket)
        writer.Submit(static_cast<std::uint64_t>(ticket), [&, ticket] {
            std::lock_guard lock(mutex);
            written.push_back(ticket);
            if (ticket == 4) throw std::runtime_error("disk gone");
        });
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    changed.notify_all();
    writer.Flush();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(written, (std::vector<int>{1, 4}));
    }
    const auto outcomes = writer.TakeOutcomes();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].ticket, 1u);
    EXPECT_FALSE(outcomes[0].error);
    EXPECT_EQ(outcomes[1].ticket, 4u);
    EXPECT_TRUE(outcomes[1].error);
    EXPECT_TRUE(writer.TakeOutcomes().empty()) << "each outcome is handed back once";
}

TEST(SaveWriter, EndingRunsTheWriteStillWaiting) {
    int written = 0;
    {
        SaveWriter writer;
        writer.Submit(1, [&] { ++written; });
    }
    EXPECT_EQ(written, 1);
}

}  // namespace
