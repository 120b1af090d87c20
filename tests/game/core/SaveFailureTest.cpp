// Saves during play go through the background writer; one that fails never stops play, is told to
// the player and the log once per run of failures, and is tried again until everything reaches the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "../saving/SavingTestSupport.h"
#include "LogCheck.h"
#include "HookRecorder.h"
#include "SessionFixture.h"
#include "UI/SaveFailureNotice.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

// Carries the severity prefix, so only lines logged as errors are counted.
constexpr const char* kFailureLine = "Error: Progress cannot be saved.";

// Counts lines, not occurrences: a line holding the text twice adds one.
int Count(LogCapture& logs, const std::string& part) {
    int n = 0;
    for (const auto& line : logs.lines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// Starts the session in SetUp with an interval chosen by the fixture, so a test decides whether
// autosaves can happen at all.
class SaveFailures : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        {
            // Creation steps wait until the batch closes. Without it the first wait would start
            // with the default interval, and a running wait does not pick up a later change.
            CreationBatch batch;  // the interval is set before the session's first wait
            session = &StartSession();
            session->autoSaveInterval = autoSaveInterval;
        }
        eng->Step(0.1f);
    }

    // Frames of `dt` until the game clock (scaled or real) has moved on by `seconds`, then the writer
    // is waited for.
    void RunGameSeconds(double seconds, float dt = 0.25f) {
        // Follows the clock instead of counting frames and may overshoot by up to one frame: 1.1 s
        // in steps of 0.25 s takes five frames, 1.25 s. The clock has to be moving; at a time
        // scale of 0 the loop would not end.
        const double until = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < until) eng->Step(dt);
        // The writer works on its own thread, so its last result is known only after this wait.
        SavingManager::Flush();
    }
    // For waits measured in real time, such as the retry after a failed save.
    void RunRealSeconds(double seconds, float dt = 0.25f) {
        const double until = Time::realtimeSinceStartup() + seconds;
        while (Time::realtimeSinceStartup() < until) eng->Step(dt);
        SavingManager::Flush();
    }

    // SetUp reads this value, so a derived fixture has to change it in its constructor.
    float autoSaveInterval = 1000.0f;  // no autosave unless a test asks for one
    // Owned by the engine's object and not valid once `eng` is reset.
    GameManager* session = nullptr;
};

class AutosaveFailures : public SaveFailures {
protected:
    AutosaveFailures() { autoSaveInterval = 1.0f; }
};

TEST_F(AutosaveFailures, AutosaveGoesOnFailingIsLoggedOncePerRunAndTheFirstGoodSaveWritesEverything) {
    // Two errors for two runs of failures: the ENOSPC run and the EIO run after the recovery.
    testing_support::ExpectLogError("Progress cannot be saved", 2);
    LogCapture logs;
    FailingSaveFileWriter& disk = InjectSaveFailures();
    // The errno with which writes fail from now on; 0 lets them through again.
    disk.error = ENOSPC;
    // Set directly on the data, since a change through WalletManager would start a save of its
    // own.
    GameManager::SaveData().SetPlayerMoney(42);  // a change that only a save takes to the file

    // Each round takes 1.25 s, so the three take 3.75 s: room for three one-second waits but not
    // for a fourth.
    for (int i = 0; i < 3; ++i) RunGameSeconds(1.1);  // each waits for the writer
    EXPECT_EQ(disk.failedWrites, 3) << "the routine lives on after a failed save";
    const SaveFailure* failure = SavingManager::CurrentFailure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->path, SavePath().string());
    EXPECT_EQ(failure->reason, std::strerror(ENOSPC));
    EXPECT_EQ(Count(logs, kFailureLine), 1) << "once per run, not once per save";
    EXPECT_TRUE(logs.Contains(SavePath().string()));
    EXPECT_TRUE(logs.Contains(std::strerror(ENOSPC)));
    // 0 is what the session wrote at its creation; the failed saves have not touched that file.
    EXPECT_EQ(ReadSave()->PlayerMoney(), 0) << "the last good file is whole";

    disk.error = 0;
    // A save writes the whole state, so the 42 set before the failures arrives with the first
    // write that succeeds.
    RunGameSeconds(1.1);
    EXPECT_EQ(SavingManager::CurrentFailure(), nullptr);
    EXPECT_EQ(ReadSave()->PlayerMoney(), 42);
    EXPECT_TRUE(logs.Contains("Progress is saved again"));

    // A new run of failures is named again.
    disk.error = EIO;
    RunGameSeconds(1.1);
    EXPECT_EQ(Count(logs, kFailureLine), 2);
    EXPECT_EQ(SavingManager::CurrentFailure()->reason, std::strerror(EIO));
}

