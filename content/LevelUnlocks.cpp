#include <cmath>
#include <map>
#include <string>

#include "Constructions/BlockerUnlockArea.h"
#include "Constructions/ConstructionUnlockArea.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Player/AreaFillBar.h"
#include "Player/PlayerMovement.h"
#include "engine/physics/Rigidbody2D.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Visuals.h"
#include "YSort.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace palette = kit::palette;

constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr Vector2 INFO_SIZE{2.4f, 1.0f};

// The ids the layout gives its areas; Level.json gives their prices and what each waits for.
constexpr int ORANGE_TENT = 0, EMBER_GATE = 1, ORANGE_SHELF = 2, NORTH_GATE = 3, GARDEN = 4;

struct Pad {
    GameObject* root;
    AreaFillBar* bar;
    engine::Text* price;
    engine::ParticleSystem* confetti;
    engine::AudioSource* sound;
};

// A fill bar pad: a marked square on the floor with a ring around the player's feet that fills while
// the player stands in it, and below it (never over the player) the area's name and price, a coin heap while it can be
// bought (a lock while it waits for another area), the price greyed while the money is short. `info` places the name
// and price from the pad's centre, where the player sees them whole while standing on the pad.
Pad FillPad(LevelBuild& b, const AreaPrice& row, Vector2 at, Vector2 info) {
    GameObject& root = kit::Node("Area" + std::to_string(row.AreaId) + " " + row.Name, b.areas.get());
    root.transform().SetPosition({at.x, at.y, 0});
    GameObject& barObj = kit::Node("Bar", &root.transform());
    kit::Box(barObj, {1.3f, 1.3f}, true, Layer::Default);
    auto& trigger = barObj.AddComponent<InteractionTrigger2D>();
    GameObject& mark = kit::FlatNode("Mark", &barObj.transform(), {}, "area_square", DrawLayer::GroundDecal);
    mark.transform().SetLocalScale({1.35f, 1.35f, 1});
    mark.GetComponent<engine::SpriteRenderer>()->SetColor({1, 0.86f, 0.4f, 0.8f});

    // Squashed, so it reads as a ring lying on the floor around the feet.
    GameObject& ringObj = kit::Node("Ring", &barObj.transform(), {0, 0.05f});
    kit::WorldCanvas(ringObj, {1.6f, 1.6f}, 2);
    ringObj.transform().SetLocalScale({1 / kit::WORLD_CANVAS_UNITS, 0.62f / kit::WORLD_CANVAS_UNITS, 1});
    Transform& r = ringObj.transform();
    kit::AddImage(kit::UiNode("Back", r, CENTER, {0, 0}, {150, 150}).gameObject(), "fill_ring", palette::Shade);
    auto& fill =
        kit::AddImage(kit::UiNode("Fill", r, CENTER, {0, 0}, {150, 150}).gameObject(), "fill_ring", palette::Gold);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.fillOrigin = engine::FillOrigin::Top;

    GameObject& infoObj = kit::Node("Info", &barObj.transform(), info);
    kit::WorldCanvas(infoObj, {INFO_SIZE.x, INFO_SIZE.y}, 3);
    infoObj.AddComponent<SeeThroughUnderCharacters>();
    Transform& c = infoObj.transform();
    kit::AddText(kit::UiNode("Name", c, CENTER, {0, 26}, {240, 40}).gameObject(), row.Name, 28, palette::Cream);
    auto& money = kit::UiNode("Money", c, CENTER, {-42, -18}, {56, 46});
    kit::AddImage(money.gameObject(), "coin_stack");
    auto& lock = kit::UiNode("Lock", c, CENTER, {-42, -18}, {42, 42});
    kit::AddImage(lock.gameObject(), "icon_lock");
    lock.gameObject().SetActive(false);
    auto& price = kit::AddText(kit::UiNode("Price", c, CENTER, {0, 0.5f}, {-10, -18}, {120, 44}).gameObject(), "", 38,
                               palette::Gold, engine::TextAnchor::MiddleLeft);
    auto& tint = infoObj.AddComponent<AffordabilityTint>();
    tint.label = price;
    tint.price = row.Price;

    auto& bar = barObj.AddComponent<AreaFillBar>();
    bar.fillImage = fill;
    bar.trigger2D = trigger;
    bar.lockObj = lock.gameObject();
    bar.moneyObj = money.gameObject();

    // A burst of sparks and a chime when the area is bought.
    GameObject& burst = kit::Node("Confetti", &root.transform(), {0, 0.3f});
    auto& ps = burst.AddComponent<engine::ParticleSystem>();
    ps.sprite = kit::SpriteNamed("essence_spark");
    ps.main.playOnAwake = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetimeMin = 0.5f;
    ps.main.startLifetimeMax = 0.9f;
    ps.main.startSpeedMin = 2.0f;
    ps.main.startSpeedMax = 4.0f;
    ps.main.startSizeMin = 0.12f;
    ps.main.startSizeMax = 0.24f;
    ps.main.startColor = palette::Gold;
    ps.main.endColor = {1, 1, 1, 0};
    ps.main.gravity = 3;
    ps.main.drag = 1.5f;
    ps.emission.bursts = {{0, 28}};
    ps.sortingOrder = DrawLayer::Overhead - 50;
    auto& sound = AddSound(root, "unlock", 0.9f);
    return {&root, &bar, &price, &ps, &sound};
}

