/*
 * Builds the shop's two tents, two shelves and counter, and leaves their logic in LevelBuild for
 * the later sections. A tent or shelf has a root that stays active with the logic and the player's
 * trigger, and a "Built" child with what appears once it is constructed. Those not yet built start
 * with that child switched off and a construction site in its place. Solid footprints are also
 * collected in b.navigation, which has to be complete before the navigation mesh is made.
 */
#include <string>

#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Prefabs.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Visuals.h"
#include "YSort.h"
#include "engine/render/Animator.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The result becomes part of sprite names, as in "tent_purple", so it must match the art's names.
// Any kind other than Purple counts as orange.
const char* KindName(EssenceType kind) { return kind == EssenceType::Purple ? "purple" : "orange"; }
Color KindColor(EssenceType kind) { return kind == EssenceType::Purple ? kit::palette::Purple : kit::palette::Orange; }

// Places a child under `parent` at a world position.
GameObject& NodeAt(const std::string& name, Transform& parent, Vector2 world) {
    // Node takes a position relative to its parent, so the world position is set afterwards. That
    // lets callers pass layout coordinates whatever the parent's own offset is.
    GameObject& obj = kit::Node(name, &parent);
    obj.transform().SetPosition({world.x, world.y, 0});
    return obj;
}

// A row of `count` spots centred on `center`, `spacing` apart.
std::vector<engine::Ref<Transform>> Spots(Transform& parent, Vector2 center, int count, float spacing) {
    // The row is placed in world coordinates and the spots relative to it, so the row moves as one
    // with its parent.
    GameObject& row = NodeAt("Spots", parent, center);
    std::vector<engine::Ref<Transform>> spots;
    for (int i = 0; i < count; ++i) {
        // Four spots 0.6 apart land at -0.9, -0.3, 0.3 and 0.9; a single spot lands on the centre.
        // The casts keep the halving from being cut to a whole number.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing;
        spots.emplace_back(kit::Node("Spot" + std::to_string(i), &row.transform(), {x, 0}).transform());
    }
    return spots;
}

// The stakes and rope where a building will stand, shown until the building's object is active.
void ConstructionSite(Transform& parent, Vector2 at, GameObject& building, float scale) {
    // The toggle sits on the holder rather than on the site it switches, so hiding the site does
    // not switch off the component that must show it again. The holder must not lie under
    // `building`, or it would go inactive along with it.
    GameObject& holder = NodeAt("ConstructionSite", parent, at);
    GameObject& site = kit::StandingNode("Site", &holder.transform(), {}, "construction_site", scale);
    auto& toggle = holder.AddComponent<ShownWhileInactive>();
    toggle.target = site;
    toggle.watched = building;
}

