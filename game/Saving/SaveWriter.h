#pragma once
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// One background thread that runs save writes in the order they were handed over, so the disk never
// holds up a frame. A write handed over while another one waits replaces the waiting one: each holds
// the whole save, so only the newest needs to reach the disk. The outcome of every write that ran is
// kept for the main thread to take.
class SaveWriter {
public:
    using Write = std::function<void()>;

    struct Outcome {
        std::uint64_t ticket = 0;  // the caller's number for the save, rising with each hand-over
        std::exception_ptr error;  // null when the write succeeded
    };

    SaveWriter();
    // Runs the write still waiting, then ends the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands over a write; `ticket` is higher than that of every earlier one.
    void Submit(std::uint64_t ticket, Write write);
    // Waits until no write is waiting or running.
    void Flush();
    // Outcomes of the writes that ran since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;  // a write waits, or the writer must stop
    std::condition_variable idle_;  // nothing waits or runs
    std::optional<std::pair<std::uint64_t, Write>> pending_;
    bool running_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread thread_;  // last: starts once every other member is ready
};
