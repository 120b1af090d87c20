#include "Game/GameManager.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "Game/SavingManager.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Services/ServicesManager.h"
#include "Settings/GameGlobalSettings.h"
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

}  // namespace

GameManager::GameManager() { RegisterExecutionOrder(); }

void GameManager::RegisterExecutionOrder() { engine::ExecutionOrder::Set<GameManager>(EXECUTION_ORDER); }

GameManager* GameManager::Instance() { return instance.get(); }

IGameSaveData& GameManager::SaveData() {
    IGameSaveData* data = instance->gameSaveData;  // a missing session throws here
    if (!data) throw std::logic_error("GameManager.SaveData was read before the session had its save data");
    return *data;
}

int GameManager::PlayerMoney() { return SaveData().PlayerMoney(); }

void GameManager::Awake() {
    if (GameManager* registered = instance.get(); registered && registered != this) {
        engine::Destroy(this);
        return;
    }
    instance = engine::Ref<GameManager>(this);
    isSession = true;
    gameSavingSystem = SavingManager::CreateGameSavingSystem();
    gameSaveData = &GameSaveDataFactory::CreateGameSaveData(*gameSavingSystem);
    ServicesManager::Analytics().EventSendSessionStart();
    sessionPlayTimeAnalytics = gameSaveData->PlayedTimeAnalytics();
    StartRoutine(AutoSaveRoutine());
}

void GameManager::Update() {
    if (!isSession || paused) return;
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

void GameManager::OnDestroy() {
    if (!isSession || !gameSaveData) return;
    gameSaveData->SetPlayedTimeAnalytics(sessionPlayTimeAnalytics);
    SavingManager::Save();
}
