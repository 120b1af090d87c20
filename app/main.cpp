#include "Scenes.h"
#include "engine/sdl/SdlApp.h"

int main() {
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
