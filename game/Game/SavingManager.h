#pragma once
#include <memory>
#include <string>

#include "Saving/IMainGameSavingSystem.h"
#include "Saving/SaveFolderLock.h"

// Why the newest save could not be written: the file it was for and the system's reason.
struct SaveFailure {
    std::string path;
    std::string reason;
};

// The one entry point through which the game builds the save store and writes the save.
class SavingManager {
public:
    SavingManager() = delete;

    // AES cipher under the build's key text, JSON serializer, the store over both.
    static std::unique_ptr<IMainGameSavingSystem> CreateGameSavingSystem();
    // Writes the latest session's save, also once its component is gone; without one it writes nothing
    // and warns. The file's text is built from the tree at once and written by a background writer, so
    // the disk never holds up the frame. Never throws: a save that fails leaves play and the tree as
    // they are, is logged once per run of failures and shows in CurrentFailure; the next save that
    // succeeds writes everything, since each save writes the whole tree.
    static void Save();
    // Waits until every save handed over is on disk or has failed, then takes in the outcomes.
    static void Flush();
    // Why saving fails now, or null: the newest save tried failed. Main thread; takes in the writer's
    // outcomes first.
    static const SaveFailure* CurrentFailure();

    // Takes the save folder's lock for the whole run. When another copy of the game holds it, halts
    // with a message saying so (before anything is written) and returns null; when the system cannot
    // lock at all, warns and returns null, and the game runs on without the lock.
    static std::unique_ptr<SaveFolderLock> LockSaveFolder();

private:
    static const std::string CRYPTOGRAPHY_KEY;
};
