#include "Saving/BaseGameSavingSystem.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "Saving/Data/GameSaveData.h"
#include "Saving/FileNotFoundError.h"
#include "Saving/InvalidOperationError.h"
#include "Saving/SaveContentError.h"
#include "Saving/SaveIOError.h"
#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"

namespace {

namespace fs = std::filesystem;

// One "/" between the parts unless either side already has it; an empty part leaves the other as is.
std::string Join(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    if (first.back() == '/' || second.front() == '/') return first + second;
    return first + "/" + second;
}

// The system's words for `error`, from a thread-safe source: writes fail on the save writer's thread.
SaveIOError IOError(const std::string& what, const std::string& path, int error) {
    return SaveIOError(what, path, std::generic_category().message(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a late write error can surface here).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void SyncDirectory(const std::string& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has happened either way; a file system that cannot sync directories only loses the
    // guarantee that it survives a power cut, so this is not reported as a failed save.
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Temporary files of a save are "<save file>.tmp-<16 hex digits>"; earlier builds used "<save file>.tmp".
constexpr const char* TEMPORARY_MARK = ".tmp";
// A temporary file untouched for this long belongs to no write that is still starting: a write locks
// its file within microseconds of creating it.
constexpr std::time_t STALE_TEMPORARY_SECONDS = 60;

std::string RandomSuffix() {
    unsigned char bytes[8];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw SaveIOError("Could not draw a random name for the temporary save file");
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A new temporary file beside `path`, never one that already exists: two copies of the game on one
// save must not write into the same file, or one's rename publishes the other's half-written text.
// The file stays locked while its descriptor is open, so that the clean-up at load leaves a write in
// progress alone.
int CreateTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = path + TEMPORARY_MARK + "-" + RandomSuffix();
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Without lock support the age rule alone protects the write.
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) throw IOError("Could not create the save file", temporary, errno);
    }
    throw SaveIOError("Could not create a temporary save file beside '" + path + "': every name drawn was taken");
}

// Removes the temporary files of `saveFileName` that a write cut short (a crash, a killed process) left
// in `directory`. A file that another copy of the game is writing is locked, or new; both stay.
void RemoveStaleTemporaries(const std::string& directory, const std::string& saveFileName) {
    const std::string fixedName = saveFileName + TEMPORARY_MARK;
    const std::string prefix = fixedName + "-";
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (auto it = fs::directory_iterator(directory, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name != fixedName && !name.starts_with(prefix)) continue;
        const std::string path = it->path().string();
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.get() < 0) continue;
        struct stat info {};
        if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime < STALE_TEMPORARY_SECONDS) continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            engine::Log::Warning(IOError("Could not remove the stale temporary save file", path, errno).what());
    }
}

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it over `path`, so
// a crash or a full disk mid-write leaves the previous file whole. The directory is not synced on
// this path: the game saves often, and a power cut before the rename reaches the disk leaves the
// previous save, whole, which is the same loss as a save that had not happened yet.
void WriteAtomically(const std::string& path, const std::string& data) {
    std::string temporary;
    FileDescriptor file(CreateTemporary(path, temporary));
    auto fail = [&temporary, &path](int error) {
        ::unlink(temporary.c_str());
        throw IOError("Could not write the save file", path, error);
    };
    const char* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(file.get(), at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0) fail(errno);
    if (!file.Close()) fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail(errno);
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking open: a FIFO in place of the save must not hang the game.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) throw IOError("Could not open the save file", path, errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw IOError("Could not read the save file", path, errno);
    if (!S_ISREG(info.st_mode)) throw SaveIOError("The save path '" + path + "' is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw SaveContentError("The save file '" + path + "' is larger than " + std::to_string(maxBytes) + " bytes");
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IOError("Could not read the save file", path, errno);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes)  // grew while being read
            throw SaveContentError("The save file '" + path + "' is larger than " + std::to_string(maxBytes) +
                                   " bytes");
    }
    // A byte-order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// The store's own way to the disk: the directory when it is missing (a folder removed during play
// comes back), then the atomic write.
class AtomicSaveFileWriter final : public ISaveFileWriter {
public:
    void Write(const std::string& directory, const std::string& path, const std::string& text) override {
        std::error_code error;
        if (!fs::is_directory(directory, error)) {
            fs::create_directories(directory, error);
            if (error) throw SaveIOError("Could not create the save directory", directory, error.message());
        }
        WriteAtomically(path, text);
    }
};

std::string UtcStamp() { return engine::FormatUtc(std::chrono::system_clock::now(), "%Y%m%dT%H%M%SZ"); }

}  // namespace

template <class TSave, class TUSave>
BaseGameSavingSystem<TSave, TUSave>::BaseGameSavingSystem(std::unique_ptr<ICryptographer> cryptographerPart,
                                                          std::unique_ptr<ISerializer> serializerPart)
    : cryptographer(std::move(cryptographerPart)),
      serializer(std::move(serializerPart)),
      fileWriter_(std::make_shared<AtomicSaveFileWriter>()) {}

