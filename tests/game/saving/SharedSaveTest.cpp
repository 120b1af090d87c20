// Two copies of the game on one save file, and what an interrupted write leaves behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "SavingTestSupport.h"
#include "Constructions/TentData.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/SaveError.h"

namespace {

using namespace saving_test;

// Each call returns a store with its own cryptographer and serializer, built from the same key, so
// two stores made here can read each other's saves and meet at the file on disk.
std::unique_ptr<IMainGameSavingSystem> MakeStore() {
    return GameSaveDataFactory::CreateGameSavingSystem(
        GameSaveDataFactory::CreateCryptographer(std::string(SaveCryptographyKey()), true),
        GameSaveDataFactory::CreateSerializer());
}

// A save big enough that a write takes a while, told apart by its money.
std::unique_ptr<GameSaveData> BigSave(int money) {
    auto save = std::make_unique<GameSaveData>();
    save->SetPlayerMoney(money);
    // The money also goes into each of the 2000 tents, so the two writers' saves differ through
    // their whole length and not only in one field.
    for (int id = 0; id < 2000; ++id) save->AllTentsData().TentsData().Add(id, std::make_unique<TentData>(id, money));
    return save;
}

class SharedSave : public TempDataDirectory {
protected:
    std::set<std::string> DirectoryNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(SaveDirectory()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(SharedSave, TwoCopiesWritingAtOnceNeverPublishAPartialSave) {
    auto first = MakeStore();
    auto second = MakeStore();
    first->CreateNewSave(BigSave(1));
    second->CreateNewSave(BigSave(2));

    std::atomic<int> failedSaves{0}, writersLeft{2};
    std::string firstFailure;
    std::mutex failureMutex;
    // Runs on both threads. It catches SaveError inside the loop because an exception leaving a
    // thread function would end the whole test program, and a failed save must not stop the
    // remaining ones.
    auto writer = [&](IMainGameSavingSystem& store) {
        for (int i = 0; i < 60; ++i) {
            try {
                store.Save();
            } catch (const SaveError& e) {
                std::lock_guard lock(failureMutex);
                // The post-increment yields the old count, so only the first failure stores its
                // text. The mutex guards that string, which two threads could otherwise write at
                // once.
                if (failedSaves++ == 0) firstFailure = e.what();
            }
        }
        --writersLeft;
    };
    std::thread a(writer, std::ref(*first));
    std::thread b(writer, std::ref(*second));
    int loads = 0, failedLoads = 0, strangeTrees = 0;
    std::string firstLoadFailure;
    // The test thread keeps loading until both writers have finished their 60 saves. A new store
    // for each pass means that no state kept from an earlier load can supply the result.
    while (writersLeft > 0) {
        try {
            const int money = MakeStore()->Load().PlayerMoney();
            if (money != 1 && money != 2) ++strangeTrees;
        } catch (const SaveError& e) {
            if (failedLoads++ == 0) firstLoadFailure = e.what();
        }
        ++loads;
    }
    // Both joins must come before the checks: firstFailure is read below without the mutex.
    a.join();
    b.join();

    EXPECT_EQ(failedSaves, 0) << firstFailure;
    EXPECT_EQ(failedLoads, 0) << "of " << loads << " loads; first: " << firstLoadFailure;
    EXPECT_EQ(strangeTrees, 0);
    // With no load at all, the zero counts above would prove nothing.
    EXPECT_GT(loads, 0);
    EXPECT_EQ(DirectoryNames(), std::set<std::string>{"playerSave.sav"});  // no temporary file stays
}

TEST_F(SharedSave, LoadingRemovesOnlyTheTemporaryFilesThatNoWriteIsUsing) {
    MakeStore()->CreateNewSave(std::make_unique<GameSaveData>());
    const fs::path dir = SaveDirectory();
    auto age = [](const fs::path& path, std::chrono::seconds by) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - by);
    };
    const std::vector<std::string> stale = {"playerSave.sav.tmp-0123456789abcdef", "playerSave.sav.tmp"};
    for (const auto& name : stale) {
        // Written first and aged second, because writing sets a fresh modification time.
        WriteFile(dir / name, "cut short");
        age(dir / name, std::chrono::minutes(5));
    }
    // Another copy of the game: one write has its lock, one has only just created its file.
    WriteFile(dir / "playerSave.sav.tmp-locked", "being written");
    age(dir / "playerSave.sav.tmp-locked", std::chrono::minutes(5));
    // An flock lock belongs to the open file description, so this one conflicts with a lock tried
    // through another open of the file, even in the same process. The descriptor must stay open
    // until the load is done.
    const int held = ::open((dir / "playerSave.sav.tmp-locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Neither locked nor aged, so its recent time is all that tells it from the stale files.
    WriteFile(dir / "playerSave.sav.tmp-new", "");
    // Not this save's temporary files.
    const std::vector<std::string> others = {"otherSave.sav.tmp-0123", "playerSave.unreadable-20260101T000000Z.sav",
                                             "playerSave.sav.tmpfile"};
    for (const auto& name : others) {
        WriteFile(dir / name, "someone else's");
        // As old as the stale files and unlocked, so only their names can keep them.
        age(dir / name, std::chrono::minutes(5));
    }
    fs::create_directory(dir / "playerSave.sav.tmp-directory");

    EXPECT_EQ(MakeStore()->Load().PlayerMoney(), 0);
    ::close(held);
    std::set<std::string> expected = {"playerSave.sav", "playerSave.sav.tmp-locked", "playerSave.sav.tmp-new",
                                      "playerSave.sav.tmp-directory"};
    expected.insert(others.begin(), others.end());
    EXPECT_EQ(DirectoryNames(), expected);
}

}  // namespace