// `at` and `upgradePad` are world positions. `kind` picks the sprites, the colour and the potion
// prefab together, and `built` decides whether the tent stands from the start or waits behind a
// construction site.
TentLogic& Tent(LevelBuild& b, const std::string& name, Vector2 at, EssenceType kind, int id,
                const std::string& settings, Vector2 upgradePad, bool built) {
    GameObject& root = kit::Node(name, b.shop.get(), at);
    // The trigger in front of the tent, where the player stands to deliver and gather.
    kit::Box(root, {2.6f, 1.0f}, true, Layer::Default, layout::TENT_DOOR_OFFSET);
    auto& tent = root.AddComponent<TentLogic>();
    tent.tentId = id;
    tent.SetPotionEssenceType(kind);
    tent.tentSettings = b.assets.Load<TentSettingsDatabase>(settings);
    // Keeps the address of the registry's own entry, so that prefab must be registered before the
    // shop is built and must outlive the tent.
    tent.potionPrefab = &engine::PrefabRegistry::Get(kind == EssenceType::Purple ? POTION_PURPLE : POTION_ORANGE);

    // Lies 1.2 below the tent's position, and the local offsets below count from here: the tent
    // picture stands at at.y - 1.1 and the cauldron at at.y - 1.35, lower and so nearer the
    // viewer.
    GameObject& ready = NodeAt("Built", root.transform(), {at.x, at.y - 1.2f});
    tent.readyState = ready;
    // The tent and the cauldron before its door are solid once built; until then its pad lies there.
    const Vector2 bodyCenter = at + layout::TENT_BODY_OFFSET, bodySize = layout::TENT_BODY_SIZE;
    kit::Box(NodeAt("Body", ready.transform(), bodyCenter), bodySize, false, Layer::Default);
    // Added whether or not the tent is built yet, so the buyers' ground already leaves room for it
    // and need not change when it opens.
    b.navigation.AddObstacleRectangle(bodyCenter, bodySize);
    kit::StandingNode("Tent", &ready.transform(), {0, 0.1f}, std::string("tent_") + KindName(kind));

    // The cauldron in front of the door: still while nothing is queued, bubbling while it brews.
    GameObject& idle = kit::StandingNode("CauldronIdle", &ready.transform(), {0, -0.15f}, "cauldron", 0.75f, 5);
    GameObject& brewing = kit::StandingNode("CauldronBrewing", &ready.transform(), {0, -0.15f},
                                            std::string("cauldron_") + KindName(kind), 0.75f, 5);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(std::string("cauldron_") + KindName(kind) + "_brew_" + std::to_string(i));
    // Three frames at 6 a second make a half-second bubble loop.
    Loop(brewing, frames, 6);
    AddSound(brewing, "brew", 0.3f).loop = true;
    // Switching the brewing cauldron on also starts its sound, so the tent logic need only swap
    // the two cauldron objects.
    brewing.AddComponent<PlayOnEnable>();
    brewing.SetActive(false);
    tent.inactiveCauldron = idle;
    tent.activeCauldron = brewing;
    // Hangs on the Built node rather than on either cauldron, so it stays active whichever of the
    // two is shown.
    tent.SetCauldronWorldUIPivot(kit::Node("CauldronPivot", &ready.transform(), {0, 0.55f}).transform());

    tent.potionSpots = Spots(ready.transform(), {at.x, at.y - 1.95f}, 4, 0.6f);

    // Above the tent: the potion being brewed as a filling ring, and the count of queued potions.
    GameObject& canvasObj = NodeAt("BrewCanvas", ready.transform(), {at.x, at.y + 1.35f});
    kit::WorldCanvas(canvasObj, {1.8f, 0.8f});
    Transform& c = canvasObj.transform();
    // The backing, the ring and the potion icon share one centre and are added from back to front;
    // the icon is smaller, so the ring stays visible around it.
    kit::AddImage(kit::UiNode("Back", c, {0.5f, 0.5f}, {-30, 0}, {74, 74}).gameObject(), "ui_circle",
                  kit::palette::Shade);
    auto& fill = kit::AddImage(kit::UiNode("Fill", c, {0.5f, 0.5f}, {-30, 0}, {74, 74}).gameObject(), "fill_ring",
                               KindColor(kind));
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = engine::FillOrigin::Top;
    // Empty until the tent logic fills it; the ring runs around from the top.
    fill.SetFillAmount(0);
    tent.potionProductionFill = fill;
    kit::AddImage(kit::UiNode("Potion", c, {0.5f, 0.5f}, {-30, 0}, {34, 44}).gameObject(),
                  std::string("potion_") + KindName(kind));
    auto& count = kit::AddText(kit::UiNode("Queue", c, {0.5f, 0.5f}, {32, 0}, {70, 60}).gameObject(), "0", 40,
                               kit::palette::Cream, engine::TextAnchor::MiddleLeft);
    tent.potionsToProduceText = count;

    // A child of the Built node, so the pad cannot be used for an upgrade before the tent exists.
    GameObject& pad = Pad(ready.transform(), upgradePad, "icon_arrow_up");
    tent.upgradeArea = pad.AddComponent<InteractionTrigger2D>();
    auto& upgraded = AddSound(root, "upgrade", 0.8f);
    tent.OnUpgradeTent.Add([upgraded = engine::Ref<engine::AudioSource>(upgraded)] {
        if (upgraded) upgraded->Play();
    });

    // Done last, once the children are in place and wired. Activating `ready` later reveals the
    // finished tent and hides the site.
    if (!built) {
        ready.SetActive(false);
        ConstructionSite(root.transform(), {at.x, at.y - 0.6f}, ready, 1.2f);
    }
    return tent;
}