template <class TSave, class TUSave>
BaseGameSavingSystem<TSave, TUSave>::~BaseGameSavingSystem() = default;

template <class TSave, class TUSave>
void BaseGameSavingSystem<TSave, TUSave>::Setup(const std::string& userDataDirectoryName,
                                                const std::string& directoryName, const std::string& saveFileName,
                                                const std::string& saveFileFormat) {
    userDataDirectory = userDataDirectoryName;
    gameSaveDirectory = directoryName;
    gameSaveName = saveFileName;
    gameSaveFormat = saveFileFormat;
}

template <class TSave, class TUSave>
void BaseGameSavingSystem<TSave, TUSave>::CreateNewSave(std::unique_ptr<TSave> save) {
    Adopt(std::move(save));
    Save();
}

template <class TSave, class TUSave>
void BaseGameSavingSystem<TSave, TUSave>::Save() {
    PrepareSave()();
}

template <class TSave, class TUSave>
std::function<void()> BaseGameSavingSystem<TSave, TUSave>::PrepareSave() {
    if (!loadedGameSave) throw InvalidOperationError("There is no save to write: create or load one first.");
    std::string text = cryptographer->Encrypt(serializer->template Serialize<TSave>(*loadedGameSave));
    // Never write what Load would refuse.
    if (text.size() > MAX_SAVE_FILE_BYTES)
        throw SaveError("The save is larger than " + std::to_string(MAX_SAVE_FILE_BYTES) + " bytes; it was not written");
    // Everything the write needs, by value: it may run on another thread while the tree changes.
    return [writer = fileWriter_, directory = GameSaveDirectoryPath(), path = GameSavePath(),
            text = std::move(text)] { writer->Write(directory, path, text); };
}

template <class TSave, class TUSave>
TSave& BaseGameSavingSystem<TSave, TUSave>::Load() {
    const std::string path = GameSavePath();
    if (!SaveExists())
        throw FileNotFoundError(
            "Could not find a save file in the specified path! Make sure to load only after a save has been created.");
    RemoveStaleTemporaries(GameSaveDirectoryPath(), gameSaveName + gameSaveFormat);
    const std::string text = ReadWholeFile(path, MAX_SAVE_FILE_BYTES);
    std::unique_ptr<TUSave> tree = serializer->template Deserialize<TUSave>(cryptographer->Decrypt(text));
    Adopt(std::move(tree));
    return *loadedGameSave;
}

template <class TSave, class TUSave>
bool BaseGameSavingSystem<TSave, TUSave>::SaveExists() const {
    const std::string path = GameSavePath();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return !S_ISDIR(info.st_mode);
    // Only a missing file means that there is no save. Any other failure (no permission, a file where
    // a directory belongs, a failing disk) must not pass for a first run, whose new save would be
    // written over the player's.
    if (errno == ENOENT) {
        // A symbolic link whose target is gone is not "no save": the player's save may sit on a
        // storage that is not mounted now, and a new save would replace the link.
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            std::error_code error;
            const std::string target = fs::read_symlink(path, error).string();
            throw SaveIOError("The save file", path,
                              "it is a symbolic link to '" + target + "', which does not exist");
        }
        return false;
    }
    throw IOError("Could not check for the save file", path, errno);
}

template <class TSave, class TUSave>
std::string BaseGameSavingSystem<TSave, TUSave>::GameSaveDirectoryPath() const {
    return Join(userDataDirectory, gameSaveDirectory);
}

template <class TSave, class TUSave>
std::string BaseGameSavingSystem<TSave, TUSave>::GameSavePath() const {
    return Join(GameSaveDirectoryPath(), gameSaveName + gameSaveFormat);
}

template <class TSave, class TUSave>
std::string BaseGameSavingSystem<TSave, TUSave>::SetAsideSave() {
    const std::string path = GameSavePath();
    const std::string base = Join(GameSaveDirectoryPath(), gameSaveName + ".unreadable-" + UtcStamp());
    std::string target = base + gameSaveFormat;
    std::error_code error;
    for (int n = 1; fs::exists(fs::symlink_status(target, error)); ++n)
        target = base + "-" + std::to_string(n) + gameSaveFormat;
    if (::rename(path.c_str(), target.c_str()) != 0)
        throw IOError("Could not move the unreadable save file", path, errno);
    SyncDirectory(GameSaveDirectoryPath());
    return target;
}

template <class TSave, class TUSave>
void BaseGameSavingSystem<TSave, TUSave>::SetFileWriter(std::shared_ptr<ISaveFileWriter> writer) {
    if (!writer) throw std::invalid_argument("A save store needs a file writer.");
    fileWriter_ = std::move(writer);
}

template <class TSave, class TUSave>
void BaseGameSavingSystem<TSave, TUSave>::Adopt(std::unique_ptr<TSave> save) {
    if (loadedGameSave) retiredSaves_.push_back(std::move(loadedGameSave));
    loadedGameSave = std::move(save);
}

template class BaseGameSavingSystem<IGameSaveData, GameSaveData>;
