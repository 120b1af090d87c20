#pragma once
// A player that plays the real level through the pointer alone: it presses the screen and drags, which is
// the floating joystick's way in, and taps the HUD's buttons where their rectangles are on screen. It reads
// the scene only to decide where to go and what to press, as a person reads the screen.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Constructions/BlockerUnlockArea.h"
#include "Constructions/CashierLogic.h"
#include "Constructions/ConstructionUnlockArea.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemySpawner.h"
#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Helpers/HelperManager.h"
#include "Joystick/JoystickManager.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "NPCs/IBuyerSpawningData.h"
#include "Player/AreaFillBar.h"
#include "Player/IPlayerInventoryData.h"
#include "Player/PlayerMovement.h"
#include "UI/CashierUpgradeUI.h"
#include "UI/HowToPlayScreen.h"
#include "UI/TentUpgradeUI.h"
#include "Visuals.h"
#include "Wands/EnemyArea.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace playthrough {

using engine::Vector2;
using engine::Vector3;

// Simulated seconds since the level became active; negative while not reached.
struct Milestones {
    double firstEssence = -1, firstSale = -1, firstUnlock = -1, firstUpgrade = -1;
};

// What the save holds that a new session must read back unchanged.
struct SaveSnapshot {
    int money = 0, totalEarned = 0, sales = 0, helperIndex = 0;
    bool seenHowToPlay = false;
    std::vector<std::pair<int, bool>> areas;
    std::vector<std::pair<int, std::pair<int, int>>> tents;  // id -> (price level, brewing level)
    int cashierLevel = 0, buyerCapLevel = 0, purplePrice = 0, orangePrice = 0;
    int purpleEssence = 0, orangeEssence = 0, purplePotions = 0, orangePotions = 0;

    static SaveSnapshot Take() {
        const IGameSaveData& s = GameManager::SaveData();
        SaveSnapshot r;
        r.money = s.PlayerMoney();
        r.totalEarned = s.TotalMoneyEarned();
        r.sales = s.PlayerTotalJuiceSellAnalytics();
        r.helperIndex = s.HelperIndex();
        r.seenHowToPlay = s.HasSeenHowToPlayScreen();
        for (const auto& e : s.AllAreasData().AreasData()) r.areas.push_back({e.key, e.value->HasUnlockedArea()});
        for (const auto& e : s.AllTentsData().TentsData())
            r.tents.push_back({e.key, {e.value->PotionPriceUpgradeLevel(), e.value->BrewingTimeUpgradeLevel()}});
        r.cashierLevel = s.CashierData().PaymentProcessTimeUpgradeLevel();
        r.buyerCapLevel = s.BuyerSpawningData().SpawningCapUpgradeLevel();
        r.purplePrice = s.GlobalPotionPriceData().PurplePotionPrice();
        r.orangePrice = s.GlobalPotionPriceData().OrangePotionPrice();
        const IPlayerInventoryData& inv = s.PlayerInventoryData();
        r.purpleEssence = inv.CurrentPurpleEssence();
        r.orangeEssence = inv.CurrentOrangeEssence();
        r.purplePotions = inv.CurrentPurplePotions();
        r.orangePotions = inv.CurrentOrangePotions();
        return r;
    }
    bool operator==(const SaveSnapshot&) const = default;

    std::string Describe() const {
        std::string out = "money " + std::to_string(money) + ", earned " + std::to_string(totalEarned) + ", sales " +
                          std::to_string(sales) + ", helper " + std::to_string(helperIndex) + ", seen " +
                          std::to_string(seenHowToPlay) + ", areas";
        for (auto [id, on] : areas) out += " " + std::to_string(id) + (on ? "+" : "-");
        out += ", tents";
        for (auto [id, lv] : tents)
            out += " " + std::to_string(id) + ":" + std::to_string(lv.first) + "/" + std::to_string(lv.second);
        out += ", cashier " + std::to_string(cashierLevel) + ", cap " + std::to_string(buyerCapLevel) + ", prices " +
               std::to_string(purplePrice) + "/" + std::to_string(orangePrice) + ", carried " +
               std::to_string(purpleEssence) + "/" + std::to_string(orangeEssence) + "/" +
               std::to_string(purplePotions) + "/" + std::to_string(orangePotions);
        return out;
    }
};

