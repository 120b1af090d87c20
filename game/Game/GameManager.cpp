#include "Game/GameManager.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Game/SavingManager.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Services/ServicesManager.h"
#include "Settings/GameGlobalSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

engine::Ref<GameManager> GameManager::instance;

namespace {

// The floor as a 32-bit whole number; none for NaN, infinities and values outside the int range,
// whose conversion would be undefined.
std::optional<int> FloorToInt(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double floored = std::floor(static_cast<double>(value));
    if (floored < static_cast<double>(std::numeric_limits<int>::min()) ||
        floored > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(floored);
}

constexpr int PLAY_TIME_EVENT_PERIOD = 300;

// The session's store and tree, kept by the engine and destroyed after every object: components hold
// references into the tree and may read and save it in destruction hooks that run after the
// session's own.
struct SessionRecords final : engine::EngineSystem {
    std::unique_ptr<IMainGameSavingSystem> savingSystem;
    IGameSaveData* saveData = nullptr;  // set once the save is loaded or created
    // Stores of the sessions before: something may still hold a reference into their trees.
    std::vector<std::unique_ptr<IMainGameSavingSystem>> earlier;
};

SessionRecords* FindRecords() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindSystem<SessionRecords>() : nullptr;
}

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

GameManager::GameManager() { RegisterExecutionOrder(); }

void GameManager::RegisterExecutionOrder() { engine::ExecutionOrder::Set<GameManager>(EXECUTION_ORDER); }

GameManager* GameManager::Instance() { return instance.get(); }

IGameSaveData& GameManager::SaveData() {
    SessionRecords* records = FindRecords();
    if (!records) throw engine::DeadReferenceError("GameManager.SaveData was read before any game session was created");
    if (!records->saveData) throw std::logic_error("GameManager.SaveData was read, but the session has no save data");
    return *records->saveData;
}

IMainGameSavingSystem* GameManager::SessionSavingSystem() {
    SessionRecords* records = FindRecords();
    return records && records->saveData ? records->savingSystem.get() : nullptr;
}

int GameManager::PlayerMoney() { return SaveData().PlayerMoney(); }

void GameManager::Awake() {
    if (GameManager* registered = instance.get(); registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    instance = engine::Ref<GameManager>(this);
    isSession = true;
    // What the last session's final hooks saved is on disk before this one reads the file.
    SavingManager::Flush();
    SessionRecords& records = engine::Engine::Current().System<SessionRecords>();
    if (records.savingSystem) records.earlier.push_back(std::move(records.savingSystem));
    records.saveData = nullptr;
    try {
        records.savingSystem = SavingManager::CreateGameSavingSystem();
        gameSavingSystem = records.savingSystem.get();
        gameSaveData = &GameSaveDataFactory::CreateGameSaveData(*gameSavingSystem);
    } catch (...) {
        HaltWithoutSave(Describe(std::current_exception()));
        return;
    }
    records.saveData = gameSaveData;
    ServicesManager::Analytics().EventSendSessionStart();
    sessionPlayTimeAnalytics = gameSaveData->PlayedTimeAnalytics();
    StartRoutine(AutoSaveRoutine());
    StartRoutine(SaveRetryRoutine());
}

// Every other component of the level reads the save, so the level must not run on without it; the
// player is told where the save is and what stopped it, and nothing is written.
void GameManager::HaltWithoutSave(const std::string& reason) {
    const std::string where = gameSavingSystem ? gameSavingSystem->GameSavePath()
                                               : engine::Application::persistentDataPath();
    engine::Application::Halt("The game cannot start: its save could not be opened or written.\nSave file: " + where +
                              "\nReason: " + reason +
                              "\nMake sure the storage has free space and that this folder can be written, then "
                              "start the game again.");
}

void GameManager::Update() {
    if (!isSession) return;
    // Takes in what the save writer finished, so a failure is logged and shown within a frame.
    SavingManager::CurrentFailure();
    if (paused) return;
    sessionPlayTimeAnalytics += engine::Time::unscaledDeltaTime();
    if (!IsInTimeThreshold()) return;
    for (float threshold : GameGlobalSettings::TimePlayedAnalyticsSettings::TimeThresholds) {
        // Each threshold sent raises the stored play time, so one walk sends them smallest first.
        if (threshold > gameSaveData->PlayedTimeAnalytics() && threshold < sessionPlayTimeAnalytics) {
            ServicesManager::Analytics().EventSendPlayTime(static_cast<double>(threshold));
            gameSaveData->SetPlayedTimeAnalytics(threshold);
        }
    }
}

bool GameManager::IsInTimeThreshold() const {
    const std::optional<int> n = FloorToInt(sessionPlayTimeAnalytics);
    if (!n || *n % PLAY_TIME_EVENT_PERIOD != 0) return false;
    return *n != FloorToInt(gameSaveData->PlayedTimeAnalytics());
}

void GameManager::OnApplicationFocus(bool hasFocus) { paused = !hasFocus; }

engine::Routine GameManager::AutoSaveRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{autoSaveInterval};
        SavingManager::Save();
    }
}

// While saving fails, the whole tree is saved again now and then, so that progress reaches the disk
// once it can even when nothing changes the wallet.
engine::Routine GameManager::SaveRetryRoutine() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime{SAVE_RETRY_SECONDS};
        if (SavingManager::CurrentFailure()) SavingManager::Save();
    }
}

void GameManager::OnDestroy() {
    if (!isSession || !gameSaveData) return;
    gameSaveData->SetPlayedTimeAnalytics(sessionPlayTimeAnalytics);
    SavingManager::Save();
    // The scene's teardown waits for the disk: the next session, or the exit, comes after this save.
    SavingManager::Flush();
}
