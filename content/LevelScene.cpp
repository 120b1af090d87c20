#include "LevelScene.h"

#include "Game/GameManager.h"
#include "Helpers/HelperManager.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "Visuals.h"
#include "YSort.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// One step of the tutorial: a bobbing arrow pointing down at the place to go, and a short hint, by
// default above the arrow; `hintOffset` moves it where it hides nothing that matters.
GameObject& HelperGroup(Transform& parent, const std::string& name, Vector2 at, const std::string& hint,
                        Vector2 hintOffset = {0, 1.25f}) {
    GameObject& group = kit::Node(name, &parent, at);
    GameObject& arrow = kit::FlatNode("Arrow", &group.transform(), {0, 0.15f}, "helper_arrow", DrawLayer::Overhead);
    arrow.AddComponent<Bob>();
    GameObject& label = kit::Node("Hint", &group.transform(), hintOffset);
    const float width = 0.16f * static_cast<float>(hint.size()) + 0.5f;  // about the text's own width
    kit::WorldCanvas(label, {width, 0.6f}, 20);
    auto& back = kit::UiFill("Back", label.transform());
    kit::AddImage(back.gameObject(), "ui_panel_dark", {1, 1, 1, 0.85f});
    auto& text = kit::UiFill("Text", label.transform(), 6);
    kit::AddText(text.gameObject(), hint, 30, kit::palette::Cream);
    return group;
}

void BuildTutorial(LevelBuild& b) {
    Transform& root = kit::Node("Tutorial", b.world.get()).transform();
    auto& helpers = root.gameObject().AddComponent<HelperManager>();
    helpers.essenceGatheringHelpers = HelperGroup(root, "Essence", {0, 7.9f}, "Defeat slimes in the meadow");
    // At the tent the arrow points at the potions' row; the hint stands below it, where it stays on a narrow
    // screen while the player stands at the arrow.
    helpers.tentGatheringHelpers = HelperGroup(root, "Tent", {layout::PURPLE_TENT.x, layout::PURPLE_TENT.y - 1.9f},
                                               "Brew here, then collect", {0.9f, -0.85f});
    helpers.shelfPlacingHelpers = HelperGroup(root, "Shelf", {layout::RIGHT_SHELF.x, layout::RIGHT_SHELF.y + 0.85f},
                                              "Put potions on the shelf", {-2.2f, 0.45f});
    helpers.cashierHelpers = HelperGroup(root, "Cashier", layout::CASHIER_TRIGGER, "Sell at the counter", {0, 0.95f});
}

}  // namespace

void BuildLevelScene(engine::Scene&, const engine::SceneLoadContext&) {
    ConfigureCollisionMatrix();
    // Read on the main thread: the sprite table assets name into is the renderer's and is not shared
    // across threads. The start scene has read them already; this is the same, cached.
    auto settings = LoadSettingsOrHalt();
    if (!settings) return;
    engine::AssetStore& assets = engine::AssetStore::Main();

    // The session comes first: every other component reads the save when it is created.
    GameObject::Create("GameManager").AddComponent<GameManager>();

    LevelBuild b(assets, settings);
    b.world = GameObject::Create("World").transform();
    b.shop = kit::Node("Shop", b.world.get()).transform();
    b.areas = kit::Node("Areas", b.world.get()).transform();
    BuildGround(b);
    BuildShop(b);
    BuildEnemyAreas(b);
    BuildUnlockAreas(b);
    BuildBuyers(b);
    BuildPlayer(b);
    BuildHud(b);
    BuildTutorial(b);
    BuildNavigation(b);
}

}  // namespace content