class Bot {
public:
    static constexpr int POINTER = 0;             // one finger
    static constexpr float FULL_DRAG = 70;        // screen pixels: past the joystick's handle limit at any scale
    static constexpr float ARRIVED = 0.12f;       // world units
    static constexpr int FIRST_TRIP_ESSENCE = 4;  // a quick first sale, as the tutorial leads
    static constexpr int TRIP_ESSENCE = 8;
    static constexpr int CAPACITY = 24;
    static constexpr int SERVE_STOCK = 8;  // potions carried beyond the shelf's room

    explicit Bot(engine::Engine& engine, float frameSeconds = 1.0f / 60) : eng(engine), frame(frameSeconds) {}

    // One frame: read the scene, queue this frame's pointer samples, step the engine.
    void Frame() {
        if (Look()) {
            replans = 0;
            Think();
        }
        eng.Step(frame);
        now += frame;
        if (Look()) Observe();
    }

    // Runs frames until `done` or `seconds` of simulated time have passed; returns whether done.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        const double end = now + seconds;
        while (now < end) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The goals of a first session: the tutorial through, five sales, an area bought, an upgrade bought.
    static bool GoalsMet() {
        if (!GameManager::Instance()) return false;
        const IGameSaveData& s = GameManager::SaveData();
        return s.HelperIndex() >= 4 && s.PlayerTotalJuiceSellAnalytics() >= 5 && AnyAreaUnlocked() &&
               AnyUpgradeBought();
    }

    static bool AnyAreaUnlocked() {
        for (const auto& e : GameManager::SaveData().AllAreasData().AreasData())
            if (e.value->HasUnlockedArea()) return true;
        return false;
    }
    // Bought levels only: the buyer cap rises by itself with the earnings.
    static bool AnyUpgradeBought() {
        const IGameSaveData& s = GameManager::SaveData();
        for (const auto& e : s.AllTentsData().TentsData())
            if (e.value->PotionPriceUpgradeLevel() > 0 || e.value->BrewingTimeUpgradeLevel() > 0) return true;
        return s.CashierData().PaymentProcessTimeUpgradeLevel() > 0;
    }

    double SimulatedSeconds() const { return now; }
    // Since the level became active; negative before.
    double LevelSeconds() const { return levelStart < 0 ? -1 : now - levelStart; }
    const Milestones& milestones() const { return marks; }
    // Presses that would have landed on something other than the joystick: a screen in the way.
    int BlockedPresses() const { return blockedPresses; }
    int Clicks() const { return clicks; }
    int Reroutes() const { return reroutes; }
    // The tasks so far, one line each: when, what, and what was carried and held.
    const std::vector<std::string>& Diary() const { return diary; }

private:
    enum class Task { Intro, Fight, Brew, Stock, Serve, Unlock, Upgrade };
    static const char* TaskName(Task t) {
        switch (t) {
            case Task::Intro: return "read the how-to-play slides";
            case Task::Fight: return "fight";
            case Task::Brew: return "brew";
            case Task::Stock: return "stock the shelf";
            case Task::Serve: return "serve at the counter";
            case Task::Unlock: return "buy an area";
            case Task::Upgrade: return "buy an upgrade";
        }
        return "?";
    }

    // What the bot looks at, found once per session and held by weak handles.
    struct View {
        engine::Ref<GameManager> session;
        engine::Ref<engine::Collider2D> feet;  // the player's solid circle
        engine::Ref<HowToPlayScreen> intro;
        engine::Ref<JoystickManager> joystick;
        std::vector<engine::Ref<TentLogic>> tents;
        std::vector<engine::Ref<ShelfLogic>> shelves;
        engine::Ref<CashierLogic> cashier;
        engine::Ref<TentUpgradeUI> tentScreen;
        engine::Ref<CashierUpgradeUI> cashierScreen;
        std::vector<engine::Ref<ConstructionUnlockArea>> constructions;
        std::vector<engine::Ref<BlockerUnlockArea>> blockers;
        engine::Ref<engine::BoxCollider2D> fightZone;  // the enemy area the tutorial points at
        std::vector<engine::Ref<EnemySpawner>> spawners;
    };

