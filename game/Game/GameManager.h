#pragma once
#include <memory>

#include "Saving/Data/IGameSaveData.h"
#include "Saving/IMainGameSavingSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The level scene's game session: builds the save store and loads (or creates) the save, gives the
// rest of the game static access to it, counts the cumulative play time with its threshold events,
// autosaves at an interval of game time and saves once more when destroyed.
class GameManager : public engine::Behaviour {
public:
    // Before every other component in every hook phase.
    static constexpr int EXECUTION_ORDER = -1000000;

    GameManager();

    // Puts GameManager first in the execution order. The constructor calls it, so every scene that
    // holds a GameManager gets the order without further setup.
    static void RegisterExecutionOrder();

    // The registered session; null before the first session's creation step or once it is destroyed.
    static GameManager* Instance();
    // The session's save data. Only valid after the session's creation step: throws
    // engine::DeadReferenceError (no session) or std::logic_error (no save data) otherwise.
    static IGameSaveData& SaveData();
    static int PlayerMoney();

    IGameSaveData* GameSaveData() const { return gameSaveData; }
    IMainGameSavingSystem* GameSavingSystem() const { return gameSavingSystem.get(); }

    // Seconds of scaled game time between two autosaves; read anew before each wait.
    float autoSaveInterval = 60.0f;

    float SessionPlayTimeAnalytics() const { return sessionPlayTimeAnalytics; }
    bool Paused() const { return paused; }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    bool IsInTimeThreshold() const;
    engine::Routine AutoSaveRoutine();

    static engine::Ref<GameManager> instance;

    std::unique_ptr<IMainGameSavingSystem> gameSavingSystem;
    IGameSaveData* gameSaveData = nullptr;  // owned by the store
    float sessionPlayTimeAnalytics = 0.0f;
    bool paused = false;
    // False for a second session that removed itself: it tracks, saves and sends nothing.
    bool isSession = false;
};