TEST_F(SaveFailures, WalletChangesThatCannotBeSavedStillHappenAndTheRetryTakesThemToTheFile) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    FailingSaveFileWriter& disk = InjectSaveFailures();
    disk.error = EIO;
    int events = 0;
    // Counts notifications: one for earning and one for spending, whether or not the save behind
    // them works.
    WalletManager::OnWalletUpdated().Add([&](int) { ++events; });
    EXPECT_NO_THROW(WalletManager::EarnMoney(10));
    bool spent = false;
    EXPECT_NO_THROW(spent = WalletManager::TrySpendMoney(4));
    EXPECT_TRUE(spent);
    EXPECT_EQ(events, 2);
    SavingManager::Flush();
    EXPECT_GE(disk.failedWrites, 1);  // a save waiting behind another is replaced by the newer one
    EXPECT_EQ(WalletManager::PlayerMoney(), 6);
    // Earning counts as one sale and spending adds none.
    EXPECT_EQ(GameManager::SaveData().PlayerTotalJuiceSellAnalytics(), 1);
    EXPECT_NE(SavingManager::CurrentFailure(), nullptr);

    // No further change comes: the retry alone takes the state to the file once the disk is back.
    disk.error = 0;
    // The retry runs on real time, with half a second to spare. The autosave interval of 1000 s
    // rules out an autosave as the source of the write.
    RunRealSeconds(GameManager::SAVE_RETRY_SECONDS + 0.5);
    EXPECT_EQ(SavingManager::CurrentFailure(), nullptr);
    auto saved = ReadSave();
    EXPECT_EQ(saved->PlayerMoney(), 6);
    EXPECT_EQ(saved->PlayerTotalJuiceSellAnalytics(), 1);
}

TEST_F(SaveFailures, AFullDiskMetByTheWriterLeavesThePreviousFileWholeAndNamesTheSystemsReason) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    LogCapture logs;
    {
        // A write past the limit fails with EFBIG, so that is the reason expected below. The flush
        // has to stay inside this scope, or the write could happen after the limit is lifted.
        saving_test::FileSizeLimit full(100);  // binds the writer's thread too: the limit is the process's
        WalletManager::EarnMoney(3);
        SavingManager::Flush();
    }
    const SaveFailure* failure = SavingManager::CurrentFailure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->path, SavePath().string());
    EXPECT_EQ(failure->reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadSave()->PlayerMoney(), 0);
    // A write that fails midway must clean up after itself, so the folder may hold nothing but the
    // save.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Saves"))
        EXPECT_EQ(entry.path().filename(), "playerSave.sav") << "no temporary file stays";
    // Asks for a save instead of waiting for the retry; the 3 earned under the limit is still in
    // memory and goes out with it.
    SavingManager::Save();
    SavingManager::Flush();
    EXPECT_EQ(SavingManager::CurrentFailure(), nullptr);
    EXPECT_EQ(ReadSave()->PlayerMoney(), 3);
}

TEST_F(SaveFailures, AnExitWhoseSaveFailsEndsCleanlyAndLeavesTheLastGoodFile) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    FailingSaveFileWriter& disk = InjectSaveFailures();
    // `disk` refers to this same object and is read after the engine is gone, so something besides
    // the store has to own it.
    const auto keep = GameManager::SessionSavingSystem()->FileWriter();  // outlives the engine's store
    disk.error = ENOSPC;
    GameManager::SaveData().SetPlayerMoney(5);
    LogCapture logs;
    // Destroying the engine destroys the session, which saves as it goes. The reset in TearDown
    // then finds an empty pointer and does nothing.
    EXPECT_NO_THROW(eng.reset());
    EXPECT_EQ(disk.failedWrites, 1);
    EXPECT_EQ(Count(logs, kFailureLine), 1);
    // Works without an engine, because the file is read by a store made just for this.
    EXPECT_EQ(ReadSave()->PlayerMoney(), 0);
}