    template <class T>
    static std::vector<engine::Ref<T>> All(bool includeInactive = false) {
        std::vector<engine::Ref<T>> out;
        for (T* t : engine::FindObjectsOfType<T>(includeInactive)) out.emplace_back(t);
        return out;
    }

    // True while a level session runs; refreshes the view when a new session began.
    bool Look() {
        if (engine::SceneManager::GetActiveScene().name() != content::LEVEL_SCENE) return false;
        GameManager* session = GameManager::Instance();
        if (!session) return false;
        if (view.session.get() != session) {
            view = View{};
            view.session = session;
            if (auto* movement = engine::FindObjectOfType<PlayerMovement>())
                view.feet = movement->GetComponent<engine::Collider2D>();
            view.intro = engine::FindObjectOfType<HowToPlayScreen>(true);
            view.joystick = engine::FindObjectOfType<JoystickManager>(true);
            view.tents = All<TentLogic>(true);
            view.shelves = All<ShelfLogic>(true);
            view.cashier = engine::FindObjectOfType<CashierLogic>();
            view.tentScreen = engine::FindObjectOfType<TentUpgradeUI>(true);
            view.cashierScreen = engine::FindObjectOfType<CashierUpgradeUI>(true);
            view.constructions = All<ConstructionUnlockArea>(true);
            view.blockers = All<BlockerUnlockArea>(true);
            auto* helpers = engine::FindObjectOfType<HelperManager>(true);
            // The first step's arrow points into the enemy area where the fighting is.
            auto* arrow = helpers ? helpers->essenceGatheringHelpers->GetComponentInChildren<content::Bob>(true) : nullptr;
            const Vector3 hint = arrow ? arrow->transform().position() : Vector3{};
            for (EnemyArea* a : engine::FindObjectsOfType<EnemyArea>()) {
                auto* box = a->GetComponent<engine::BoxCollider2D>();
                const Vector2 c = Center(*box), h = box->size() / 2;
                if (std::abs(hint.x - c.x) <= h.x && std::abs(hint.y - c.y) <= h.y) {
                    view.fightZone = box;
                    for (EnemySpawner* s : a->GetComponentsInChildren<EnemySpawner>()) view.spawners.emplace_back(s);
                }
            }
            task = Task::Intro;
            planned = false;
            Hold();
        }
        return static_cast<bool>(view.feet);
    }

    static const IPlayerInventoryData& Carried() { return GameManager::SaveData().PlayerInventoryData(); }
    static int Free() {
        const IPlayerInventoryData& i = Carried();
        return CAPACITY - i.CurrentPurpleEssence() - i.CurrentOrangeEssence() - i.CurrentPurplePotions() -
               i.CurrentOrangePotions();
    }

