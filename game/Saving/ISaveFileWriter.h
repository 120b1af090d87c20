#pragma once
#include <string>

// Puts a save file's text on disk. The store's own writes a temporary file beside the save, syncs it
// and renames it over the save, so an interrupted write leaves the previous file whole. Called on the
// save writer's thread: an implementation keeps no state that the main thread touches unguarded.
class ISaveFileWriter {
public:
    virtual ~ISaveFileWriter() = default;
    // Creates `directory` with its parents when it is missing, then replaces the file at `path` with
    // `text`. Throws SaveIOError naming the path and the system's reason.
    virtual void Write(const std::string& directory, const std::string& path, const std::string& text) = 0;
};
