#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "Game/WalletManager.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Services/ServicesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeCrashReportingService.h"
#include "engine/services/FakeInstallAttributionService.h"
#include "engine/services/ServiceProviders.h"

// A booted engine with the services on in-memory doubles (the dependency check succeeds at once) and
// the persistent data directory in a fresh temporary folder.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("potion_core_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        sdk->CompleteChecksInline(engine::DependencyStatus::Available);
        engine::ServiceProviders::InstallAnalytics(sdk);
        engine::ServiceProviders::InstallCrashReporting(crash);
        engine::ServiceProviders::InstallInstallAttribution(attribution);
        engine::Engine::ClearStartupHooks();
        ServicesManager::RegisterStartupHooks();
        engine::SceneManager::RegisterScene("SessionBoot", {});
        WalletManager::OnWalletUpdated().Clear();
        eng = std::make_unique<engine::Engine>();
        eng->Boot("SessionBoot");
    }

    void TearDown() override {
        eng.reset();
        engine::Engine::ClearStartupHooks();
        engine::ServiceProviders::Reset();
        WalletManager::OnWalletUpdated().Clear();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path SavePath() const { return dir / "Saves" / "playerSave.sav"; }
    bool SaveOnDisk() const { return std::filesystem::exists(SavePath()); }
    void RemoveSave() { std::filesystem::remove(SavePath()); }

    // Writes a save file before any session, changed by `edit`.
    void WriteSave(const std::function<void(IGameSaveData&)>& edit) {
        auto store = SavingManager::CreateGameSavingSystem();
        IGameSaveData& data = GameSaveDataFactory::CreateGameSaveData(*store);
        edit(data);
        store->Save();
    }

    // The save as it is on disk, read by a store of its own.
    struct DiskSave {
        std::unique_ptr<IMainGameSavingSystem> store;
        IGameSaveData* data = nullptr;
        IGameSaveData* operator->() const { return data; }
    };
    DiskSave ReadSave() {
        DiskSave d;
        d.store = SavingManager::CreateGameSavingSystem();
        d.data = &d.store->Load();
        return d;
    }

    GameManager& StartSession(const std::string& name = "Session") {
        return engine::GameObject::Create(name).AddComponent<GameManager>();
    }

    std::vector<std::string> EventsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& n : sdk->eventNames())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    std::filesystem::path dir;
    std::shared_ptr<engine::FakeAnalyticsService> sdk = std::make_shared<engine::FakeAnalyticsService>();
    std::shared_ptr<engine::FakeCrashReportingService> crash = std::make_shared<engine::FakeCrashReportingService>();
    std::shared_ptr<engine::FakeInstallAttributionService> attribution =
        std::make_shared<engine::FakeInstallAttributionService>();
    std::unique_ptr<engine::Engine> eng;
};
