#pragma once
#include <memory>
#include <string>

// An exclusive lock on a save folder, held while the object lives, so that two copies of the game
// never write over each other's progress. It is a `flock` on a lock file in the folder: the system
// frees it when the process ends, however it ends, so a crash never leaves the folder locked.
class SaveFolderLock {
public:
    enum class Status { Acquired, HeldElsewhere, Unavailable };
    static constexpr const char* LOCK_FILE_NAME = "session.lock";

    // Takes the lock of `directory` (created when missing). Null with Status::HeldElsewhere when
    // another process, or another holder in this one, has it; null with Status::Unavailable (and
    // `error` saying why) when the folder or the lock file cannot be made or locking is not supported.
    static std::unique_ptr<SaveFolderLock> TryAcquire(const std::string& directory, Status& status,
                                                      std::string& error);

    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    const std::string& Directory() const { return directory_; }

private:
    SaveFolderLock(std::string directory, int fd) : directory_(std::move(directory)), fd_(fd) {}

    std::string directory_;
    int fd_;
};
