// The background writer: writes in order, the newest waiting one replacing older waiting ones, every
// outcome handed back, and nothing lost when it ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "SavingTestSupport.h"
#include "Constructions/TentData.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/SaveWriter.h"

namespace {

// Ticket 1 is held inside its write while 2, 3 and 4 are submitted. Each of these replaces the one
// waiting before it, so only 1 and 4 run.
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
        // Waiting releases the mutex, which lets the test thread take it to see `started` and
        // later to set `open`.
        changed.wait(lock, [&] { return open; });
        written.push_back(1);
    });
    {
        std::unique_lock lock(mutex);
        // Without this wait ticket 1 might itself still be waiting and be replaced by ticket 2.
        // The timeout turns a writer that never starts into a failure instead of a hang.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
    }
    for (int ticket = 2; ticket <= 4; ++ticket)
        writer.Submit(static_cast<std::uint64_t>(ticket), [&, ticket] {
            std::lock_guard lock(mutex);
            written.push_back(ticket);
            // Thrown after the ticket is recorded, so the write counts as run and its exception
            // must come back as the outcome's error.
            if (ticket == 4) throw std::runtime_error("disk gone");
        });
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    changed.notify_all();
    // The results are complete only after this, since the writes run on the writer's own thread.
    writer.Flush();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(written, (std::vector<int>{1, 4}));
    }
    const auto outcomes = writer.TakeOutcomes();
    // Replaced tickets 2 and 3 leave no outcome.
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
        // No Flush follows, so leaving the scope must itself finish the write before `written` is
        // read.
        writer.Submit(1, [&] { ++written; });
    }
    EXPECT_EQ(written, 1);
}

class KilledWriter : public saving_test::TempDataDirectory {};

// A process killed while its writer thread writes leaves a save that loads: the old one or the new.
TEST_F(KilledWriter, LeavesTheOldFileOrTheNewNeverADamagedOne) {
    // Child and parent each build their own store with the same key, so the parent can read what
    // the child wrote.
    auto makeStore = [] {
        return GameSaveDataFactory::CreateGameSavingSystem(
            GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true),
            GameSaveDataFactory::CreateSerializer());
    };
    int newest = 0;
    for (int round = 0; round < 10; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = makeStore();
            IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
            // The many entries lengthen each write, making a kill in the middle more likely. Set
            // is needed because later rounds load a save that already has these ids, and Add would
            // throw on them.
            for (int id = 0; id < 2000; ++id) save.AllTentsData().TentsData().Set(id, std::make_unique<TentData>(id, 0));
            SaveWriter writer;
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);  // a save is on disk; the writes begin
            // Runs until the kill. Tickets restart at 1 in each round, and the ticket number
            // doubles as the money saved.
            for (std::uint64_t ticket = 1;; ++ticket) {
                save.SetPlayerMoney(static_cast<int>(ticket));
                writer.Submit(ticket, store->PrepareSave());
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The delay before the kill counts from the child's signal, not from the fork. It grows
        // from 3 ms in the first round to 66 ms in the last, so the kills land at different
        // points.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(3000 + 7000 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        try {
            // A later round can leave a smaller amount than an earlier one, hence the maximum over
            // all rounds.
            newest = std::max(newest, makeStore()->Load().PlayerMoney());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    }
    // A new save has 0 money, so a positive value proves that at least one submitted write reached
    // the disk.
    EXPECT_GT(newest, 0) << "the writes ran before the kills";
}

}  // namespace
