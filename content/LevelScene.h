#pragma once
#include <memory>
#include <string>
#include <vector>

#include "LevelSettings.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class TentLogic;
class ShelfLogic;
class CashierLogic;
class PlayerInput;
class WandManager;
class PlayerManager;
class PlayerInventoryManager;

namespace content {

inline constexpr const char* LEVEL_SCENE = "LevelScene";

// The tutorial's hints, one line each (labels do not wrap), on a strip along the bottom of the screen.
inline constexpr const char* HINT_ESSENCE = "Circle the slimes in the meadow";
inline constexpr const char* HINT_TENT = "Stay at the tent while it brews";
inline constexpr const char* HINT_SHELF = "Put potions on the shelf";
inline constexpr const char* HINT_CASHIER = "Sell at the counter";
inline constexpr float HINT_FONT_SIZE = 40;
inline constexpr float HINT_EM_PER_CHARACTER = 0.62f;  // the bold font's mean advance, with room to spare
inline constexpr float HINT_PADDING = 30;
inline constexpr float HINT_HEIGHT = 80;
inline constexpr float HINT_BOTTOM = 40;  // from the screen's bottom edge, in canvas units
inline constexpr int HINT_CANVAS_ORDER = 5;  // under the HUD's canvas

// Builds "LevelScene": the shop, the street, the enemy areas, the player, the HUD and the screens, and
// the navigation mesh the buyers walk on.
void BuildLevelScene(engine::Scene& scene, const engine::SceneLoadContext& context);

// What one section of the level build hands to the next. Only the build uses it.
struct LevelBuild {
    LevelBuild(engine::AssetStore& store, std::shared_ptr<LevelSettings> level)
        : assets(store), settings(std::move(level)) {}

    engine::AssetStore& assets;
    std::shared_ptr<LevelSettings> settings;

    // Roots that keep the scene's hierarchy readable.
    engine::Ref<engine::Transform> world, shop, areas;

    // Made by the shop section.
    engine::Ref<TentLogic> purpleTent, orangeTent;
    engine::Ref<ShelfLogic> rightShelf, leftShelf;
    engine::Ref<CashierLogic> cashier;
    engine::Ref<engine::GameObject> orangeTentBuilt, leftShelfBuilt;

    // Made by the player section.
    engine::Ref<engine::GameObject> player;
    engine::Ref<PlayerInput> input;
    engine::Ref<WandManager> wand;
    engine::Ref<PlayerManager> hub;
    engine::Ref<PlayerInventoryManager> inventory;

    // Made by the HUD section.
    engine::Ref<engine::Canvas> hud;

    // What the buyers may walk on, collected while the furniture is placed.
    engine::NavMeshSource navigation;
    // The buyers' route points, checked against the mesh once it is built.
    std::vector<engine::Ref<engine::Transform>> routePoints;
};

// The sections, in build order.
void BuildGround(LevelBuild& b);
void BuildShop(LevelBuild& b);
void BuildEnemyAreas(LevelBuild& b);
void BuildUnlockAreas(LevelBuild& b);
void BuildBuyers(LevelBuild& b);
void BuildPlayer(LevelBuild& b);
void BuildHud(LevelBuild& b);
void BuildNavigation(LevelBuild& b);

// Logs an error naming each route point that lies off the built navigation mesh (a buyer sent there
// would stop at the mesh's edge); true when all lie on it.
bool CheckRoutePoints(const std::vector<engine::Ref<engine::Transform>>& points);

// Shared pieces of the sections.
// A solid wall from `from` to `to` (axis-aligned), drawn with `sprite` tiles, carved out of the
// buyers' ground.
void Wall(LevelBuild& b, engine::Vector2 from, engine::Vector2 to, const std::string& sprite);
// A floor pad marking a trigger area (a rug with an icon); returns the pad's object.
engine::GameObject& Pad(engine::Transform& parent, engine::Vector2 position, const std::string& icon,
                        engine::Vector2 size = {1.1f, 1.1f});

}  // namespace content
