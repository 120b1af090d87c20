#include "engine/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "ServiceFiles.h"
#include "engine/core/Application.h"

namespace engine {

LocalAnalyticsService::LocalAnalyticsService() : LocalAnalyticsService(Application::persistentDataPath()) {}

LocalAnalyticsService::LocalAnalyticsService(std::string directory)
    : path_(service_files::PathIn(directory, FILE_NAME)) {}

LocalAnalyticsService::~LocalAnalyticsService() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w.joinable()) w.join();
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
    // The worker only probes the sink; the answer always comes back through the main-thread queue.
    std::string path = path_;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([path = std::move(path), done = std::move(onMainThread)]() mutable {
        DependencyStatus status = service_files::CanAppend(path) ? DependencyStatus::Available
                                                                 : DependencyStatus::UnavailableSinkNotWritable;
        Application::PostServiceAnswer([done = std::move(done), status] { done(status); });
    });
}

std::shared_ptr<AnalyticsApp> LocalAnalyticsService::DefaultApp() {
    std::lock_guard lock(mutex_);
    if (!app_) app_ = std::make_shared<AnalyticsApp>(AnalyticsApp{"[DEFAULT]"});
    return app_;
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& p : parameters) line["parameters"][p.name] = p.value;
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    service_files::AppendLine(path_, text);
}

}  // namespace engine
