/*
 * Builds the session, the player and the stations that the player tests share. SetUp starts the
 * session and registers two materials; the Make functions then wire objects through Build and
 * return rigs of raw pointers into the scene. Item counts live in the save data behind
 * GameManager, so SetCounts and Record work on the same record that the inventory changes. A test
 * sets the counts before it makes the player, then moves time on with Frames or Seconds. The rigs
 * own nothing, and their pointers end with the objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/SessionFixture.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Player/PlayerInput.h"
#include "Player/PlayerInventoryManager.h"
#include "Player/PlayerMovement.h"
#include "Potions/Potion.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Utils/StaticEvents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/uiparticles/UIParticleSystem.h"
#include "packages/UIParticleImage/UIParticleImageManager.h"

namespace player_test {

using namespace engine;
using Quorvane::UIParticleImage::UIParticleImageManager;

// Makes an object whose components `setup` fills before the creation hooks run.
template <class F>
GameObject& Build(const std::string& name, F setup, Transform* parent = nullptr) {
    GameObject* made = nullptr;
    {
        // The batch ends with this inner block, so the hooks have run by the time the caller gets
        // the object. Tests rely on that when they read the counter straight after MakePlayer,
        // with no frame in between.
        CreationBatch batch;
        made = &GameObject::Create(name, parent);
        setup(*made);
    }
    return *made;
}

// The tests fill this by position, so the order of the fields matters: both essences, then both
// potions, purple before orange. {0, 2, 12, 10} means 2 orange essence, 12 purple and 10 orange
// potions, 24 items in sum.
struct Counts {
    int purpleEssence = 0, orangeEssence = 0, purplePotions = 0, orangePotions = 0;
    bool operator==(const Counts&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "{pe " << c.purpleEssence << ", oe " << c.orangeEssence << ", pp " << c.purplePotions << ", op "
              << c.orangePotions << "}";
}

// The player as the level lays it out: a body with PlayerMovement and PlayerInput on the root, and the
// inventory on a child that carries the delivery trigger.
struct PlayerRig {
    GameObject* root = nullptr;
    Rigidbody2D* body = nullptr;
    PlayerInput* input = nullptr;
    PlayerMovement* movement = nullptr;
    GameObject* delivery = nullptr;
    CircleCollider2D* deliverTrigger = nullptr;
    PlayerInventoryManager* inventory = nullptr;
    Text* counter = nullptr;
    UIParticleImageManager* essenceParticles = nullptr;
    UIParticleImageManager* potionParticles = nullptr;
    Transform* gatherPivot = nullptr;
    int feedbacks = 0;
};

// A tent or shelf: the station's collider on the object that carries its logic.
struct TentRig {
    TentLogic* tent = nullptr;
    // Stands apart from the tent instead of under it; switching it off makes the tent refuse
    // deliveries.
    GameObject* readyState = nullptr;
    Transform* pivot = nullptr;
};
struct ShelfRig {
    ShelfLogic* shelf = nullptr;
    GameObject* readyState = nullptr;
};

// A running session (GameManager with its save in a temporary folder) and builders of the player, tents
// and shelves, all in simulated time with one physics step per frame.
class PlayerSessionTest : public SessionFixture {
protected:
    void SetUp() override {
        // Static state outlives a test object, so it is cleared before the session starts, and
        // again in TearDown once the base class has finished.
        ResetStaticEvents();
        SessionFixture::SetUp();
        session = &StartSession();
        purpleMaterial = Materials::Register("TestPurplePotion", MaterialMode::Tinted, Color{0.6f, 0.2f, 0.8f, 1});
        orangeMaterial = Materials::Register("TestOrangePotion", MaterialMode::Tinted, Color{1, 0.6f, 0.1f, 1});
        potionPrefab = Prefab{"Potion", [](GameObject& root) { root.AddComponent<Potion>(); }};
    }
    void TearDown() override {
        SessionFixture::TearDown();
        ResetStaticEvents();
    }

    // Writes the record without the capacity check that AddEssence makes, so a test can start with
    // 30 items against a limit of 24. It does not touch the counter itself: call it before
    // MakePlayer, whose inventory writes the text as it is created.
    void SetCounts(const Counts& c) {
        IPlayerInventoryData& d = GameManager::SaveData().PlayerInventoryData();
        d.SetCurrentPurpleEssence(c.purpleEssence);
        d.SetCurrentOrangeEssence(c.orangeEssence);
        d.SetCurrentPurplePotions(c.purplePotions);
        d.SetCurrentOrangePotions(c.orangePotions);
    }
    static Counts CountsOf(const IPlayerInventoryData& d) {
        return {d.CurrentPurpleEssence(), d.CurrentOrangeEssence(), d.CurrentPurplePotions(), d.CurrentOrangePotions()};
    }
    Counts Record() const { return CountsOf(GameManager::SaveData().PlayerInventoryData()); }

    static UIParticleImageManager& MakeParticles(const std::string& name) {
        UIParticleImageManager* made = nullptr;
        Build(name, [&](GameObject& go) {
            auto& emitter = go.AddComponent<UIParticleSystem>();
            emitter.SetBursts({UIParticleBurst{0, 3}});
            made = &go.AddComponent<UIParticleImageManager>();
        });
        return *made;
    }

    // The counter, both particle managers and the gather pivot are made first and without a
    // parent. They exist when the player's hooks run, and they stay behind when a test destroys
    // p.root. With deliveryOnRoot the trigger and the inventory share the object of
    // PlayerMovement.
    PlayerRig MakePlayer(Vector2 position, bool deliveryOnRoot = false, int inventoryLimit = 24) {
        PlayerRig p;
        p.counter = &GameObject::Create("Counter").AddComponent<Text>();
        p.essenceParticles = &MakeParticles("EssenceParticles");
        p.essenceParticles->transform().SetPosition({-50, 80, 0});
        p.potionParticles = &MakeParticles("PotionParticles");
        p.gatherPivot = &GameObject::Create("GatherPivot").transform();
        Build("Player", [&](GameObject& go) {
            go.transform().SetPosition({position.x, position.y, 0});
            p.root = &go;
            p.body = &go.AddComponent<Rigidbody2D>();
            p.body->SetFreezeRotation(true);
            go.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
            p.input = &go.AddComponent<PlayerInput>();
            p.movement = &go.AddComponent<PlayerMovement>();
            p.movement->input = p.input;
            p.movement->playerTransform = go.transform();
            p.movement->playerRigidbody = p.body;
            p.movement->footSteps = {&go.AddComponent<AudioSource>()};
            p.delivery = deliveryOnRoot ? &go : &GameObject::Create("DeliveryTrigger", &go.transform());
            p.deliverTrigger = &p.delivery->AddComponent<CircleCollider2D>();
            // A radius of 0.4 covers the whole 0.5 box of the body, whose corners lie about 0.35
            // from its centre, so the trigger reaches a station before the body does.
            p.deliverTrigger->SetRadius(0.4f);
            p.deliverTrigger->SetIsTrigger(true);
            p.inventory = &p.delivery->AddComponent<PlayerInventoryManager>();
            p.inventory->inventoryLimit = inventoryLimit;
            p.inventory->inventoryCounterText = p.counter;
            p.inventory->deliverTrigger = p.deliverTrigger;
            p.inventory->essenceParticles = p.essenceParticles;
            p.inventory->potionParticles = p.potionParticles;
            p.inventory->purplePotionMaterial = purpleMaterial;
            p.inventory->orangePotionMaterial = orangeMaterial;
            p.inventory->potionGatherPivot = *p.gatherPivot;
        });
        return p;
    }
    // The feedback count lives in the rig; hook it after the rig has its final address.
    static void CountFeedbacks(PlayerRig& p) {
        // The handler keeps a reference to `p`, so the rig must outlive the inventory's last
        // feedback. A second call on the same rig would count each feedback twice.
        p.inventory->InventoryCollectFeedbacks.Add([&p] { ++p.feedbacks; });
    }

    std::shared_ptr<TentSettingsDatabase> TentSettings(float brewingTime) {
        auto s = std::make_shared<TentSettingsDatabase>();
        s->PotionPriceUpgrades = {{10, 0}};
        s->PotionBrewingTimeUpgrades = {{brewingTime, 0}};
        return s;
    }

    // The default of 100 s outlasts the delivery tests, so their spots fill up and no potion is
    // finished. Tests about gathering pass 0.05 and wait for the potions. A test that makes
    // several tents gives each its own tentId.
    TentRig MakeTent(Vector2 position, EssenceType kind, int spots = 6, float brewingTime = 100, int tentId = 1) {
        TentRig r;
        r.readyState = &GameObject::Create("TentReady");
        auto& fill = GameObject::Create("TentFill").AddComponent<Image>();
        auto& text = GameObject::Create("TentText").AddComponent<Text>();
        auto& area = GameObject::Create("TentUpgradeArea").AddComponent<InteractionTrigger2D>();
        auto& active = GameObject::Create("ActiveCauldron");
        auto& inactive = GameObject::Create("InactiveCauldron");
        Build("Tent", [&](GameObject& go) {
            go.transform().SetPosition({position.x, position.y, 0});
            auto& box = go.AddComponent<BoxCollider2D>();
            box.SetSize({1, 1});
            box.SetIsTrigger(true);
            r.pivot = &GameObject::Create("CauldronPivot", &go.transform()).transform();
            r.tent = &go.AddComponent<TentLogic>();
            r.tent->tentId = tentId;
            r.tent->SetPotionEssenceType(kind);
            r.tent->SetCauldronWorldUIPivot(*r.pivot);
            r.tent->tentSettings = TentSettings(brewingTime);
            for (int i = 0; i < spots; ++i) {
                auto& spot = GameObject::Create("Spot" + std::to_string(i), &go.transform());
                // Spots are 0.1 apart, so spot 1 lies at (0.1, 0.3) in the tent's space and a
                // position tells which spot a potion left.
                spot.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.3f, 0});
                r.tent->potionSpots.push_back(spot.transform());
            }
            // The tent gets the address of a fixture member, which lives until after TearDown.
            r.tent->potionPrefab = &potionPrefab;
            r.tent->readyState = *r.readyState;
            r.tent->potionProductionFill = fill;
            r.tent->potionsToProduceText = text;
            r.tent->upgradeArea = area;
            r.tent->activeCauldron = active;
            r.tent->inactiveCauldron = inactive;
        });
        return r;
    }

    ShelfRig MakeShelf(Vector2 position, EssenceType kind, int spots = 4) {
        ShelfRig r;
        r.readyState = &GameObject::Create("ShelfReady");
        Build("Shelf", [&](GameObject& go) {
            go.transform().SetPosition({position.x, position.y, 0});
            auto& box = go.AddComponent<BoxCollider2D>();
            box.SetSize({1, 1});
            box.SetIsTrigger(true);
            r.shelf = &go.AddComponent<ShelfLogic>();
            r.shelf->SetPotionEssenceType(kind);
            for (int i = 0; i < spots; ++i)
                r.shelf->potionSpots.push_back(
                    GameObject::Create("ShelfSpot" + std::to_string(i), &go.transform()).transform());
            r.shelf->potionPrefab = &potionPrefab;
            r.shelf->readyState = *r.readyState;
        });
        return r;
    }

    void Frames(int n) { eng->StepFrames(n, Time::fixedDeltaTime()); }
    // Adding a half rounds to the nearest frame. With a step of 0.02, one second should give 50
    // frames, but a quotient of 49.9999 would be cut to 49.
    void Seconds(float s) { Frames(static_cast<int>(s / Time::fixedDeltaTime() + 0.5f)); }

    GameManager* session = nullptr;
    const Material* purpleMaterial = nullptr;
    const Material* orangeMaterial = nullptr;
    Prefab potionPrefab;
};

}  // namespace player_test
