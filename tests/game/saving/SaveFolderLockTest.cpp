// One copy of the game per save folder: the folder's lock is exclusive, between processes and between
// separate holders in one process, and the system frees it with the process that held it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "SavingTestSupport.h"
#include "Saving/SaveFolderLock.h"

namespace {

using namespace saving_test;

// Makes one attempt and returns null when the lock is not obtained. The check inside fails only
// for a null lock with Unavailable; a null with HeldElsewhere passes, so callers must assert the
// refusal themselves.
std::unique_ptr<SaveFolderLock> Lock(const fs::path& folder, SaveFolderLock::Status& status) {
    std::string error;
    auto lock = SaveFolderLock::TryAcquire(folder.string(), status, error);
    EXPECT_TRUE(lock || status != SaveFolderLock::Status::Unavailable) << error;
    return lock;
}

class SaveFolderLockTest : public TempDataDirectory {};

TEST_F(SaveFolderLockTest, OnlyOneHolderAtATimeAndTheFolderIsFreeOnceItLetsGo) {
    SaveFolderLock::Status status;
    auto first = Lock(SaveDirectory(), status);
    ASSERT_TRUE(first);
    EXPECT_EQ(status, SaveFolderLock::Status::Acquired);
    EXPECT_EQ(first->Directory(), SaveDirectory().string());
    EXPECT_TRUE(fs::is_directory(SaveDirectory())) << "made when missing";

    // A second attempt from the same process while `first` is still alive, so a lock that only
    // kept other processes out would fail here.
    EXPECT_FALSE(Lock(SaveDirectory(), status));
    EXPECT_EQ(status, SaveFolderLock::Status::HeldElsewhere);
    first.reset();
    EXPECT_TRUE(Lock(SaveDirectory(), status));
}

TEST_F(SaveFolderLockTest, AnotherProcessHoldsItUntilItDiesHoweverItDies) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through the pipe rather than with expectations, because a failure recorded
    // after the fork stays in the child's own memory.
    if (child == 0) {
        SaveFolderLock::Status status;
        std::string error;
        auto lock = SaveFolderLock::TryAcquire(SaveDirectory().string(), status, error);
        const char byte = lock ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        // The child must not leave this block, or it would run the rest of the test as a second
        // copy. `lock` also stays in scope here until the kill.
        for (;;) ::pause();  // until killed
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child has tried the lock, so the attempt below cannot run first. With the
    // parent's write end closed, a child that dies early gives a read of 0 instead of a hang.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(byte, 1) << "the other copy took the lock";

    SaveFolderLock::Status status;
    EXPECT_FALSE(Lock(SaveDirectory(), status));
    EXPECT_EQ(status, SaveFolderLock::Status::HeldElsewhere);
    ::kill(child, SIGKILL);
    // The kill only sends the signal; waiting for the child ensures it has ended before the lock
    // is tried again.
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    EXPECT_TRUE(Lock(SaveDirectory(), status)) << "freed by the system when its holder was killed";
}

TEST_F(SaveFolderLockTest, AFolderThatCannotBeMadeIsReportedNotTakenForAnotherCopy) {
    WriteFile(SaveDirectory(), "a file where the folder belongs");
    SaveFolderLock::Status status;
    std::string error;
    // Calls TryAcquire directly, since the Lock helper would record the expected Unavailable as a
    // failure.
    EXPECT_FALSE(SaveFolderLock::TryAcquire(SaveDirectory().string(), status, error));
    EXPECT_EQ(status, SaveFolderLock::Status::Unavailable);
    EXPECT_NE(error.find(SaveDirectory().string()), std::string::npos) << error;
}

}  // namespace
