#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/IAnalyticsService.h"

namespace engine {

// Analytics written locally: each event becomes one JSON line in a file of the data directory.
// The dependency check runs on a worker thread and reports Available when that file can be written.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics_events.jsonl";

    // The sink goes into the persistent data directory as it stands now.
    LocalAnalyticsService();
    explicit LocalAnalyticsService(std::string directory);
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) override;
    std::shared_ptr<AnalyticsApp> DefaultApp() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Empty when there is no data directory.
    const std::string& sinkPath() const { return path_; }

private:
    std::string path_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::shared_ptr<AnalyticsApp> app_;
};

}  // namespace engine