// Follows the tent's pattern: trigger and logic on the root, the rest under a Built node. `at` is
// the centre of the solid shelf.
ShelfLogic& Shelf(LevelBuild& b, const std::string& name, Vector2 at, EssenceType kind, bool built) {
    GameObject& root = kit::Node(name, b.shop.get(), at);
    // The player reaches the shelf from above; buyers wait below it.
    kit::Box(root, {2.2f, 0.7f}, true, Layer::Default, {0, 0.85f});
    auto& shelf = root.AddComponent<ShelfLogic>();
    shelf.SetPotionEssenceType(kind);
    shelf.potionPrefab = &engine::PrefabRegistry::Get(kind == EssenceType::Purple ? POTION_PURPLE : POTION_ORANGE);

    // The 0.7 down here and the 0.7 up on Body cancel out, so the collider is centred on `at` and
    // matches the obstacle rectangle below.
    GameObject& ready = kit::Node("Built", &root.transform(), {0, -0.7f});
    // Solid once built: until then its pad lies where it will stand.
    kit::Box(kit::Node("Body", &ready.transform(), {0, 0.7f}), layout::SHELF_SIZE, false, Layer::Default);
    b.navigation.AddObstacleRectangle(at, layout::SHELF_SIZE);
    // Groups the shelf, its tag and the potions on it for sorting, so a passing character is drawn
    // before or behind them as a whole.
    ready.AddComponent<YSortGroup>();
    shelf.readyState = ready;
    kit::StandingNode("Shelf", &ready.transform(), {0, 0}, "shelf");
    // In world coordinates, unlike the neighbouring local offsets: the spots stand at -0.63,
    // -0.21, 0.21 and 0.63 from the shelf's centre.
    shelf.potionSpots = Spots(ready.transform(), {at.x, at.y + 0.06f}, 4, 0.42f);
    // A tag of its kind on the front, so the two shelves are told apart at a glance.
    kit::StandingNode("Tag", &ready.transform(), {0, 0.3f}, std::string("icon_essence_") + KindName(kind), 0.32f, 2);

    if (!built) {
        ready.SetActive(false);
        ConstructionSite(root.transform(), {at.x, at.y - 0.05f}, ready, 1.0f);
    }
    return shelf;
}

