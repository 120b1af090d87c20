#include "engine/services/FakeAnalyticsService.h"

#include "engine/core/Application.h"

namespace engine {

void FakeAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
    std::optional<DependencyStatus> now;
    {
        std::lock_guard lock(mutex_);
        ++checks_;
        now = inlineStatus_;
        if (!now) pending_.push_back(std::move(onMainThread));
    }
    if (now) onMainThread(*now);
}

std::shared_ptr<AnalyticsApp> FakeAnalyticsService::DefaultApp() {
    std::lock_guard lock(mutex_);
    ++defaultApps_;
    return app_;
}

void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, parameters});
}

void FakeAnalyticsService::CompleteChecksInline(std::optional<DependencyStatus> status) {
    std::lock_guard lock(mutex_);
    inlineStatus_ = status;
}

int FakeAnalyticsService::CompleteCheck(DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> waiting;
    {
        std::lock_guard lock(mutex_);
        waiting.swap(pending_);
    }
    for (auto& done : waiting) Application::PostServiceAnswer([done = std::move(done), status] { done(status); });
    return static_cast<int>(waiting.size());
}

int FakeAnalyticsService::checkCount() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

int FakeAnalyticsService::pendingCheckCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size());
}

int FakeAnalyticsService::defaultAppCount() const {
    std::lock_guard lock(mutex_);
    return defaultApps_;
}

std::vector<FakeAnalyticsService::LoggedEvent> FakeAnalyticsService::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> FakeAnalyticsService::eventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

void FakeAnalyticsService::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace engine
