#include "Game/SavingManager.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "Game/GameManager.h"
#include "Saving/BuildSettings.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Saving/SaveIOError.h"
#include "Saving/SaveWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// The saves of the engine's sessions on their way to the disk, and what became of them. Main thread,
// apart from the writer's own guarded state.
struct SavePipeline final : engine::EngineSystem {
    // Every save tried gets the next ticket; the outcome of the highest one settled says whether
    // saving works. A failure met on the main thread settles its ticket at once.
    std::uint64_t lastTicket = 0;
    std::uint64_t settledTicket = 0;
    std::string lastPath;  // for failures that do not name their file
    std::optional<SaveFailure> failure;
    SaveWriter writer;

    ~SavePipeline() override {
        writer.Flush();  // at exit: what the last hooks saved reaches the disk before the engine goes
        TakeIn();
    }

    void TakeIn() {
        for (SaveWriter::Outcome& outcome : writer.TakeOutcomes()) Settle(outcome.ticket, outcome.error);
    }

    void Settle(std::uint64_t ticket, std::exception_ptr error) {
        if (ticket <= settledTicket) return;  // a newer save has spoken already
        settledTicket = ticket;
        if (!error) {
            if (failure) engine::Log::Info("Progress is saved again to '" + lastPath + "'");
            failure.reset();
            return;
        }
        SaveFailure now{lastPath, ""};
        std::string message;
        try {
            std::rethrow_exception(error);
        } catch (const SaveIOError& e) {
            if (!e.path().empty()) now = {e.path(), e.reason()};
            else now.reason = e.what();
            message = e.what();
        } catch (const std::exception& e) {
            now.reason = e.what();
            message = "Could not save to '" + lastPath + "': " + e.what();
        } catch (...) {
            now.reason = "an unknown error";
            message = "Could not save to '" + lastPath + "': an unknown error";
        }
        // Once per run of failures: a save is tried at every change, and the log must not fill up.
        if (!failure)
            engine::Log::Error("Progress cannot be saved. " + message +
                               ". Play goes on, and saving is tried again at the next change.");
        failure = std::move(now);
    }
};

SavePipeline* FindPipeline() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindSystem<SavePipeline>() : nullptr;
}

}  // namespace

// The key text is a build setting, never written in the source.
const std::string SavingManager::CRYPTOGRAPHY_KEY = SaveCryptographyKey();

std::unique_ptr<IMainGameSavingSystem> SavingManager::CreateGameSavingSystem() {
    auto cryptographer = GameSaveDataFactory::CreateCryptographer(CRYPTOGRAPHY_KEY, true);
    auto serializer = GameSaveDataFactory::CreateSerializer();
    return GameSaveDataFactory::CreateGameSavingSystem(std::move(cryptographer), std::move(serializer));
}

void SavingManager::Save() {
    // The session's store, not its component: a destruction hook that runs after the session's still saves.
    IMainGameSavingSystem* store = GameManager::SessionSavingSystem();
    if (!store) {
        engine::Log::Warning("SavingManager.Save was called without a game session's save; nothing was written");
        return;
    }
    SavePipeline& pipeline = engine::Engine::Current().System<SavePipeline>();
    pipeline.TakeIn();
    const std::uint64_t ticket = ++pipeline.lastTicket;
    pipeline.lastPath = store->GameSavePath();
    try {
        pipeline.writer.Submit(ticket, store->PrepareSave());
    } catch (...) {
        pipeline.Settle(ticket, std::current_exception());
    }
}

void SavingManager::Flush() {
    if (SavePipeline* pipeline = FindPipeline()) {
        pipeline->writer.Flush();
        pipeline->TakeIn();
    }
}

const SaveFailure* SavingManager::CurrentFailure() {
    SavePipeline* pipeline = FindPipeline();
    if (!pipeline) return nullptr;
    pipeline->TakeIn();
    return pipeline->failure ? &*pipeline->failure : nullptr;
}

std::unique_ptr<SaveFolderLock> SavingManager::LockSaveFolder() {
    const std::string folder = CreateGameSavingSystem()->GameSaveDirectoryPath();
    SaveFolderLock::Status status;
    std::string error;
    auto lock = SaveFolderLock::TryAcquire(folder, status, error);
    if (status == SaveFolderLock::Status::HeldElsewhere) {
        engine::Application::Halt("The game is already running with the save folder " + folder +
                                  "\nTwo copies would write over each other's progress, so this one stops here "
                                  "and writes nothing.\nClose this window and go on in the copy that is running.");
    } else if (!lock) {
        engine::Log::Warning(error + "; the game runs on without guarding its save folder against a second copy");
    }
    return lock;
}
