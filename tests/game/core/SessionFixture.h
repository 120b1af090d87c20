#pragma once
#include <gtest/gtest.h>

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
#include "FailingSaveFileWriter.h"
#include "ServiceDoubles.h"

// A booted engine over the service doubles and a save folder of its own.
class SessionFixture : public ::testing::Test, protected ServiceDoubles {
protected:
    void SetUp() override {
        Install(std::string("core_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::SceneManager::RegisterScene("SessionBoot", {});
        WalletManager::OnWalletUpdated().Clear();
        eng = std::make_unique<engine::Engine>();
        eng->Boot("SessionBoot");
    }

    void TearDown() override {
        eng.reset();
        Uninstall();
        WalletManager::OnWalletUpdated().Clear();
    }

    std::filesystem::path SavePath() const { return dir / "Saves" / "playerSave.sav"; }
    // Both wait for the save writer first: what the game saved so far is then on disk.
    bool SaveOnDisk() const {
        SavingManager::Flush();
        return std::filesystem::exists(SavePath());
    }
    void RemoveSave() {
        SavingManager::Flush();
        std::filesystem::remove(SavePath());
    }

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
        SavingManager::Flush();
        DiskSave d;
        d.store = SavingManager::CreateGameSavingSystem();
        d.data = &d.store->Load();
        return d;
    }

    GameManager& StartSession(const std::string& name = "Session") {
        return engine::GameObject::Create(name).AddComponent<GameManager>();
    }

    // Puts a switchable failing writer into the running session's store (see FailingSaveFileWriter).
    FailingSaveFileWriter& InjectSaveFailures() {
        IMainGameSavingSystem* store = GameManager::SessionSavingSystem();
        auto writer = std::make_shared<FailingSaveFileWriter>(store->FileWriter());
        store->SetFileWriter(writer);
        return *writer;
    }

    std::vector<std::string> EventsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& n : sdk->eventNames())
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }

    std::unique_ptr<engine::Engine> eng;
};
