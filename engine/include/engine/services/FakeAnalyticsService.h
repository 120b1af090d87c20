#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IAnalyticsService.h"

namespace engine {

// In-memory analytics for tests. The test chooses the check's status and when it completes:
// at once inside the call (CompleteChecksInline), or later through CompleteCheck, which posts the
// continuation to the main thread like the real service.
class FakeAnalyticsService final : public IAnalyticsService {
public:
    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) override;
    std::shared_ptr<AnalyticsApp> DefaultApp() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Later checks complete inside the call with `status`; nullopt returns to waiting for CompleteCheck.
    void CompleteChecksInline(std::optional<DependencyStatus> status);
    // Completes every waiting check with `status` (any thread); returns how many were waiting.
    int CompleteCheck(DependencyStatus status);

    int checkCount() const;
    int pendingCheckCount() const;
    int defaultAppCount() const;
    std::vector<LoggedEvent> events() const;
    std::vector<std::string> eventNames() const;
    void ClearEvents();

private:
    mutable std::mutex mutex_;
    std::optional<DependencyStatus> inlineStatus_;
    std::vector<std::function<void(DependencyStatus)>> pending_;
    std::vector<LoggedEvent> events_;
    int checks_ = 0;
    int defaultApps_ = 0;
    std::shared_ptr<AnalyticsApp> app_ = std::make_shared<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
};

}  // namespace engine