// The counter has no Built node or construction site: it stands from the start.
CashierLogic& Cashier(LevelBuild& b) {
    const Vector2 at = layout::COUNTER;
    GameObject& root = kit::Node("Cashier", b.shop.get(), at);
    auto& cashier = root.AddComponent<CashierLogic>();
    cashier.purplePotionSprite = kit::SpriteNamed("potion_purple");
    cashier.orangePotionSprite = kit::SpriteNamed("potion_orange");
    cashier.cashierSettings = b.assets.Load<CashierSettingsDatabase>("Cashier");

    GameObject& body = kit::Node("Counter", &root.transform(), {0, -0.6f});
    kit::Standing(body, "cashier");
    // The offset of 0.6 undoes the node's -0.6, so the collider is centred on the layout position
    // like the obstacle below.
    kit::Box(body, layout::COUNTER_SIZE, false, Layer::Default, {0, 0.6f});
    b.navigation.AddObstacleRectangle(at, layout::COUNTER_SIZE);

    // Behind the counter, where the player stands to take the money twice as fast.
    GameObject& area = NodeAt("CashierArea", root.transform(), layout::CASHIER_TRIGGER);
    kit::Box(area, {1.6f, 0.8f}, true, Layer::Default);
    cashier.cashierTrigger = area.AddComponent<InteractionTrigger2D>();
    GameObject& mark = kit::FlatNode("Mark", &area.transform(), {}, "area_square", DrawLayer::GroundDecal);
    // Twice as wide as high, like the trigger box it marks, and slightly smaller.
    mark.transform().SetLocalScale({1.5f, 0.75f, 1});
    mark.GetComponent<engine::SpriteRenderer>()->SetColor({1, 0.9f, 0.5f, 0.5f});

    GameObject& pad = Pad(root.transform(), layout::CASHIER_UPGRADE_PAD, "icon_arrow_up");
    cashier.upgradeArea = pad.AddComponent<InteractionTrigger2D>();

    // Over the counter while a payment runs: the potion's icon and the payment's progress.
    GameObject& marker = NodeAt("PotionMarker", root.transform(), {at.x, at.y + 0.75f});
    kit::WorldCanvas(marker, {1, 1}, 5);
    Transform& m = marker.transform();
    kit::AddImage(kit::UiNode("Bubble", m, {0.5f, 0.5f}, {0, 0}, {84, 84}).gameObject(), "ui_circle",
                  kit::palette::Cream);
    auto& fill = kit::AddImage(kit::UiNode("Fill", m, {0.5f, 0.5f}, {0, 0}, {84, 84}).gameObject(), "fill_ring",
                               kit::palette::Gold);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = engine::FillOrigin::Top;
    fill.SetFillAmount(0);
    cashier.potionMarkerFill = fill;
    // Starts with the purple potion; the cashier also holds both sprites given above, to match the
    // icon to the sale.
    cashier.potionIcon =
        kit::AddImage(kit::UiNode("Icon", m, {0.5f, 0.5f}, {0, 2}, {38, 50}).gameObject(), "potion_purple");
    // The whole marker is handed over, so that bubble, ring and icon can be shown or hidden
    // together.
    cashier.potionMarkerObj = marker;
    return cashier;
}

}  // namespace

// `position` is in world coordinates, whatever the parent. The pad carries just the trigger
// collider; the caller adds the component that reacts to it.
GameObject& Pad(Transform& parent, Vector2 position, const std::string& icon, Vector2 size) {
    GameObject& pad = NodeAt("Pad", parent, position);
    kit::Box(pad, size, true, Layer::Default);
    GameObject& rug = kit::FlatNode("Rug", &pad.transform(), {}, "rug", DrawLayer::GroundDecal);
    // The rug grows with the pad: the default 1.1 by 1.1 gives a scale of about 0.63 by 0.90. The
    // icon below keeps its size on any pad.
    rug.transform().SetLocalScale({size.x / 2 * 1.15f, size.y / 1.4f * 1.15f, 1});
    // One step above the rug, which would otherwise compete with it for the same drawing order.
    GameObject& mark = kit::FlatNode("Icon", &pad.transform(), {}, icon, DrawLayer::GroundDecal + 1);
    mark.transform().SetLocalScale({0.55f, 0.55f, 1});
    return pad;
}

// The purple tent and its shelf are built from the start, so one kind of potion can be made and
// shelved at once. The orange pair starts unbuilt.
void BuildShop(LevelBuild& b) {
    b.purpleTent = Tent(b, "TentPurple", layout::PURPLE_TENT, EssenceType::Purple, 0, "TentPurple",
                        layout::PURPLE_UPGRADE_PAD, true);
    b.orangeTent = Tent(b, "TentOrange", layout::ORANGE_TENT, EssenceType::Orange, 1, "TentOrange",
                        layout::ORANGE_UPGRADE_PAD, false);
    // Published apart from the logic, so a later section can switch the building on without
    // knowing the tent itself.
    b.orangeTentBuilt = b.orangeTent->readyState;
    b.rightShelf = Shelf(b, "ShelfRight", layout::RIGHT_SHELF, EssenceType::Purple, true);
    b.leftShelf = Shelf(b, "ShelfLeft", layout::LEFT_SHELF, EssenceType::Orange, false);
    b.leftShelfBuilt = b.leftShelf->readyState;
    b.cashier = Cashier(b);
}

}  // namespace content
