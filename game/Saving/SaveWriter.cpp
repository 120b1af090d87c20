/*
 * Passes each save write through a single slot: Submit() fills it under the mutex, Run() empties
 * it and calls the write unlocked, and Flush() sleeps until the slot and the running flag are both
 * clear.
 */
#include "Saving/SaveWriter.h"

#include <utility>

SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Submit(std::uint64_t ticket, Write write) {
    {
        std::lock_guard lock(mutex_);
        // Replacing a waiting write drops its ticket too, so that ticket never gets an Outcome.
        pending_.emplace(ticket, std::move(write));
    }
    wake_.notify_one();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !running_; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, with nothing left to write
        auto [ticket, write] = std::move(*pending_);
        pending_.reset();
        // Set before unlocking: the slot is already empty, so Flush() would otherwise return in
        // the middle of the write.
        running_ = true;
        lock.unlock();
        Outcome outcome{ticket, nullptr};
        try {
            write();
        } catch (...) {
            outcome.error = std::current_exception();
        }
        write = nullptr;  // the save's text goes before the lock is taken again
        lock.lock();
        running_ = false;
        // Stored before Flush() is woken, so TakeOutcomes() called after it sees this result.
        outcomes_.push_back(std::move(outcome));
        if (!pending_) idle_.notify_all();
    }
}
