/*
 * Records what the engine does so that a test can compare it as plain strings. One class turns
 * lifecycle callbacks into entries in a vector the test owns, so several recorders sharing that
 * vector show their relative order. The other collects log messages from construction to
 * destruction and hands out copies under a mutex.
 */
#pragma once
#include <string>
#include <vector>

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

// Appends "<tag>.<Hook>" for every hook it receives.
class HookRecorder : public engine::Behaviour {
public:
    // Only the address of `log` is kept, so the vector must outlive the recorder, including its
    // OnDisable and OnDestroy calls.
    HookRecorder(std::vector<std::string>& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Add(f ? "Focus(true)" : "Focus(false)"); }
    const std::string& tag() const { return tag_; }

private:
    void Add(const char* hook) { log_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string tag_;
};

// Log lines captured while alive.
class LogCapture {
public:
    LogCapture() {
        token_ = engine::Log::AddMessageListener([this](const std::string& c, const std::string&, engine::LogType t) {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::string(engine::ToString(t)) + ": " + c);
        });
    }
    ~LogCapture() { engine::Log::RemoveMessageListener(token_); }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Searches the "Type: message" text, case-sensitively. The lock is taken inside lines();
    // holding it here as well would deadlock, since std::mutex is not recursive.
    bool Contains(const std::string& part) {
        for (const auto& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::Log::Token token_ = 0;
};

}  // namespace testing_support
