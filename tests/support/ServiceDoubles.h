#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Services/ServicesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"
#include "engine/services/ServiceProviders.h"

// What the game's start-up needs besides the engine: the services on in-memory doubles (the dependency
// check succeeds at once), their start-up hooks, and the persistent data directory in a fresh temporary
// folder. Install before the engine is made; Uninstall after it is gone.
struct ServiceDoubles {
    std::filesystem::path dir;
    std::shared_ptr<engine::FakeAnalyticsService> sdk = std::make_shared<engine::FakeAnalyticsService>();
    std::shared_ptr<engine::FakeCrashReportingService> crash = std::make_shared<engine::FakeCrashReportingService>();
    std::shared_ptr<engine::FakeInstallAttributionService> attribution =
        std::make_shared<engine::FakeInstallAttributionService>();

    // `name` tells the folder apart from those of other tests and processes.
    void Install(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / ("potion_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        sdk->CompleteChecksInline(engine::DependencyStatus::Available);
        engine::ServiceProviders::InstallAnalytics(sdk);
        engine::ServiceProviders::InstallCrashReporting(crash);
        engine::ServiceProviders::InstallInstallAttribution(attribution);
        engine::Engine::ClearStartupHooks();
        ServicesManager::RegisterStartupHooks();
    }

    void Uninstall() {
        engine::Engine::ClearStartupHooks();
        engine::ServiceProviders::Reset();
        std::filesystem::remove_all(dir);
    }
};
