#include <memory>
#include <string>

#include "Game/SavingManager.h"
#include "Scenes.h"
#include "Services/ServicesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlApp.h"

int main() {
    // Held for the whole run: a second copy of the game on the same save folder stops at start-up,
    // before anything of it is written. The system frees the lock when the process ends.
    static std::unique_ptr<SaveFolderLock> saveFolderLock;
    // The data directory is known once the backend is up, which is before the first scene. The lock
    // comes first: a halt there skips every later start-up hook.
    engine::Engine::RegisterBeforeFirstSceneLoad([] { saveFolderLock = SavingManager::LockSaveFolder(); });
    engine::Engine::RegisterBeforeFirstSceneLoad([] {
        const std::string& dir = engine::Application::persistentDataPath();
        if (!dir.empty()) engine::CrashReportHandler::InstallFatalHandler(dir + "/crash-report.txt");
    });
    ServicesManager::RegisterStartupHooks();
    content::RegisterContent();
    content::RegisterScenes();
    engine::sdl::AppConfig config;
    config.title = "Potion Shop";
    config.width = 540;
    config.height = 960;
    config.startScene = content::START_SCENE;
    config.organisation = "Quorvane";
    config.application = "PotionShop";
    return engine::sdl::RunApp(config);
}
