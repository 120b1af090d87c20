/*
 * Lets one holder at a time own a save folder, using an exclusive flock on a file inside it and
 * never waiting for another holder. An object exists only while the lock is held.
 */
#include "Saving/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

std::unique_ptr<SaveFolderLock> SaveFolderLock::TryAcquire(const std::string& directory, Status& status,
                                                           std::string& error) {
    // Failures below keep this status and fill `error`; HeldElsewhere leaves `error` untouched.
    status = Status::Unavailable;
    std::error_code made;
    std::filesystem::create_directories(directory, made);
    if (made) {
        error = "Could not create the save folder '" + directory + "': " + made.message();
        return nullptr;
    }
    const std::string path = (std::filesystem::path(directory) / LOCK_FILE_NAME).string();
    // Never truncated or written: the lock is the open file's, not its content. No following of a
    // link, so the lock cannot be pointed at a file elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "Could not open the lock file '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is copied first because close may overwrite it.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            status = Status::HeldElsewhere;
            return nullptr;
        }
        error = "Could not lock '" + path + "': " + std::strerror(reason);
        return nullptr;
    }
    status = Status::Acquired;
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(directory, fd));
}

// Closing the descriptor releases the lock; the lock file itself stays in the folder for the next
// holder.
SaveFolderLock::~SaveFolderLock() { ::close(fd_); }
