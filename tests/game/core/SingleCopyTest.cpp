// A second copy of the game on a save folder in use stops at start-up with a message and writes nothing.
#include <gtest/gtest.h>

#include <map>

#include "../saving/SavingTestSupport.h"
#include "HookRecorder.h"
#include "LogCheck.h"
#include "SessionFixture.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

class SingleCopy : public SessionFixture {};

TEST_F(SingleCopy, ASecondCopyHaltsBeforeWritingAnythingAndTheFirstGoesOn) {
    // Kept in a local until the test ends, because the folder must still be held when the second
    // request comes.
    auto first = SavingManager::LockSaveFolder();
    ASSERT_TRUE(first) << "the first copy holds the folder";
    EXPECT_FALSE(Application::halted());
    StartSession();
    WalletManager::EarnMoney(50);
    // Flushing first puts the earned money on disk, so the text read next is the finished save
    // that the refused copy must leave as it is.
    SavingManager::Flush();
    const std::string before = saving_test::ReadFile(SavePath());
    const std::string folder = (dir / "Saves").string();

    LogCapture logs;
    testing_support::ExpectLogError("already running", 1);
    // The same process asks again in place of a second copy, so the lock has to refuse even the
    // process that holds it.
    auto second = SavingManager::LockSaveFolder();
    EXPECT_FALSE(second);
    ASSERT_TRUE(Application::halted());
    const std::string message = Application::haltMessage();
    EXPECT_NE(message.find("already running"), std::string::npos) << message;
    EXPECT_NE(message.find(folder), std::string::npos) << message;
    EXPECT_TRUE(logs.Contains("Error: " + message));
    // One more flush after the halt gives any pending write its chance to reach the file before
    // the comparison.
    SavingManager::Flush();
    EXPECT_EQ(saving_test::ReadFile(SavePath()), before);
}

}  // namespace
