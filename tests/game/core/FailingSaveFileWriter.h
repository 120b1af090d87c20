#pragma once
#include <atomic>
#include <system_error>
#include <memory>
#include <string>

#include "Saving/ISaveFileWriter.h"
#include "Saving/SaveIOError.h"

// The store's file writer with a switch: while `error` holds an errno value, every write fails with
// it as the disk would report it, and leaves the file as it was; at 0 writes go through. Set from the
// main thread, read on the save writer's thread.
class FailingSaveFileWriter final : public ISaveFileWriter {
public:
    explicit FailingSaveFileWriter(std::shared_ptr<ISaveFileWriter> real) : real_(std::move(real)) {}

    std::atomic<int> error{0};
    std::atomic<int> failedWrites{0};
    std::atomic<int> writes{0};

    void Write(const std::string& directory, const std::string& path, const std::string& text) override {
        if (const int e = error.load()) {
            ++failedWrites;
            throw SaveIOError("Could not write the save file", path, std::generic_category().message(e));
        }
        real_->Write(directory, path, text);
        ++writes;
    }

private:
    std::shared_ptr<ISaveFileWriter> real_;
};