// A pad that sells its area: the price, the fill bar, and confetti with a sound once bought.
template <class Area>
Area& PadArea(LevelBuild& b, const AreaPrice& row, Vector2 at, Vector2 info) {
    Pad pad = FillPad(b, row, at, info);
    auto& area = pad.root->AddComponent<Area>();
    area.areaId = row.AreaId;
    area.areaFillBar = *pad.bar;
    area.moneyRequirement = row.Price;
    area.requirementAmountText = *pad.price;
    area.AreaUnlockFeedbacks.Add(
        [ps = engine::Ref<engine::ParticleSystem>(pad.confetti), sound = engine::Ref<engine::AudioSource>(pad.sound)] {
            if (ps) ps->Play();
            if (sound) sound->Play();
        });
    return area;
}

ConstructionUnlockArea& Construction(LevelBuild& b, const AreaPrice& row, Vector2 at, Vector2 info,
                                     GameObject& unlocked) {
    auto& area = PadArea<ConstructionUnlockArea>(b, row, at, info);
    area.unlockedAreaObj = unlocked;
    return area;
}

BlockerUnlockArea& Blocker(LevelBuild& b, const AreaPrice& row, Vector2 at, Vector2 info, GameObject& blocker) {
    auto& area = PadArea<BlockerUnlockArea>(b, row, at, info);
    area.blocker = blocker;
    return area;
}

// A closed wooden gate in a wall's opening, solid until its area is bought.
GameObject& Gate(LevelBuild& b, const std::string& name, Vector2 at, float halfWidth, bool vertical) {
    GameObject& gate = kit::Node(name, b.world.get(), at);
    const Vector2 size =
        vertical ? Vector2{layout::WALL_THICKNESS, 2 * halfWidth} : Vector2{2 * halfWidth, layout::WALL_THICKNESS};
    kit::Box(gate, size, false, Layer::Default);
    b.navigation.AddObstacleRectangle(at, size);
    GameObject& art = kit::StandingNode("Art", &gate.transform(), {}, "gate_wood");
    art.transform().SetLocalScale({halfWidth, 1, 1});
    if (vertical) art.transform().SetLocalEulerAngles({0, 0, 90});
    return gate;
}

// The open north gateway: lamps on both posts. The closed gate shows while the gateway is not built.
GameObject& Gateway(LevelBuild& b, GameObject& closedGate) {
    const Vector2 at = layout::NORTH_GATE;
    const float half = layout::NORTH_GATE_HALF_WIDTH;
    GameObject& gateway = kit::Node("NorthGateway", b.world.get(), at);
    for (float side : {-1.0f, 1.0f})
        kit::StandingNode("Lamp", &gateway.transform(), {side * (half + 0.3f), -0.2f}, "lamp_post");
    gateway.SetActive(false);
    GameObject& holder = kit::Node("NorthGateToggle", b.world.get(), at);
    auto& toggle = holder.AddComponent<ShownWhileInactive>();
    toggle.target = closedGate;
    toggle.watched = gateway;
    return gateway;
}