    static Vector2 Center(const engine::Collider2D& c) {
        const Vector3 p = c.transform().position();
        return Vector2{p.x, p.y} + c.offset();
    }
    static Vector2 Center(const engine::Component& withCollider) {
        return Center(*withCollider.GetComponent<engine::Collider2D>());
    }
    // A screen-space element's centre in screen pixels (overlay canvases lay out in pixels).
    static Vector2 ScreenCenter(const engine::Component& ui) {
        Vector3 corners[4];
        ui.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    Vector2 Feet() const { return Center(*view.feet); }

    template <class T>
    static T* Working(const std::vector<engine::Ref<T>>& all, EssenceType kind) {
        for (const auto& t : all)
            if (t && t->PotionEssenceType() == kind && t->readyState && t->readyState->activeInHierarchy())
                return t.get();
        return nullptr;
    }
    TentLogic* Tent() const { return Working(view.tents, EssenceType::Purple); }
    ShelfLogic* Shelf() const { return Working(view.shelves, EssenceType::Purple); }
    static bool HasRoom(const ShelfLogic* shelf) {
        return shelf && shelf->PlacedPotions() < static_cast<int>(shelf->potionSpots.size());
    }

    struct AreaPad {
        int id = 0, price = 0;
        Vector2 at;
    };
    static bool Unlocked(int id) {
        auto* data = GameManager::SaveData().AllAreasData().AreasData().Find(id);
        return data && data->HasUnlockedArea();
    }
    // The unlock areas on sale now (not bought, and what they wait for is bought), cheapest first.
    std::vector<AreaPad> BuyableAreas() const {
        std::vector<AreaPad> out;
        auto consider = [&](const auto& a) {
            if (!a || !a->areaFillBar || !a->areaFillBar->gameObject().activeInHierarchy()) return;
            if (a->dependentUnlockArea && !a->dependentUnlockArea->IsUnlocked()) return;
            if (!Unlocked(a->areaId))
                out.push_back({a->areaId, a->moneyRequirement, Center(*a->areaFillBar->trigger2D)});
        };
        for (const auto& a : view.constructions) consider(a);
        for (const auto& a : view.blockers) consider(a);
        std::sort(out.begin(), out.end(), [](const AreaPad& a, const AreaPad& b) { return a.price < b.price; });
        return out;
    }

    enum class Row { PaymentTime, BrewingTime, PotionPrice };
    struct Offer {
        int price = 0;
        Row row = Row::PaymentTime;
        engine::Ref<TentLogic> tent;  // none for the cashier
        Vector2 pad;
    };
    // Upgrades on sale now, cheapest first.
    std::vector<Offer> Offers() const {
        std::vector<Offer> out;
        if (view.cashier && view.cashier->IsNextPaymentProcessTimeUpgradeAvailable())
            out.push_back({view.cashier->NextUpgradePaymentProcessTimePrice(), Row::PaymentTime, nullptr,
                           Center(*view.cashier->upgradeArea)});
        for (const auto& tent : view.tents) {
            if (!tent || !tent->readyState->activeInHierarchy()) continue;
            if (tent->IsNextBrewingTimeUpgradeAvailable())
                out.push_back(
                    {tent->NextUpgradeBrewingTimePrice(), Row::BrewingTime, tent, Center(*tent->upgradeArea)});
            if (tent->IsNextPotionPriceUpgradeAvailable())
                out.push_back(
                    {tent->NextUpgradePotionPricesPrice(), Row::PotionPrice, tent, Center(*tent->upgradeArea)});
        }
        std::sort(out.begin(), out.end(), [](const Offer& a, const Offer& b) { return a.price < b.price; });
        return out;
    }
    int Level(const Offer& o) const {
        const IGameSaveData& s = GameManager::SaveData();
        if (!o.tent) return s.CashierData().PaymentProcessTimeUpgradeLevel();
        const ITentData& t = s.AllTentsData().TentsData().At(o.tent->tentId);
        return o.row == Row::BrewingTime ? t.BrewingTimeUpgradeLevel() : t.PotionPriceUpgradeLevel();
    }
    // The offer's purchase button while its screen shows it, else null.
    engine::Component* OfferButton(const Offer& o) const {
        if (!o.tent) {
            if (!view.cashierScreen || !view.cashierScreen->upgradeScreenObj->activeInHierarchy()) return nullptr;
            return view.cashierScreen->paymentProcessUpgrade->purchaseButton.get();
        }
        if (!view.tentScreen || !view.tentScreen->upgradeScreenObj->activeInHierarchy() ||
            view.tentScreen->CurrentSelectedTent() != o.tent.get())
            return nullptr;
        auto& row =
            o.row == Row::BrewingTime ? view.tentScreen->brewingTimeUpgrade : view.tentScreen->potionPriceUpgrade;
        return row->gameObject().activeInHierarchy() ? row->purchaseButton.get() : nullptr;
    }

    // ---- milestones ----

    void Observe() {
        if (levelStart < 0) levelStart = now - frame;  // the frame that built the level
        const double t = now - levelStart;
        const IGameSaveData& s = GameManager::SaveData();
        if (marks.firstEssence < 0 && (Carried().CurrentPurpleEssence() > 0 || s.HelperIndex() >= 1))
            marks.firstEssence = t;
        if (marks.firstSale < 0 && s.PlayerTotalJuiceSellAnalytics() > 0) marks.firstSale = t;
        if (marks.firstUnlock < 0 && AnyAreaUnlocked()) marks.firstUnlock = t;
        if (marks.firstUpgrade < 0 && AnyUpgradeBought()) marks.firstUpgrade = t;
    }

    // ---- decisions ----

    void Start(Task t) {
        task = t;
        taskStart = now;
        route.clear();
        const IPlayerInventoryData& i = Carried();
        char line[160];
        std::snprintf(line, sizeof line, "%7.1f s  %-28s essence %2d, potions %2d, money %4d, sales %d",
                      now - levelStart, TaskName(t), i.CurrentPurpleEssence(), i.CurrentPurplePotions(),
                      WalletManager::PlayerMoney(), GameManager::SaveData().PlayerTotalJuiceSellAnalytics());
        diary.emplace_back(line);
    }

    // The purchase to make next, if the money is there: first an area, then an upgrade. The cheapest
    // price is only read when the money changed.
    std::optional<Task> Purchase() {
        const int money = WalletManager::PlayerMoney();
        if (money == moneySeen) return std::nullopt;
        moneySeen = money;
        if (!AnyAreaUnlocked()) {
            auto areas = BuyableAreas();
            if (!areas.empty() && money >= areas.front().price) {
                area = areas.front();
                return Task::Unlock;
            }
        } else if (!AnyUpgradeBought()) {
            auto offers = Offers();
            if (!offers.empty() && money >= offers.front().price) {
                offer = offers.front();
                levelBefore = Level(offer);
                return Task::Upgrade;
            }
        }
        return std::nullopt;
    }

    void Plan() {
        if (view.intro && view.intro->gameObject().activeInHierarchy()) return Start(Task::Intro);
        moneySeen = -1;
        if (auto purchase = Purchase()) return Start(*purchase);
        const IPlayerInventoryData& inv = Carried();
        TentLogic* tent = Tent();
        if (inv.CurrentPurplePotions() > 0 && HasRoom(Shelf())) return Start(Task::Stock);
        if (tent && (inv.CurrentPurpleEssence() > 0 || tent->ProducedPotions() > 0 || tent->PotionsToProduce() > 0))
            return Start(Task::Brew);
        // Enough stock for the buyers to come: take their money at the counter, where it goes twice as fast.
        if (inv.CurrentPurplePotions() >= SERVE_STOCK) return Start(Task::Serve);
        const int trip = everBrewed ? TRIP_ESSENCE : FIRST_TRIP_ESSENCE;
        fightGoal = inv.CurrentPurpleEssence() + std::min(trip, Free());
        if (fightGoal > inv.CurrentPurpleEssence()) return Start(Task::Fight);
        // Full of potions the shelf has no room for: help the counter until it has.
        Start(Task::Serve);
    }

    void Think() {
        if (!planned) {
            planned = true;
            Plan();
        }
        const IPlayerInventoryData& inv = Carried();
        // A purchase comes first, as soon as the money shows it can be made.
        if (task != Task::Intro && task != Task::Unlock && task != Task::Upgrade && Purchase()) return Replan();
        switch (task) {
            case Task::Intro:
                if (!view.intro || !view.intro->gameObject().activeInHierarchy()) return Replan();
                Hold();
                // A reader's pace: a slide about every second.
                if (now - lastClick > 1.0) Click(*view.intro->nextButton);
                return;
            case Task::Fight:
                if (inv.CurrentPurpleEssence() >= fightGoal || Free() == 0) return Replan();
                return Fight();
            case Task::Brew: {
                TentLogic* tent = Tent();
                if (!tent ||
                    (inv.CurrentPurpleEssence() == 0 && tent->ProducedPotions() == 0 && tent->PotionsToProduce() == 0))
                    return Replan();
                everBrewed = true;
                return Stand(Center(*tent));
            }
            case Task::Stock: {
                ShelfLogic* shelf = Shelf();
                if (inv.CurrentPurplePotions() == 0 || !HasRoom(shelf)) return Replan();
                return Stand(Center(*shelf));
            }
            case Task::Serve:
                if (HasRoom(Shelf()) || now - taskStart > 20 || !view.cashier) return Replan();
                return Stand(Center(*view.cashier->cashierTrigger));
            case Task::Unlock:
                // Standing in the way of the bar for half a minute means something is wrong: think again.
                if (Unlocked(area.id) || now - taskStart > 30) return Replan();
                return Stand(area.at);
            case Task::Upgrade: {
                if (Level(offer) != levelBefore || WalletManager::PlayerMoney() < offer.price || now - taskStart > 30)
                    return Replan();
                engine::Component* button = OfferButton(offer);
                if (!button) return Stand(offer.pad);
                Hold();
                if (now - lastClick > 0.5) Click(*button);
                return;
            }
        }
    }
    // A task just ended: pick the next and act on it this frame (a few times at most).
    void Replan() {
        if (++replans > 4) return Hold();
        Plan();
        Think();
    }

    // ---- fighting ----

    void Fight() {
        if (!view.fightZone) return Hold();
        const Vector2 c = Center(*view.fightZone), h = view.fightZone->size() / 2;
        const Vector2 feet = Feet();
        const bool inside = std::abs(feet.x - c.x) < h.x - 0.3f && std::abs(feet.y - c.y) < h.y - 0.3f;
        if (!inside) return Go({c.x, c.y - h.y + 1.5f});  // just inside, on the side of the shop
        route.clear();
        const EnemyManager* best = nullptr;
        Vector2 bestAt;
        float bestScore = 1e9f;
        for (const auto& spawner : view.spawners) {
            if (!spawner) continue;
            for (const auto& enemy : spawner->EnemyManagers()) {
                if (!enemy || enemy->IsDead()) continue;
                const Vector3 p = enemy->enemyRigidbody->transform().position();
                // Stay on one enemy until it dies, unless another is much nearer.
                const float score = Vector2::Distance(feet, {p.x, p.y}) - (enemy.get() == fightTarget ? 2.0f : 0.0f);
                if (score < bestScore) {
                    bestScore = score;
                    best = enemy.get();
                    bestAt = {p.x, p.y + 0.3f};
                }
            }
        }
        fightTarget = best;
        if (!best) return Hold();
        // Walk through the enemy: the wand leads in the stick's direction and strikes as it meets it.
        Steer(bestAt - feet, 1);
    }

    // ---- walking ----

    // Walks to `at` and stands still there.
    void Stand(Vector2 at) {
        if (Vector2::Distance(Feet(), at) < ARRIVED) {
            route.clear();
            return Hold();
        }
        Go(at);
    }

    void Go(Vector2 at) {
        const Vector2 feet = Feet();
        if (route.empty() || Vector2::Distance(goal, at) > 0.05f) {
            goal = at;
            route = Route(feet, at);
            progressAt = now;
            bestLeft = 1e9f;
        }
        while (route.size() > 1 && Vector2::Distance(feet, route.front()) < ARRIVED * 2) {
            route.erase(route.begin());
            bestLeft = 1e9f;
        }
        const Vector2 next = route.front();
        const float left = Vector2::Distance(feet, next);
        if (left < bestLeft - 0.1f) {
            bestLeft = left;
            progressAt = now;
        } else if (now - progressAt > 1.5) {
            // Pushed off the way (an enemy, a buyer): find the way again from here.
            route = Route(feet, goal);
            progressAt = now;
            bestLeft = 1e9f;
            ++reroutes;
        }
        if (route.size() == 1 && left < ARRIVED) return Hold();
        // Slow down for the last steps so as to stop on the spot.
        const float speed = route.size() == 1 ? std::clamp(left / 0.4f, 0.2f, 1.0f) : 1.0f;
        Steer(route.front() - feet, speed);
    }

    // The way from `from` to `to`: around the furniture on the buyers' walking ground inside the shop, and
    // through the doorway in its back wall to the meadow.
    static std::vector<Vector2> Route(Vector2 from, Vector2 to) {
        namespace layout = content::layout;
        const Vector2 doorIn{0, layout::SHOP.max.y - 1.2f}, doorOut{0, layout::SHOP.max.y + 1.2f};
        const bool fromShop = layout::SHOP.Contains(from), toShop = layout::SHOP.Contains(to);
        if (fromShop && toShop) return ShopPath(from, to);
        std::vector<Vector2> out;
        if (fromShop) {
            out = ShopPath(from, doorIn);
            out.push_back(doorOut);
        } else if (toShop) {
            out = {doorOut, doorIn};
            for (Vector2 p : ShopPath(doorIn, to)) out.push_back(p);
            return out;
        }
        out.push_back(to);
        return out;
    }

    static std::vector<Vector2> ShopPath(Vector2 from, Vector2 to) {
        dtNavMeshQuery* query = engine::NavigationWorld::Get().query();
        if (!query) return {to};
        dtQueryFilter filter;
        const float extents[3] = {2, 1, 2};
        const float start[3] = {from.x, 0, from.y}, end[3] = {to.x, 0, to.y};
        dtPolyRef startRef = 0, endRef = 0;
        float startNear[3], endNear[3];
        if (dtStatusFailed(query->findNearestPoly(start, extents, &filter, &startRef, startNear)) || !startRef ||
            dtStatusFailed(query->findNearestPoly(end, extents, &filter, &endRef, endNear)) || !endRef)
            return {to};
        dtPolyRef polys[256];
        int count = 0;
        if (dtStatusFailed(query->findPath(startRef, endRef, startNear, endNear, &filter, polys, &count, 256)) ||
            !count)
            return {to};
        float corners[32 * 3];
        int n = 0;
        if (dtStatusFailed(
                query->findStraightPath(startNear, endNear, polys, count, corners, nullptr, nullptr, &n, 32)))
            return {to};
        std::vector<Vector2> out;
        for (int i = 1; i < n; ++i) out.push_back({corners[i * 3], corners[i * 3 + 2]});
        if (out.empty() || Vector2::Distance(out.back(), to) > 0.01f) out.push_back(to);
        return out;
    }

    // ---- the finger ----

    // Drags the joystick toward `direction` (the camera does not turn: world and screen share their axes),
    // at `speed` in 0..1 of full deflection.
    void Steer(Vector2 direction, float speed) {
        if (direction.IsZero()) return Hold();
        const Vector2 anchor{static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.45f};
        const Vector2 at = anchor + direction.normalized() * (FULL_DRAG * std::clamp(speed, 0.0f, 1.0f));
        auto& events = engine::EventSystem::Current();
        if (!pressed) {
            if (!LandsOnJoystick(anchor)) {
                ++blockedPresses;
                return;
            }
            events.QueuePointer({POINTER, engine::PointerPhase::Down, anchor});
            pressed = true;
            finger = anchor;
        }
        if (Vector2::Distance(at, finger) > 0.5f) {
            events.QueuePointer({POINTER, engine::PointerPhase::Move, at});
            finger = at;
        }
    }

    // Lifts the finger.
    void Hold() {
        if (!pressed) return;
        engine::EventSystem::Current().QueuePointer({POINTER, engine::PointerPhase::Up, finger});
        pressed = false;
    }

    // A tap on a button where it is on the screen, once nothing covers it (the splash fading out, say).
    void Click(const engine::Component& button) {
        Hold();
        const Vector2 at = ScreenCenter(button);
        if (!Under(at, button.gameObject())) return;
        auto& events = engine::EventSystem::Current();
        events.QueuePointer({POINTER, engine::PointerPhase::Down, at});
        events.QueuePointer({POINTER, engine::PointerPhase::Up, at});
        lastClick = now;
        ++clicks;
    }

    // Whether a press at `screenPoint` reaches `target` (the topmost element there is it or inside it).
    static bool Under(Vector2 screenPoint, const engine::GameObject& target) {
        for (engine::GameObject* hit = engine::EventSystem::Current().RaycastTopmost(screenPoint); hit;) {
            if (hit == &target) return true;
            engine::Transform* parent = hit->transform().parent();
            hit = parent ? &parent->gameObject() : nullptr;
        }
        return false;
    }
    bool LandsOnJoystick(Vector2 screenPoint) const {
        return view.joystick && Under(screenPoint, view.joystick->gameObject());
    }

    engine::Engine& eng;
    float frame;
    double now = 0, levelStart = -1;
    Milestones marks;
    View view;
    std::vector<std::string> diary;

    Task task = Task::Intro;
    bool planned = false;
    int replans = 0;
    double taskStart = 0;
    int fightGoal = 0;
    bool everBrewed = false;
    const EnemyManager* fightTarget = nullptr;  // compared only, never dereferenced
    AreaPad area;
    Offer offer;
    int moneySeen = -1;
    int levelBefore = 0;

    std::vector<Vector2> route;
    Vector2 goal;
    double progressAt = 0;
    float bestLeft = 1e9f;
    int reroutes = 0;

    bool pressed = false;
    Vector2 finger;
    double lastClick = -10;
    int blockedPresses = 0;
    int clicks = 0;
};

}  // namespace playthrough
