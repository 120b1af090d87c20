#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AnalyticsApp.h"
#include "engine/services/AnalyticsParameter.h"
#include "engine/services/DependencyStatus.h"

namespace engine {

// The analytics service SDK.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Checks (and repairs) what the service needs. `onMainThread` is called once with the status on
    // the main thread, through Application::PostServiceAnswer (so also after a halt) unless the check
    // had already finished.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) = 0;
    virtual std::shared_ptr<AnalyticsApp> DefaultApp() = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