// Holds every write until it is let go, as a slow disk would.
class GatedSaveFileWriter final : public ISaveFileWriter {
public:
    // Shares ownership of the wrapped writer, which would otherwise lose its owner when the gate
    // takes its place in the store.
    explicit GatedSaveFileWriter(std::shared_ptr<ISaveFileWriter> real) : real_(std::move(real)) {}

    // Runs on the save writer's thread. It reports its arrival before it waits, so a test can tell
    // that a write has begun while nothing has reached the disk yet.
    void Write(const std::string& directory, const std::string& path, const std::string& text) override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        // The condition guards against wake-ups that are not from Open(). The gate stays open
        // afterwards, so later writes pass without stopping.
        changed_.wait(lock, [this] { return open_; });
        // Released before the real write, so Entered() and Open() do not have to wait for the
        // disk.
        lock.unlock();
        real_->Write(directory, path, text);
    }
    // Returns false after ten seconds, so a write that never starts fails the test instead of
    // hanging it.
    bool WaitUntilEntered(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_ >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    std::shared_ptr<ISaveFileWriter> real_;
    // Guards `entered_` and `open_`, which the test thread and the writer thread share.
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    bool open_ = false;
};

TEST_F(SaveFailures, ASaleNeverWaitsForTheDiskAndOnlyTheNewestWaitingSaveIsWritten) {
    IMainGameSavingSystem* store = GameManager::SessionSavingSystem();
    auto gate = std::make_shared<GatedSaveFileWriter>(store->FileWriter());
    store->SetFileWriter(gate);

    // The gate opens only further down, so a call that waited for its write would never return.
    WalletManager::EarnMoney(3);  // returns while its write is held
    // The first write must be under way before more money comes. Otherwise the later saves could
    // replace it while it was still waiting, and the count of two would not hold.
    ASSERT_TRUE(gate->WaitUntilEntered(1));
    WalletManager::EarnMoney(4);
    WalletManager::EarnMoney(5);
    EXPECT_EQ(WalletManager::PlayerMoney(), 12);
    gate->Open();
    SavingManager::Flush();
    // The first write holds 3. The save with 7 waits behind it and is replaced by the one with 12,
    // so two writes reach the gate.
    EXPECT_EQ(gate->Entered(), 2) << "the two waiting saves became one";
    EXPECT_EQ(ReadSave()->PlayerMoney(), 12);
    EXPECT_EQ(SavingManager::CurrentFailure(), nullptr);
}

TEST_F(SaveFailures, TheNoticeShowsWhileSavingFailsAndGoesWithTheFirstGoodSave) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    SaveFailureNotice* notice = nullptr;
    Text *title = nullptr, *reason = nullptr, *path = nullptr;
    GameObject* strip = nullptr;
    {
        // Lets the notice's fields be filled in before its creation step runs.
        CreationBatch batch;
        GameObject& holder = GameObject::Create("Hud");
        strip = &GameObject::Create("Strip", &holder.transform());
        title = &GameObject::Create("Title", &strip->transform()).AddComponent<Text>();
        reason = &GameObject::Create("Reason", &strip->transform()).AddComponent<Text>();
        path = &GameObject::Create("Path", &strip->transform()).AddComponent<Text>();
        // Sits on the parent of the strip, so hiding the strip leaves the notice's own object
        // active and able to show it again.
        notice = &holder.AddComponent<SaveFailureNotice>();
        notice->noticeObj = strip;
        notice->titleText = *title;
        notice->reasonText = *reason;
        notice->pathText = *path;
    }
    eng->Step(0.1f);
    EXPECT_FALSE(strip->activeSelf());

    FailingSaveFileWriter& disk = InjectSaveFailures();
    disk.error = ENOSPC;
    WalletManager::EarnMoney(1);
    SavingManager::Flush();
    // The flush makes the failure known, but the strip changes only in a frame, so both are
    // needed, in this order.
    eng->Step(0.1f);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(title->text(), SaveFailureNotice::TITLE);
    EXPECT_EQ(reason->text(), std::strerror(ENOSPC));
    EXPECT_EQ(path->text(), "Save file: " + SavePath().string());

    disk.error = 0;
    WalletManager::EarnMoney(1);
    SavingManager::Flush();
    eng->Step(0.1f);
    EXPECT_FALSE(strip->activeSelf());
}

}  // namespace
