/*
 * Exercises the whole save path on a real temporary directory: the factory builds a store from a
 * cryptographer and a serializer, and CreateGameSaveData then loads the existing file or writes a
 * new save. Tests inspect the bytes on disk, often through openssl, and build a second store to
 * stand for the next run of the game. The rule behind the failure tests is that player data is not
 * lost: failed writes, key errors and failed checks leave the path as it was, while a damaged file
 * is set aside before a new save takes its place.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <engine/core/Log.h>
#include <gtest/gtest.h>

#include "LogCheck.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/FileNotFoundError.h"
#include "Saving/InvalidOperationError.h"
#include "Saving/KeySizeError.h"
#include "Saving/MainGameSavingSystem.h"
#include "Saving/SaveIOError.h"
#include "SavingTestSupport.h"

namespace {

using namespace saving_test;

// A call without arguments uses the game's own key. Passing nullopt with encryption on builds a
// store whose key error appears only on use.
std::unique_ptr<IMainGameSavingSystem> MakeStore(std::optional<std::string> key = std::string(SaveCryptographyKey()),
                                                 bool encrypt = true) {
    return GameSaveDataFactory::CreateGameSavingSystem(GameSaveDataFactory::CreateCryptographer(std::move(key), encrypt),
                                                       GameSaveDataFactory::CreateSerializer());
}

// Leaves payload.bin and ct.bin beside the save. Tests that count directory entries must not call
// it first, and the first-run test reads payload.bin afterwards.
std::string OpensslDecryptFile(const fs::path& file, const std::string& key) {
    const fs::path dir = file.parent_path();
    RunCommand("openssl base64 -d -A -in '" + file.string() + "' -out '" + (dir / "payload.bin").string() + "'");
    std::string payload = ReadFile(dir / "payload.bin");
    WriteFile(dir / "ct.bin", payload.substr(16));
    return RunCommand("openssl enc -d -aes-256-cbc -K " + Hex(key) + " -iv " + Hex(payload.substr(0, 16)) + " -in '" +
               (dir / "ct.bin").string() + "'");
}

class SaveFile : public TempDataDirectory {
protected:
    // Log errors seen during the test.
    void SetUp() override {
        TempDataDirectory::SetUp();
        // The listener captures this, so it must be removed before the fixture goes away; TearDown
        // does that ahead of the base class.
        token_ = engine::Log::AddMessageListener([this](const std::string& condition, const std::string&,
                                                        engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(condition);
        });
    }
    void TearDown() override {
        engine::Log::RemoveMessageListener(token_);
        TempDataDirectory::TearDown();
    }
    // Finds damaged saves that were set aside, by the prefix of their name. The save directory
    // must exist, or the iterator throws.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(SaveDirectory()))
            if (entry.path().filename().string().starts_with("playerSave.unreadable-")) kept.push_back(entry.path());
        return kept;
    }

    std::vector<std::string> errors;

private:
    engine::Log::Token token_ = 0;
};

TEST_F(SaveFile, FirstRunWritesANewSaveThatOpensslDecryptsToTheNewSaveJson) {
    ASSERT_FALSE(fs::exists(SaveDirectory()));
    auto store = MakeStore();
    EXPECT_EQ(store->GameSavePath(), SavePath().string());
    GameSaveDataFactory::CreateGameSaveData(*store);

    std::string file = ReadFile(SavePath());
    // The encrypted payload is 560 bytes: a 16-byte IV and 544 of ciphertext. Base64 turns 560
    // bytes into 187 groups of four, 748 characters, and since 560 % 3 is 2 the last group ends in
    // exactly one '='.
    EXPECT_EQ(file.size(), 748u);
    EXPECT_EQ(file.back(), '=');
    EXPECT_NE(file[file.size() - 2], '=');
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(OpensslDecryptFile(SavePath(), SaveCryptographyKey()), kNewSaveJson);
    EXPECT_EQ(ReadFile(SaveDirectory() / "payload.bin").size(), 560u);
    // No temporary file may be left next to the finished save.
    for (const auto& entry : fs::directory_iterator(SaveDirectory()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("playerSave.sav.tmp")) << entry.path();
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveFile, LoadsAFileThatOpensslEncrypted) {
    const std::string key = SaveCryptographyKey();
    // A fixed IV with sixteen different bytes, so a reader that took the wrong bytes for the IV
    // would garble the first block.
    const std::string iv = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10";
    const std::string json =
        R"({"PlayerMoney":1234,"PlayedTimeAnalytics":1250.5,"AllTentsData":{"TentsData":{"3":{"PotionPriceUpgradeLevel":2,)"
        R"("BrewingTimeUpgradeLevel":1}}},"PlayerInventoryData":{"CurrentPurplePotions":1,"CurrentOrangePotions":3}})";
    // The shell redirection below does not create directories, so this one has to exist
    // beforehand.
    fs::create_directories(SaveDirectory());
    WriteFile(root / "plain.json", json);
    WriteFile(root / "iv.bin", iv);
    // Builds the same layout that the store writes: IV, then ciphertext, then base64 of both on
    // one line.
    RunCommand("openssl enc -aes-256-cbc -K " + Hex(key) + " -iv " + Hex(iv) + " -in '" + (root / "plain.json").string() +
        "' -out '" + (root / "ct.bin").string() + "' && cat '" + (root / "iv.bin").string() + "' '" +
        (root / "ct.bin").string() + "' | openssl base64 -A > '" + SavePath().string() + "'");

    auto store = MakeStore();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    EXPECT_EQ(save.PlayerMoney(), 1234);
    // 1250.5 has an exact float value, so plain equality works.
    EXPECT_EQ(save.PlayedTimeAnalytics(), 1250.5f);
    EXPECT_EQ(save.AllTentsData().TentsData().At(3).PotionPriceUpgradeLevel(), 2);
    EXPECT_EQ(save.PlayerInventoryData().CurrentPurplePotions(), 1);
    EXPECT_EQ(save.PlayerInventoryData().CurrentOrangePotions(), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveFile, SecondRunLoadsWithoutWritingAndSavesTheSameTree) {
    {
        // The inner scope destroys the first store, so the second has only the file to load from.
        auto store = MakeStore();
        IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
        save.SetPlayerMoney(50);
        save.AllAreasData().AreasData().Add(1, std::make_unique<AreaData>(true));
        store->Save();
    }
    const std::string before = ReadFile(SavePath());
    auto store = MakeStore();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    // Equal bytes prove that loading did not write, because another write would draw a new IV and
    // change the text.
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(save.PlayerMoney(), 50);
    EXPECT_TRUE(save.AllAreasData().AreasData().At(1).HasUnlockedArea());

    // The store writes the very tree it handed out.
    save.SetPlayerMoney(75);
    store->Save();
    const std::string first = ReadFile(SavePath());
    store->Save();
    EXPECT_NE(ReadFile(SavePath()), first);  // a fresh IV per write
    EXPECT_EQ(MakeStore()->Load().PlayerMoney(), 75);

    // A later load does not pull the tree from under those who hold it.
    IGameSaveData& reloaded = store->Load();
    // The store must keep the earlier tree alive after loading a new one, since callers may still
    // hold references into it.
    EXPECT_NE(&reloaded, &save);
    EXPECT_EQ(save.PlayerMoney(), 75);
}

TEST_F(SaveFile, ARemovedSaveDirectoryIsCreatedAgainOnTheNextSave) {
    auto store = MakeStore();
    GameSaveDataFactory::CreateGameSaveData(*store);
    // The directory goes away after the store was set up, so Save itself has to create it again.
    fs::remove_all(SaveDirectory());
    store->Save();
    EXPECT_EQ(OpensslDecryptFile(SavePath(), SaveCryptographyKey()), kNewSaveJson);
}

TEST_F(SaveFile, LoadingWithoutAFileIsFileNotFound) {
    auto store = MakeStore();
    EXPECT_FALSE(store->SaveExists());
    try {
        // Load reports the missing file to its caller; creating a new save in that case is left to
        // CreateGameSaveData.
        store->Load();
        FAIL() << "no error";
    } catch (const FileNotFoundError& e) {
        EXPECT_STREQ(e.what(),
                     "Could not find a save file in the specified path! Make sure to load only after a save has been "
                     "created.");
    }
}

// With a wrong setup the file itself may be perfectly good. Treating a key error as damage would
// move the player's save aside, so the error has to reach the caller with the file unchanged and
// nothing set aside.
TEST_F(SaveFile, KeyErrorsLeaveAnExistingFileUntouchedAndAreNotTakenForDamage) {
    GameSaveDataFactory::CreateGameSaveData(*MakeStore());
    const std::string before = ReadFile(SavePath());

    auto absent = MakeStore(std::nullopt);
    EXPECT_THROW(GameSaveDataFactory::CreateGameSaveData(*absent), InvalidOperationError);
    auto empty = MakeStore(std::string());
    EXPECT_THROW(GameSaveDataFactory::CreateGameSaveData(*empty), KeySizeError);
    // Writing with an absent key must fail before the existing file is replaced.
    EXPECT_THROW(absent->CreateNewSave(std::make_unique<GameSaveData>()), InvalidOperationError);
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(SaveFile, WithoutEncryptionTheFileHoldsTheJson) {
    // An absent key is no error once encryption is off.
    GameSaveDataFactory::CreateGameSaveData(*MakeStore(std::nullopt, false));
    EXPECT_EQ(ReadFile(SavePath()), kNewSaveJson);
}

TEST_F(SaveFile, AFailedWriteLeavesThePreviousFileWhole) {
    auto store = MakeStore();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    const std::string before = ReadFile(SavePath());
    save.SetPlayerMoney(9);
    {
        // The encrypted save is 748 characters long, so a limit of 100 bytes stops the write after
        // it has begun. The block ends the limit before the second Save.
        FileSizeLimit full(100);  // the disk fills up part-way through the write
        EXPECT_THROW(store->Save(), SaveIOError);
    }
    EXPECT_EQ(ReadFile(SavePath()), before);
    // One entry means that the save is there and no partial temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveDirectory()), fs::directory_iterator()), 1);
    // The same store can write again after a failure, and the change made before the failed
    // attempt is still in its tree.
    store->Save();
    EXPECT_EQ(MakeStore()->Load().PlayerMoney(), 9);
}

TEST_F(SaveFile, AnUnwritableSaveDirectoryIsAFileSystemError) {
    // A regular file takes the directory's name, so the directory cannot be created.
    WriteFile(root / "Saves", "a file where the directory belongs");
    EXPECT_THROW(GameSaveDataFactory::CreateGameSaveData(*MakeStore()), SaveIOError);
}

// Every entry below `dir` with its kind and content (a symbolic link by its target), to show that a
// failed start-up changed nothing on disk.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        // Links are tested first because is_regular_file follows them: a link to a file would pass
        // as a file, and a looping link would give an error.
        if (it->is_symlink(error))
            out[path.string()] = "link to " + fs::read_symlink(path, error).string();
        else if (it->is_regular_file(error))
            out[path.string()] = "file " + ReadFile(path);
        else
            out[path.string()] = "other";
    }
    return out;
}

struct CheckFailure {
    const char* name;
    // Prepares the data directory below the test's root and returns it.
    std::function<fs::path(const fs::path& root)> make;
    // Permission bits, set once the directory has been looked at; they do not stop root.
    fs::perms savesDirectoryPermissions = fs::perms::unknown;
};

// Lets the test framework print the case's name instead of the raw bytes of the struct.
void PrintTo(const CheckFailure& c, std::ostream* out) { *out << c.name; }

class SaveCheckFailure : public SaveFile, public ::testing::WithParamInterface<CheckFailure> {};

// Only a missing file is "no save"; a check that fails otherwise must not start a new save over the path.
TEST_P(SaveCheckFailure, ReachesTheCallerAndLeavesThePathAlone) {
    const fs::perms permissions = GetParam().savesDirectoryPermissions;
    // Root passes permission checks, so the expected error would not appear.
    if (permissions != fs::perms::unknown && ::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind for root";
    const fs::path data = GetParam().make(root);
    engine::Application::SetPersistentDataPath(data.string());
    // Taken before the permissions change, since without search permission the files could not be
    // read.
    const auto before = Snapshot(root);
    if (permissions != fs::perms::unknown) fs::permissions(root / "Saves", permissions);
    auto store = MakeStore();
    try {
        // Must throw instead of returning false, because false would let CreateGameSaveData start
        // a new save at this path.
        store->SaveExists();
        FAIL() << "the check reported no error";
    } catch (const SaveIOError& e) {
        EXPECT_NE(std::string(e.what()).find(store->GameSavePath()), std::string::npos) << e.what();
    }
    EXPECT_THROW(GameSaveDataFactory::CreateGameSaveData(*store), SaveIOError);
    EXPECT_THROW(store->Load(), SaveIOError);
    // Search permission has to come back before the second snapshot can look at the file.
    if (permissions != fs::perms::unknown) fs::permissions(root / "Saves", fs::perms::owner_all);
    EXPECT_EQ(Snapshot(root), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCheckFailure,
    ::testing::Values(CheckFailure{"SaveDirectoryIsAFile",
                                   [](const fs::path& r) {
                                       // Looking up a path below a regular file is a "not a
                                       // directory" error, which std::filesystem::exists reports
                                       // as plain absence. The store has to tell the two apart.
                                       WriteFile(r / "Saves", "a file where the directory belongs");
                                       return r;
                                   }},
                      CheckFailure{"SaveIsASymbolicLinkLoop",
                                   [](const fs::path& r) {
                                       fs::create_directories(r / "Saves");
                                       // The link points to its own name, so following it never
                                       // ends and the system reports too many links.
                                       fs::create_symlink("playerSave.sav", r / "Saves" / "playerSave.sav");
                                       return r;
                                   }},
                      CheckFailure{"SaveIsADanglingSymbolicLink",
                                   [](const fs::path& r) {
                                       fs::create_directories(r / "Saves");
                                       // Following the link finds nothing, which looks like a
                                       // missing save although an entry is there, for instance
                                       // when the target's drive is not mounted.
                                       fs::create_symlink(r / "unmounted" / "playerSave.sav",
                                                          r / "Saves" / "playerSave.sav");
                                       return r;
                                   }},
                      CheckFailure{"NameTooLong", [](const fs::path& r) { return r / std::string(300, 'n'); }},
                      CheckFailure{"NoSearchPermission",
                                   [](const fs::path& r) {
                                       // Read and write without execute allow the directory to be
                                       // listed, but not a file inside it to be looked up.
                                       WriteFile(r / "Saves" / "playerSave.sav", "kept");
                                       return r;
                                   },
                                   fs::perms::owner_read | fs::perms::owner_write}),
    [](const auto& test) { return std::string(test.param.name); });

struct Damage {
    const char* name;
    // Receives the text of a valid save file and returns the damaged text; cases that build their
    // own text ignore the argument.
    std::function<std::string(const std::string& validFile)> make;
};

class DamagedSaveFile : public SaveFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveFile, IsKeptAsideLoggedAndReplacedByANewSave) {
    // Two errors are expected, one for each time the test plants the damaged file.
    testing_support::ExpectLogError("The save file could not be read", 2);
    // The first call only produces a valid file for the case to damage.
    GameSaveDataFactory::CreateGameSaveData(*MakeStore());
    const std::string damaged = GetParam().make(ReadFile(SavePath()));
    WriteFile(SavePath(), damaged);

    auto store = MakeStore();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    EXPECT_EQ(save.PlayerMoney(), 0);
    // The old bytes must survive unchanged under the new name, and the log has to name that file
    // so that it can be found.
    auto kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), damaged);
    EXPECT_EQ(kept[0].extension(), ".sav");
    EXPECT_EQ(OpensslDecryptFile(SavePath(), SaveCryptographyKey()), kNewSaveJson);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kept[0].filename().string()), std::string::npos) << errors[0];

    // A second damaged file in the same second gets a name of its own.
    WriteFile(SavePath(), damaged);
    // If the name came from the time alone, this file could replace the first one and the count
    // would stay at 1.
    GameSaveDataFactory::CreateGameSaveData(*MakeStore());
    EXPECT_EQ(KeptFiles().size(), 2u);
}

// Gives a correctly formed file whose fault lies only in its key or its content, so it gets past
// the base64 stage.
std::string EncryptUnderKey(const std::string& key, const std::string& text) {
    auto cipher = GameSaveDataFactory::CreateCryptographer(key, true);
    return cipher->Encrypt(text);
}

// The cases fail at different stages. Half of 748 characters is 374, not a multiple of four, so
// Truncated is already bad base64. LastBlockCut leaves 724 characters, which decode to 543 bytes
// and break the block size instead. NotASave decrypts properly, but its JSON is not accepted as a
// save.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    ::testing::Values(Damage{"NotBase64", [](const std::string&) { return std::string("this is not base64"); }},
                      Damage{"Empty", [](const std::string&) { return std::string(); }},
                      Damage{"Truncated", [](const std::string& f) { return f.substr(0, f.size() / 2); }},
                      Damage{"LastBlockCut", [](const std::string& f) { return f.substr(0, f.size() - 24); }},
                      Damage{"WrongKey",
                             [](const std::string&) {
                                 return EncryptUnderKey("ZYXWVUTSRQPONMLKJIHGFEDCBA987654", kNewSaveJson);
                             }},
                      Damage{"NotASave",
                             [](const std::string&) { return EncryptUnderKey(SaveCryptographyKey(), R"({"AllAreasData":{}})"); }},
                      Damage{"TooLarge", [](const std::string& f) {
                                 // The run of 'A' characters is by itself 1 to 4 bytes over the
                                 // limit: with a file of 748, 748 % 4 is 0 and the prefix has
                                 // MAX_SAVE_FILE_BYTES + 4 characters. They are valid base64
                                 // letters, so the alphabet gives no reason to reject the text.
                                 return std::string(BaseGameSavingSystem<IGameSaveData, GameSaveData>::MAX_SAVE_FILE_BYTES + 4 - f.size() % 4, 'A') + f;
                             }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SavePath, JoinsItsPartsWithOneSlash) {
    struct Case {
        const char *base, *directory, *expected;
    };
    // "/Saves" must still land below the base, whereas joining with std::filesystem's slash
    // operator would drop "/data" for an absolute right side. An empty base gives a relative path,
    // and an empty directory adds no second slash.
    const Case cases[] = {{"/data", "Saves", "/data/Saves/playerSave.sav"},
                          {"/data/", "Saves", "/data/Saves/playerSave.sav"},
                          {"/data", "/Saves", "/data/Saves/playerSave.sav"},
                          {"", "Saves", "Saves/playerSave.sav"},
                          {"/data", "", "/data/playerSave.sav"}};
    for (const Case& c : cases) {
        // Uses the concrete class in order to call Setup with its own parts instead of the paths
        // that the factory supplies.
        MainGameSavingSystem store(GameSaveDataFactory::CreateCryptographer(std::nullopt, false),
                                   GameSaveDataFactory::CreateSerializer());
        store.Setup(c.base, c.directory, "playerSave", ".sav");
        EXPECT_EQ(store.GameSavePath(), c.expected) << c.base << " + " << c.directory;
    }
}

}  // namespace
