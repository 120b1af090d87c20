#include "LevelScene.h"

#include "Game/GameManager.h"
#include "Helpers/HelperManager.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "Visuals.h"
#include "YSort.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// One step of the tutorial: a bobbing arrow pointing down at the place to go, and a one-line hint on a
// screen-space strip along the bottom of the screen, so it reads whole at any window size and wherever the
// player walks. The strip's canvas draws under the HUD's, so the slides and the upgrade screens cover it.
GameObject& HelperGroup(Transform& parent, const std::string& name, Vector2 at, const std::string& hint) {
    GameObject& group = kit::Node(name, &parent);
    GameObject& arrow = kit::FlatNode("Arrow", &group.transform(), {at.x, at.y + 0.15f}, "helper_arrow",
                                      DrawLayer::Overhead);
    arrow.AddComponent<Bob>();
    arrow.AddComponent<SeeThroughUnderCharacters>();  // there already: the arrow has done its work

    GameObject& strip = kit::Node("Hint", &group.transform());
    strip.AddComponent<engine::RectTransform>();
    auto& canvas = strip.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = HINT_CANVAS_ORDER;
    const float width = HINT_FONT_SIZE * HINT_EM_PER_CHARACTER * static_cast<float>(hint.size()) + 2 * HINT_PADDING;
    auto& back = kit::UiNode("Back", strip.transform(), {0.5f, 0}, {0.5f, 0}, {0, HINT_BOTTOM}, {width, HINT_HEIGHT});
    kit::AddImage(back.gameObject(), "ui_panel_dark", {1, 1, 1, 0.9f});
    auto& text = kit::UiFill("Text", back.transform(), HINT_PADDING / 2);
    kit::AddText(text.gameObject(), hint, HINT_FONT_SIZE, kit::palette::Cream);
    return group;
}

void BuildTutorial(LevelBuild& b) {
    Transform& root = kit::Node("Tutorial", b.world.get()).transform();
    auto& helpers = root.gameObject().AddComponent<HelperManager>();
    // The arrows point where each step is done: the path into the meadow (seen from the spawn point), the
    // potions' row before the tent, the strip above the shelf and the spot behind the counter.
    helpers.essenceGatheringHelpers = HelperGroup(root, "Essence", layout::TUTORIAL_MEADOW, HINT_ESSENCE);
    helpers.tentGatheringHelpers = HelperGroup(root, "Tent", layout::TUTORIAL_TENT, HINT_TENT);
    helpers.shelfPlacingHelpers = HelperGroup(root, "Shelf", layout::TUTORIAL_SHELF, HINT_SHELF);
    helpers.cashierHelpers = HelperGroup(root, "Cashier", layout::CASHIER_TRIGGER, HINT_CASHIER);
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
