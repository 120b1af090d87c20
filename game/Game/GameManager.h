#pragma once
#include <memory>
#include <string>

#include "Saving/Data/IGameSaveData.h"
#include "Saving/IMainGameSavingSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The level scene's game session: builds the save store and loads (or creates) the save, gives the
// rest of the game static access to it, counts the cumulative play time with its threshold events,
// autosaves at an interval of game time and saves once more when destroyed. A save that cannot be
// opened or written at start halts the game before play (engine::Application::Halt); one that fails
// later never stops play (SavingManager::Save) and is tried again every SAVE_RETRY_SECONDS.
//
// The store and its tree belong to the engine, not to the component: they stay until the engine ends,
// so that components destroyed after the session, in the same teardown, still read and save their
// records. The next session (a later load of the level) takes their place.
class GameManager : public engine::Behaviour {
public:
    // Before every other component in every hook phase.
    static constexpr int EXECUTION_ORDER = -1000000;

    GameManager();

    // Puts GameManager first in the execution order. The constructor calls it, so every scene that
    // holds a GameManager gets the order without further setup.
    static void RegisterExecutionOrder();

    // The registered session component; null before the first session's creation step and once it is
    // destroyed (a destroyed component cannot be handed out; its save stays, see SaveData).
    static GameManager* Instance();
    // The latest session's save data, also after its component is gone. Throws
    // engine::DeadReferenceError before any session's creation step and std::logic_error when the
    // session could not get its save.
    static IGameSaveData& SaveData();
    static int PlayerMoney();
    // The saving system that holds SaveData, or null when there is no save data.
    static IMainGameSavingSystem* SessionSavingSystem();

    IGameSaveData* GameSaveData() const { return gameSaveData; }
    IMainGameSavingSystem* GameSavingSystem() const { return gameSavingSystem; }

    // Seconds of scaled game time between two autosaves; read anew before each wait.
    float autoSaveInterval = 60.0f;
    // Real seconds between two tries of a save that failed.
    static constexpr float SAVE_RETRY_SECONDS = 5.0f;

    float SessionPlayTimeAnalytics() const { return sessionPlayTimeAnalytics; }
    bool Paused() const { return paused; }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    bool IsInTimeThreshold() const;
    engine::Routine AutoSaveRoutine();
    engine::Routine SaveRetryRoutine();
    void HaltWithoutSave(const std::string& reason);

    static engine::Ref<GameManager> instance;

    IMainGameSavingSystem* gameSavingSystem = nullptr;  // owned by the engine's session records
    IGameSaveData* gameSaveData = nullptr;              // owned by the store
    float sessionPlayTimeAnalytics = 0.0f;
    bool paused = false;
    // False for a second session that removed itself: it tracks, saves and sends nothing.
    bool isSession = false;
};
