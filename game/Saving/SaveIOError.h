#pragma once
#include <string>

#include "Saving/SaveError.h"

// The file system refused to create, read, write or move a file or directory.
class SaveIOError : public SaveError {
public:
    using SaveError::SaveError;
    // "<what> '<path>': <reason>", with the path and the system's reason kept apart for the player.
    SaveIOError(const std::string& what, std::string path, std::string reason)
        : SaveError(what + " '" + path + "': " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

    // Empty when the message alone tells what failed.
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};
