/*
 * Starts a game session for each economy test and builds the stations, buyers, trigger zones and
 * bars that the tests act on. Builders make the objects, wire the component fields that an editor
 * would fill, and hand back plain pointers to the parts a test wants to inspect. Buyers come from
 * a prefab registered in SetUp and need a navigation mesh, which the test builds first. After that
 * nothing moves until the test steps frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/SessionFixture.h"
#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "HookRecorder.h"
#include "NPCs/BuyerAI.h"
#include "Player/AreaFillBar.h"
#include "Player/PlayerInput.h"
#include "Player/PlayerMovement.h"
#include "Potions/Potion.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Utils/StaticEvents.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"

namespace economy_test {

using namespace engine;

// Row order is upgrade order. The names are fixed fillers, so a test states only the numbers it
// depends on.
inline std::shared_ptr<TentSettingsDatabase> TentTable(std::vector<PotionPriceUpgradeProgression> prices,
                                                       std::vector<PotionBrewingTimeUpgradeProgression> times) {
    auto s = std::make_shared<TentSettingsDatabase>();
    s->CauldronName = "Test Cauldron";
    s->PotionName = "Test Potion";
    s->PotionPriceUpgrades = std::move(prices);
    s->PotionBrewingTimeUpgrades = std::move(times);
    return s;
}

// The first row is the payment time of a cashier without upgrades. The pointer is shared, so one
// table can serve several cashiers in a test.
inline std::shared_ptr<CashierSettingsDatabase> CashierTable(
    std::vector<CashierPaymentProcessTimeUpgradeProgression> rows) {
    auto s = std::make_shared<CashierSettingsDatabase>();
    s->PaymentProcesssTimeUpgrades = std::move(rows);
    return s;
}

// A running session (GameManager on a fresh save) plus builders for the shop's stations, each made in
// one creation batch so that its creation step sees its editor data. Frames are one physics step long.
class EconomyFixture : public SessionFixture {
protected:
    static constexpr float kStep = 0.02f;

    // The events are reset before the session starts, so that listeners from earlier tests are
    // gone while any that the session adds stay.
    void SetUp() override {
        SessionFixture::SetUp();
        ResetStaticEvents();
        session = &StartSession();
        // The registry owns the prefab and the fixture keeps only its address, which is good until
        // the registry is cleared in TearDown.
        potionPrefab = &PrefabRegistry::Register(Prefab{"TestPotion", [](GameObject& root) {
                                                            root.AddComponent<Potion>();
                                                            root.transform().SetLocalPosition({0, 0.1f, 0});
                                                        }});
        // The builder holds this fixture and reads its fields, so the prefab must not outlive the
        // test.
        buyerPrefab = &PrefabRegistry::Register(Prefab{"TestBuyer", [this](GameObject& root) { BuildBuyer(root); }});
        // Drops what starting the session logged, so tests count only their own events.
        sdk->ClearEvents();
    }
    // Static events outlive a test, while the listeners added in test bodies refer to locals that
    // are gone by now, so they are removed here. Clearing the registry also drops the buyer
    // builder that points to this fixture.
    void TearDown() override {
        SessionFixture::TearDown();
        ResetStaticEvents();
        PrefabRegistry::Clear();
    }

    // Steps the whole scene, so a running countdown advances even when the frames are meant for
    // something else.
    void Frames(int n, float dt = kStep) { eng->StepFrames(n, dt); }
    // Whole frames of `dt` covering `seconds`.
    void Run(float seconds, float dt = kStep) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    static GameObject& Obj(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }

    // A static trigger zone with an InteractionTrigger2D.
    static InteractionTrigger2D& Zone(const std::string& name, Vector2 at, Vector2 size = {2, 2}) {
        GameObject& go = Obj(name);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return go.AddComponent<InteractionTrigger2D>();
    }

    // A body that touches zones; with `player` it carries PlayerMovement (standing still), the mark of
    // the player.
    static GameObject& Walker(const std::string& name, Vector2 at, bool player = true) {
        // With its half-unit box and the default 2 by 2 zone, a walker placed at a zone's centre
        // is fully inside it.
        GameObject& go = Obj(name);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& body = go.AddComponent<Rigidbody2D>();
        go.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
        if (player) {
            auto& input = go.AddComponent<PlayerInput>();
            auto& movement = go.AddComponent<PlayerMovement>();
            movement.input = input;
            movement.playerRigidbody = body;
            movement.playerTransform = go.transform();
        }
        return go;
    }
    // A jump, not a walk: nothing between the two places is touched. Step frames afterwards before
    // checking what the zones noticed.
    static void MoveTo(GameObject& go, Vector2 at) { go.transform().SetPosition({at.x, at.y, 0}); }

    // Pointers into the scene, not owned; they hold only as long as the objects do.
    struct TentParts {
        TentLogic* tent;
        GameObject* ready;
        Image* fill;
        Text* text;
        InteractionTrigger2D* upgradeArea;
        GameObject* activeCauldron;
        GameObject* inactiveCauldron;
    };
    TentParts MakeTent(EssenceType kind, int id, std::shared_ptr<const TentSettingsDatabase> settings, int spots = 3,
                       Vector2 at = {-20, 0}) {
        // Lives until the method returns, so the creation step waits for the last field below.
        // Anything wired after the return comes too late for it.
        CreationBatch batch;
        GameObject& go = Obj("Tent" + std::to_string(id));
        go.transform().SetPosition({at.x, at.y, 0});
        TentParts p{};
        p.ready = &Obj("Ready", &go.transform());
        p.fill = &Obj("Fill", &go.transform()).AddComponent<Image>();
        p.text = &Obj("Queue", &go.transform()).AddComponent<Text>();
        p.activeCauldron = &Obj("Active", &go.transform());
        p.inactiveCauldron = &Obj("Inactive", &go.transform());
        // A top-level object, not a child of the tent, so destroying the tent leaves the zone in
        // place.
        p.upgradeArea = &Zone("TentUpgrade" + std::to_string(id), {at.x, at.y - 3});
        TentLogic& t = go.AddComponent<TentLogic>();
        t.SetPotionEssenceType(kind);
        t.tentId = id;
        t.tentSettings = std::move(settings);
        // The spots stand one unit apart, one unit above the tent, and their number limits the
        // potions it has places for.
        for (int i = 0; i < spots; ++i) {
            GameObject& spot = Obj("Spot" + std::to_string(i), &go.transform());
            spot.transform().SetLocalPosition({static_cast<float>(i), 1, 0});
            t.potionSpots.emplace_back(spot.transform());
        }
        t.potionPrefab = potionPrefab;
        t.readyState = *p.ready;
        t.potionProductionFill = *p.fill;
        t.potionsToProduceText = *p.text;
        t.upgradeArea = *p.upgradeArea;
        t.activeCauldron = *p.activeCauldron;
        t.inactiveCauldron = *p.inactiveCauldron;
        p.tent = &t;
        return p;
    }

    struct ShelfParts {
        ShelfLogic* shelf;
        GameObject* ready;
    };
    // Works like MakeTent, but a shelf takes no settings table and has no upgrade zone. Spots lie
    // in a row starting at the shelf's own position.
    ShelfParts MakeShelf(EssenceType kind, int spots = 3, Vector2 at = {20, 0}, const std::string& name = "Shelf") {
        CreationBatch batch;
        GameObject& go = Obj(name);
        go.transform().SetPosition({at.x, at.y, 0});
        ShelfParts p{};
        p.ready = &Obj("Ready", &go.transform());
        ShelfLogic& s = go.AddComponent<ShelfLogic>();
        s.SetPotionEssenceType(kind);
        for (int i = 0; i < spots; ++i) {
            GameObject& spot = Obj("Spot" + std::to_string(i), &go.transform());
            spot.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
            s.potionSpots.emplace_back(spot.transform());
        }
        s.potionPrefab = potionPrefab;
        s.readyState = *p.ready;
        p.shelf = &s;
        return p;
    }

    struct CashierParts {
        CashierLogic* cashier;
        InteractionTrigger2D* counter;
        InteractionTrigger2D* upgradeArea;
        GameObject* marker;
        Image* icon;
        Image* fill;
    };
    // The counter zone is made in either case and only its wiring depends on withCounter, so a
    // test can put the player in the same place and see the difference the wiring makes.
    CashierParts MakeCashier(std::shared_ptr<const CashierSettingsDatabase> settings, bool withCounter = true,
                             Vector2 at = {0, -20}) {
        CreationBatch batch;
        GameObject& go = Obj("Cashier");
        go.transform().SetPosition({at.x, at.y, 0});
        CashierParts p{};
        p.counter = &Zone("Counter", at);
        // The zones cover x -1 to 1 and 4 to 6 around the cashier, too far apart for one walker to
        // touch both.
        p.upgradeArea = &Zone("CashierUpgrade", {at.x + 5, at.y});
        p.marker = &Obj("Marker", &go.transform());
        // Icon and fill are children of the marker, so switching the marker off hides them too.
        p.icon = &Obj("Icon", &p.marker->transform()).AddComponent<Image>();
        p.fill = &Obj("MarkerFill", &p.marker->transform()).AddComponent<Image>();
        CashierLogic& c = go.AddComponent<CashierLogic>();
        c.cashierSettings = std::move(settings);
        if (withCounter) c.cashierTrigger = *p.counter;
        c.upgradeArea = *p.upgradeArea;
        c.potionMarkerObj = *p.marker;
        c.potionIcon = *p.icon;
        c.potionMarkerFill = *p.fill;
        // Tests look up these same names to check the icon, so both places must change together.
        c.purplePotionSprite = SpriteRegistry::Get("potion_purple");
        c.orangePotionSprite = SpriteRegistry::Get("potion_orange");
        p.cashier = &c;
        return p;
    }

    // A failed build ends only this helper; the calling test records the failure and runs on
    // without a mesh.
    static void BuildNav(Vector2 center, Vector2 size) {
        NavMeshSource source;
        source.AddWalkableRectangle(center, size);
        ASSERT_TRUE(NavigationWorld::Get().Build(source, {0.15f, 0.05f}));
    }

    // The buyer template: its walking ranges are the fixture's at the moment of the copy (0 keeps a
    // buyer where it stands, which the state tests want).
    void BuildBuyer(GameObject& root) {
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.SetRadius(0.15f);
        GameObject& pivot = Obj("Pivot", &root.transform());
        pivot.transform().SetLocalScale({0.1f, 0.1f, 1});
        GameObject& head = Obj("Head", &pivot.transform());
        // Both potion pictures hang under this object, so neither is visible until it is switched
        // on.
        head.SetActive(false);
        auto& buyer = root.AddComponent<BuyerAI>();
        buyer.navMeshAgent = agent;
        buyer.characterScalePivot = pivot.transform();
        buyer.potionInHead = head;
        buyer.purplePotion = Obj("Purple", &head.transform());
        buyer.orangePotion = Obj("Orange", &head.transform());
        buyer.speedClamp = buyerSpeed;
        buyer.accelerationClamp = buyerAcceleration;
    }

    static Transform& Point(Vector2 at) {
        GameObject& go = Obj("Point");
        go.transform().SetPosition({at.x, at.y, 0});
        return go.transform();
    }

    // A buyer made and wired as the spawner does it, before its first frame.
    BuyerAI& SpawnBuyer(Vector2 at, ShelfLogic* shelf, CashierLogic* cashier, std::vector<Vector2> route) {
        // The builder runs on this call, and the route, shelf and cashier are set straight after
        // it, before any frame lets the buyer act on them.
        BuyerAI* buyer = Instantiate<BuyerAI>(*buyerPrefab, Vector3{at.x, at.y, 0});
        std::vector<Ref<Transform>> points;
        for (Vector2 p : route) points.emplace_back(Point(p));
        buyer->SetPatrolPoints(points);
        buyer->SetAssignedShelf(shelf);
        buyer->SetAssignedCashier(cashier);
        return *buyer;
    }

    // A standing buyer that has taken a potion of `kind` at `at` and now heads (without moving) for a
    // cashier point out of its reach. Needs a mesh around `at`.
    BuyerAI& HoldingBuyer(EssenceType kind, CashierLogic* cashier, Vector2 at) {
        // A shelf of its own for each buyer, so two buyers never compete for one potion. It stands
        // 50 units away, clear of the buyers, who go by their route points and not by the shelf's
        // position.
        ShelfLogic* shelf = MakeShelf(kind, 1, {at.x, at.y + 50}, "BuyerShelf").shelf;
        // The potion has to be there before the buyer's first frame, or two frames would not be
        // enough to take it.
        shelf->TryInitiateOnePotionProduction();
        // The first point is where the buyer stands, so it has arrived at once. The others are 3
        // units off, and at speed 0 it never reaches them, so it does not ask for a payment on its
        // own.
        BuyerAI& buyer = SpawnBuyer(at, shelf, cashier, {at, {at.x, at.y + 3}, {at.x, at.y - 3}});
        // These frames also advance any payment under way, by 0.04 s in all, so make the buyers
        // before requesting one.
        Frames(2);
        EXPECT_TRUE(buyer.HeldPotion().has_value());
        EXPECT_EQ(buyer.State(), BuyerState::BuyingPotion);
        return buyer;
    }

    struct BarParts {
        AreaFillBar* bar;
        Image* image;
        GameObject* lock;
        GameObject* money;
    };
    // A fill bar on its own trigger zone, with its lock and money objects beside it.
    static BarParts MakeBar(Vector2 at, const std::string& name = "Bar") {
        // Holds back the bar's creation step until its image, trigger, lock and money are set.
        CreationBatch batch;
        BarParts p{};
        InteractionTrigger2D& zone = Zone(name, at);
        p.image = &Obj("FillImage", &zone.transform()).AddComponent<Image>();
        p.lock = &Obj(name + "Lock");
        p.money = &Obj(name + "Money");
        // Sits on the zone's own object, so destroying that object removes bar and trigger
        // together, while lock and money stay.
        AreaFillBar& bar = zone.gameObject().AddComponent<AreaFillBar>();
        bar.fillImage = *p.image;
        bar.trigger2D = zone;
        bar.lockObj = *p.lock;
        bar.moneyObj = *p.money;
        p.bar = &bar;
        return p;
    }

    // Potions standing under a spot (pending destroys excluded by waiting a frame first).
    static int PotionsUnder(const Transform& spot) {
        return static_cast<int>(spot.gameObject().GetComponentsInChildren<Potion>(true).size());
    }

    // Null until SetUp has run; none of the three is owned here.
    GameManager* session = nullptr;
    const Prefab* potionPrefab = nullptr;
    const Prefab* buyerPrefab = nullptr;
    // Set these before spawning: a buyer that already exists keeps the values it was built with.
    Vector2 buyerSpeed{0, 0};
    Vector2 buyerAcceleration{0, 0};
};

}  // namespace economy_test
