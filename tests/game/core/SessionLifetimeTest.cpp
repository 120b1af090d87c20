// How a session ends: a start-up whose save cannot be opened or written stops the game before play,
// and a session's save outlives its component until the scene's last destruction hook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "../saving/SavingTestSupport.h"
#include "HookRecorder.h"
#include "LogCheck.h"
#include "SessionFixture.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::LogCapture;

namespace {

namespace fs = std::filesystem;

// Every entry below `dir` with its kind and content, to show that nothing was written.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        out[entry.path().string()] = entry.is_regular_file() ? "file " + saving_test::ReadFile(entry.path()) : "other";
    return out;
}

// Reads the save data in its creation step, as the economy's components do.
class SaveReader : public Behaviour {
public:
    void Awake() override { GameManager::SaveData().PlayerMoney(); }
};

struct StartFailure {
    const char* name;
    std::function<void(const fs::path& dataDirectory)> prepare;
    const char* reason;          // the file system's words for the failure
    rlim_t fileSizeLimit = 0;    // > 0: writes past this many bytes fail, as on a full disk
    bool savesReadOnly = false;  // permission bits, which do not stop root
};
void PrintTo(const StartFailure& f, std::ostream* out) { *out << f.name; }

class SessionStartFailure : public SessionFixture, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(SessionStartFailure, StopsTheGameBeforePlayWithAMessageAndWritesNothing) {
    testing_support::ExpectLogError("The game cannot start: its save could not be opened or written.", 1);
    const StartFailure& failure = GetParam();
    if (failure.savesReadOnly && ::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind for root";
    failure.prepare(dir);
    const auto before = Snapshot(dir);
    if (failure.savesReadOnly) fs::permissions(dir / "Saves", fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<saving_test::FileSizeLimit> full;
    if (failure.fileSizeLimit > 0) full.emplace(failure.fileSizeLimit);

    LogCapture logs;
    std::vector<std::string> hooks;
    SceneManager::RegisterScene("FailingLevel", {nullptr, [&](Scene&, const SceneLoadContext&) {
                                    GameObject::Create("Reader").AddComponent<SaveReader>();
                                    GameObject::Create("Recorder").AddComponent<HookRecorder>(hooks, "r");
                                    GameObject::Create("Session").AddComponent<GameManager>();
                                }});
    SceneManager::LoadScene("FailingLevel");
    eng->StepFrames(10, 0.1f);
    eng->QueueFocusChange(false);
    eng->Step(0.1f);

    ASSERT_TRUE(Application::halted());
    const std::string message = Application::haltMessage();
    EXPECT_NE(message.find(SavePath().string()), std::string::npos) << message;
    EXPECT_NE(message.find(failure.reason), std::string::npos) << message;
    EXPECT_TRUE(logs.Contains("Error: " + message));
    EXPECT_FALSE(logs.Contains("Exception"));  // the reader never met the missing save
    EXPECT_TRUE(hooks.empty()) << hooks.front();
    EXPECT_TRUE(EventsStartingWith("gameplay_session_start").empty());
    SavingManager::Save();  // nothing to write
    eng.reset();            // nor at teardown
    EXPECT_TRUE(hooks.empty()) << hooks.front();
    full.reset();
    if (failure.savesReadOnly) fs::permissions(dir / "Saves", fs::perms::owner_all);
    EXPECT_EQ(Snapshot(dir), before);
}

// A damaged save that is kept aside, so that a new save can start.
void WriteDamagedSave(const fs::path& data) { saving_test::WriteFile(data / "Saves" / "playerSave.sav", "damaged"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionStartFailure,
    ::testing::Values(
        StartFailure{"SavePathIsADirectory",
                     [](const fs::path& d) { fs::create_directories(d / "Saves" / "playerSave.sav" / "x"); },
                     "Is a directory"},
        StartFailure{"SaveDirectoryIsAFile",
                     [](const fs::path& d) { saving_test::WriteFile(d / "Saves", "not a directory"); },
                     "Not a directory"},
        StartFailure{"SaveIsADanglingSymbolicLink",
                     [](const fs::path& d) {
                         fs::create_directories(d / "Saves");
                         fs::create_symlink(d / "unmounted" / "playerSave.sav", d / "Saves" / "playerSave.sav");
                     },
                     "which does not exist"},
        StartFailure{"StorageFull", [](const fs::path& d) { fs::create_directories(d / "Saves"); }, "File too large",
                     100},
        StartFailure{"UnreadableSaveCannotBeMovedAside", WriteDamagedSave, "Permission denied", 0, true},
        StartFailure{"ReadOnlySaveDirectory", [](const fs::path& d) { fs::create_directories(d / "Saves"); },
                     "Permission denied", 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Changes its record and saves in its destruction hook, as the inventory does with its counts.
class RecordKeeper : public Behaviour {
public:
    void OnDestroy() override {
        IPlayerInventoryData& inventory = GameManager::SaveData().PlayerInventoryData();
        inventory.SetCurrentPurpleEssence(inventory.CurrentPurpleEssence() + 5);
        SavingManager::Save();
    }
};

class SessionTeardown : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // Keepers destroyed before and after the session, on objects of their own and beside it.
        SceneManager::RegisterScene("KeeperLevel", {nullptr, [](Scene&, const SceneLoadContext&) {
                                                        GameObject::Create("Before").AddComponent<RecordKeeper>();
                                                        auto& session = GameObject::Create("Session");
                                                        session.AddComponent<GameManager>();
                                                        session.AddComponent<RecordKeeper>();
                                                        GameObject::Create("After").AddComponent<RecordKeeper>();
                                                    }});
        SceneManager::RegisterScene("Elsewhere", {});
    }
};

TEST_F(SessionTeardown, ComponentsDestroyedAfterTheSessionStillReadAndSaveTheirRecords) {
    SceneManager::LoadScene("KeeperLevel");
    eng->Step(2.0f);
    IGameSaveData& held = GameManager::SaveData();
    SceneManager::LoadScene("Elsewhere");
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(&GameManager::SaveData(), &held);  // still there, for anyone still holding it
    EXPECT_EQ(held.PlayerInventoryData().CurrentPurpleEssence(), 15);
    auto disk = ReadSave();
    EXPECT_EQ(disk->PlayerInventoryData().CurrentPurpleEssence(), 15);
    EXPECT_EQ(disk->PlayedTimeAnalytics(), 2.0f);

    // A later level's session replaces it, from what was saved.
    SceneManager::LoadScene("KeeperLevel");
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(&GameManager::SaveData(), &held);
    EXPECT_EQ(GameManager::SaveData().PlayerInventoryData().CurrentPurpleEssence(), 15);
    EXPECT_EQ(held.PlayerInventoryData().CurrentPurpleEssence(), 15);  // the old tree is still readable
}

TEST_F(SessionTeardown, TheEngineEndingDoesTheSame) {
    SceneManager::LoadScene("KeeperLevel");
    eng->Step(1.0f);
    eng.reset();
    EXPECT_EQ(ReadSave()->PlayerInventoryData().CurrentPurpleEssence(), 15);
}

}  // namespace