// Area 4's reward: lamps, flower beds and benches along the shop's walls.
GameObject& Garden(LevelBuild& b) {
    GameObject& garden = kit::Node("Garden", b.shop.get());
    Transform& g = garden.transform();
    for (Vector2 at : {Vector2{-4.4f, 5.85f}, Vector2{-2.6f, 5.85f}, Vector2{2.6f, 5.85f}, Vector2{4.4f, 5.85f},
                       Vector2{-5.9f, -2.6f}, Vector2{5.9f, -3.4f}, Vector2{-2.8f, -5.0f}, Vector2{2.8f, -5.0f}})
        kit::FlatNode("Flowers", &g, at, "flowers", DrawLayer::GroundDecal + 2, 1.1f);
    for (Vector2 at : {Vector2{-6.0f, 4.6f}, Vector2{6.0f, 4.6f}, Vector2{-6.0f, -0.6f}, Vector2{-2.0f, -5.0f},
                       Vector2{2.0f, -5.0f}})
        kit::StandingNode("Lamp", &g, at, "lamp_post");
    for (Vector2 at : {Vector2{-5.55f, -1.9f}, Vector2{-3.6f, -4.9f}}) kit::StandingNode("Bench", &g, at, "bench");
    for (Vector2 at : {Vector2{-5.4f, -3.3f}, Vector2{3.8f, -4.95f}})
        kit::StandingNode("Mushroom", &g, at, "mushroom", 1.2f);
    kit::FlatNode("Rug", &g, {0, 0.8f}, "rug", DrawLayer::GroundDecal - 5, 1.6f);
    garden.SetActive(false);
    return garden;
}

}  // namespace

void BuildUnlockAreas(LevelBuild& b) {
    const LevelSettings& level = *b.settings;
    // Only construction areas announce their unlock, so only they can be waited for.
    const std::map<int, bool> isConstruction{
        {ORANGE_TENT, true}, {EMBER_GATE, false}, {ORANGE_SHELF, true}, {NORTH_GATE, true}, {GARDEN, true}};
    for (std::size_t i = 0; i < level.Areas.size(); ++i) {
        const int dependency = level.Areas[i].DependsOn;
        if (dependency < 0) continue;
        auto it = isConstruction.find(dependency);
        if (it == isConstruction.end() || !it->second)
            throw engine::AssetError(
                std::string(LEVEL_SETTINGS) + ".json", "Areas[" + std::to_string(i) + "].DependsOn",
                "names the area " + std::to_string(dependency) + ", which is not a building the level can wait for");
    }

    std::map<int, ConstructionUnlockArea*> buildings;
    buildings[ORANGE_TENT] = &Construction(b, level.Area(ORANGE_TENT), layout::ORANGE_TENT_PAD,
                                           layout::ORANGE_TENT_PAD_INFO, *b.orangeTentBuilt);
    // Its pad lies on the tent's plot: the tent, once up, steps the player out before its door rather than
    // leave him inside its walls (or pushed out behind it).
    buildings[ORANGE_TENT]->OnUnlock.Add([] {
        auto* player = engine::FindObjectOfType<PlayerMovement>();
        if (!player || !player->playerRigidbody) return;
        const engine::Vector3 p = player->transform().position();
        const Vector2 body = layout::ORANGE_TENT + layout::TENT_BODY_OFFSET;
        const Vector2 half = layout::TENT_BODY_SIZE * 0.5f + Vector2{0.3f, 0.5f};
        if (std::fabs(p.x - body.x) <= half.x && std::fabs(p.y - body.y) <= half.y)
            player->playerRigidbody->SetPosition(layout::ORANGE_TENT + layout::TENT_DOOR_OFFSET);
    });
    buildings[ORANGE_SHELF] = &Construction(b, level.Area(ORANGE_SHELF), layout::ORANGE_SHELF_PAD,
                                            layout::ORANGE_SHELF_PAD_INFO, *b.leftShelfBuilt);
    buildings[GARDEN] =
        &Construction(b, level.Area(GARDEN), layout::GARDEN_PAD, layout::GARDEN_PAD_INFO, Garden(b));
    // The garden waits for the north gate, and only a building announces its unlock: the north gate is
    // built as an open gateway, and the closed gate stands while the gateway does not.
    buildings[NORTH_GATE] =
        &Construction(b, level.Area(NORTH_GATE), layout::NORTH_GATE_PAD, layout::NORTH_GATE_PAD_INFO,
                      Gateway(b, Gate(b, "NorthGate", layout::NORTH_GATE, layout::NORTH_GATE_HALF_WIDTH, false)));
    auto& ember = Blocker(b, level.Area(EMBER_GATE), layout::EMBER_GATE_PAD, layout::EMBER_GATE_PAD_INFO,
                          Gate(b, "EmberGate", layout::EMBER_GATE, layout::EMBER_GATE_HALF_WIDTH, true));

    auto dependencyOf = [&](int id) -> ConstructionUnlockArea* {
        const int on = level.Area(id).DependsOn;
        return on < 0 ? nullptr : buildings.at(on);
    };
    for (auto& [id, area] : buildings) area->dependentUnlockArea = dependencyOf(id);
    ember.dependentUnlockArea = dependencyOf(EMBER_GATE);
}

}  // namespace content
