#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LevelLayout.h"
#include "LevelScene.h"
#include "Scenes.h"
#include "Services/ServicesManager.h"
#include "Utils/StaticEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ServiceDoubles.h"

// The names the level's tests use (`using namespace level_test;`).
namespace level_test {
using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::Vector2;
using engine::Vector3;
namespace layout = content::layout;
}  // namespace level_test

// The real content over the repository's assets: an engine booted with the services on in-memory
// doubles, a fresh save folder per test, and every log line kept so a test can show that nothing
// went wrong.
class LevelFixture : public ::testing::Test, protected ServiceDoubles {
protected:
    static void SetUpTestSuite() {
        // The store over assets/settings is made once per run, at its first use.
        engine::Application::SetDataPath(std::filesystem::path(POTION_ASSETS_SOURCE_DIR).parent_path().string());
        static std::once_flag once;
        std::call_once(once, [] {
            content::RegisterContent();
            content::RegisterScenes();
        });
    }

    void SetUp() override {
        ResetStaticEvents();
        engine::Log::SetConsoleOutput(false);
        logToken = engine::Log::AddMessageListener(
            [this](const std::string& condition, const std::string&, engine::LogType type) {
                std::lock_guard lock(logMutex);
                lines.push_back({type, condition});
            });
        engine::Random::InitState(20240917);
        Install(std::string("content_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        eng = std::make_unique<engine::Engine>();
    }

    void TearDown() override {
        eng.reset();
        Uninstall();
        engine::Log::RemoveMessageListener(logToken);
        engine::Log::SetConsoleOutput(true);
        ResetStaticEvents();
    }

    // Boots straight into the level, which must build without a complaint.
    void BootLevel() {
        eng->Boot(content::LEVEL_SCENE);
        ASSERT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    }

    void Seconds(float seconds, float frame = 1.0f / 60) {
        eng->StepFrames(static_cast<int>(seconds / frame + 0.5f), frame);
    }

    // Log lines that say something went wrong, as "Type: message".
    std::vector<std::string> Problems() {
        std::lock_guard lock(logMutex);
        std::vector<std::string> out;
        for (const auto& [type, text] : lines)
            if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert)
                out.push_back(std::string(engine::ToString(type)) + ": " + text);
        return out;
    }

    std::filesystem::path SavePath() const { return dir / "Saves" / "playerSave.sav"; }

    std::unique_ptr<engine::Engine> eng;

private:
    engine::Log::Token logToken = 0;
    std::mutex logMutex;
    std::vector<std::pair<engine::LogType, std::string>> lines;
};
