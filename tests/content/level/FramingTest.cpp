// What the player sees: from where he stands to use each thing, its name, price and the tutorial's arrow and
// hint lie whole on the screen and clear of the HUD, at the design size and at the other window shapes; labels
// on the ground clear the way for characters; the wizard sorts by where he walks.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "Constructions/BlockerUnlockArea.h"
#include "Constructions/CashierLogic.h"
#include "Constructions/ConstructionUnlockArea.h"
#include "Constructions/TentLogic.h"
#include "Game/GameManager.h"
#include "Helpers/HelperManager.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "Player/AreaFillBar.h"
#include "Player/PlayerInventoryManager.h"
#include "Player/PlayerMovement.h"
#include "UI/ApplicationCloser.h"
#include "UI/HowToPlayScreen.h"
#include "UI/MoneyUI.h"
#include "Visuals.h"
#include "YSort.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/sdl/SpriteFactory.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::Vector2;
using engine::Vector3;
namespace layout = content::layout;

struct Rect {
    Vector2 min, max;
    bool Overlaps(const Rect& o) const { return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y; }
    bool Inside(const Rect& o, float margin) const {
        return min.x >= o.min.x + margin && max.x <= o.max.x - margin && min.y >= o.min.y + margin &&
               max.y <= o.max.y - margin;
    }
};
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.min.x << ", " << r.min.y << " .. " << r.max.x << ", " << r.max.y << "]";
}

Rect Corners(const engine::RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)}, {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)}};
}
Rect Corners(const engine::Component& ui) { return Corners(*ui.GetComponent<engine::RectTransform>()); }

Rect SpriteRect(const engine::SpriteRenderer& sr) {
    const engine::Sprite& s = *sr.sprite();
    const Vector3 p = sr.transform().position(), scale = sr.transform().lossyScale();
    const Vector2 size{s.sizeInUnits().x * std::fabs(scale.x), s.sizeInUnits().y * std::fabs(scale.y)};
    const Vector2 min{p.x - s.pivot.x * size.x, p.y - s.pivot.y * size.y};
    return {min, min + size};
}

// The bold font's advance in ems, a little generous: what a label needs so it is not shrunk to fit.
float TextEms(const std::string& text) {
    float ems = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        ems += std::isdigit(c) ? 0.70f : std::isupper(c) ? 0.78f : std::islower(c) ? 0.64f : c == ' ' ? 0.35f : 0.45f;
    }
    return ems;
}

struct WindowSize {
    int w, h;
};
constexpr WindowSize SIZES[] = {{540, 960}, {400, 700}, {1080, 1920}, {1280, 720}};
constexpr float MIN_TEXT_PIXELS = 12;  // the smallest line a phone held at arm's length still reads

class Framing : public LevelFixture {
protected:
    // The pictures' shapes, as the game's art gives them, without their pixels: what stands where and how
    // big it draws depends on them.
    static void SetUpTestSuite() {
        LevelFixture::SetUpTestSuite();
        for (const engine::sdl::SpriteImage& img : engine::sdl::BuildGameArt()) {
            engine::Sprite* s = engine::SpriteRegistry::Register(img.name, img.width, img.height, img.pixelsPerUnit, img.pivot);
            s->borderLeft = img.borderLeft;
            s->borderBottom = img.borderBottom;
            s->borderRight = img.borderRight;
            s->borderTop = img.borderTop;
        }
    }

    void SetUp() override {
        LevelFixture::SetUp();
        BootLevel();
        player = FindObjectOfType<PlayerMovement>();
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        LevelFixture::TearDown();
    }

    // Stands still at `feet` until the camera has settled on him.
    void StandAt(Vector2 feet) {
        player->playerRigidbody->SetPosition(feet);
        Seconds(3);
    }
    void Show(int step) {
        GameManager::SaveData().SetHelperIndex(step);
        HelperManager::OnHelpersUpdated().Raise();
        eng->StepFrames(1, 1.0f / 60);
    }

    // A world box in screen pixels through the main camera.
    static Rect OnScreen(const Rect& world) {
        const engine::Camera* cam = engine::Camera::main();
        const Vector3 a = cam->WorldToScreenPoint({world.min.x, world.min.y, 0});
        const Vector3 b = cam->WorldToScreenPoint({world.max.x, world.max.y, 0});
        return {{a.x, a.y}, {b.x, b.y}};
    }
    static Rect Screen() {
        return {{0, 0}, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}};
    }
    // The HUD's panels along the top: money, the bag and the quit button.
    static std::vector<Rect> TopBar() {
        auto* money = FindObjectOfType<MoneyUI>();
        auto* bag = FindObjectOfType<PlayerInventoryManager>()->inventoryCounterText->transform().parent();
        auto* quit = FindObjectOfType<ApplicationCloser>();
        return {Corners(*money), Corners(*bag->gameObject().GetComponent<engine::RectTransform>()), Corners(*quit)};
    }
    // A world box lies whole in the view and off the HUD's panels.
    static void ExpectSeen(const std::string& what, const Rect& world) {
        const Rect px = OnScreen(world);
        EXPECT_TRUE(px.Inside(Screen(), 2)) << what << " at " << px << " off a screen of " << engine::Screen::width()
                                            << "x" << engine::Screen::height();
        for (const Rect& panel : TopBar()) EXPECT_FALSE(px.Overlaps(panel)) << what << " under the HUD at " << px;
    }

    static engine::RectTransform& PadInfo(int areaId) {
        const AreaFillBar* bar = nullptr;
        for (auto* a : FindObjectsOfType<ConstructionUnlockArea>(true))
            if (a->areaId == areaId) bar = a->areaFillBar.get();
        for (auto* a : FindObjectsOfType<BlockerUnlockArea>(true))
            if (a->areaId == areaId) bar = a->areaFillBar.get();
        for (auto* rt : bar->GetComponentsInChildren<engine::RectTransform>(true))
            if (rt->gameObject().name() == "Info") return *rt;
        throw std::runtime_error("no info on area " + std::to_string(areaId));
    }
    static engine::GameObject& Group(int step) {
        auto* helpers = FindObjectOfType<HelperManager>(true);
        engine::GameObject* groups[] = {helpers->essenceGatheringHelpers.get(), helpers->tentGatheringHelpers.get(),
                                        helpers->shelfPlacingHelpers.get(), helpers->cashierHelpers.get()};
        return *groups[step];
    }
    // The step's arrow with the height of its bob.
    static Rect Arrow(int step) {
        auto* bob = Group(step).GetComponentInChildren<content::Bob>(true);
        Rect r = SpriteRect(*bob->GetComponent<engine::SpriteRenderer>());
        r.min.y -= bob->amplitude;
        r.max.y += bob->amplitude;
        return r;
    }
    static engine::Text& HintText(int step) { return *Group(step).GetComponentInChildren<engine::Text>(true); }

    PlayerMovement* player = nullptr;
};

// Every labelled thing, from where the player stands to use it (and the first step also from where he starts
// and on his way into the meadow), at every window size.
TEST_F(Framing, WhatThePlayerUsesLiesWholeOnTheScreenFromWhereHeStands) {
    enum Area { ORANGE_TENT = 0, EMBER_GATE = 1, ORANGE_SHELF = 2, NORTH_GATE = 3, GARDEN = 4 };
    const Vector2 atTent{layout::PURPLE_TENT.x, layout::PURPLE_TENT.y - 1.8f};
    const Vector2 atShelf{layout::RIGHT_SHELF.x, layout::RIGHT_SHELF.y + 0.85f};
    auto* tent = FindObjectOfType<TentLogic>();
    auto* cashier = FindObjectOfType<CashierLogic>();
    ASSERT_NE(tent, nullptr);
    ASSERT_NE(cashier, nullptr);
    struct Thing {
        std::string name;
        std::function<Rect()> rect;
        int step = -1;  // the tutorial step shown, or none
    };
    auto pad = [](int id) { return [id] { return Corners(PadInfo(id)); }; };
    auto arrow = [](int step) { return [step] { return Arrow(step); }; };
    const Thing brewing{"the tent's brewing count", [&] { return Corners(*tent->potionsToProduceText->transform().parent()->gameObject().GetComponent<engine::RectTransform>()); }};
    const Thing badge{"the counter's payment badge", [&] { return Corners(*cashier->potionMarkerObj->GetComponent<engine::RectTransform>()); }};
    const struct {
        std::string where;
        Vector2 feet;
        std::vector<Thing> things;
    } cases[] = {
        {"the spawn point", layout::PLAYER_SPAWN, {{"the first step's arrow", arrow(0), 0}}},
        {"the way to the meadow", {0, 4.5f}, {{"the first step's arrow", arrow(0), 0}}},
        {"the meadow's first slimes, left", {-2.5f, 9.5f}, {{"the first step's arrow", arrow(0), 0}}},
        {"the meadow's first slimes, right", {2.5f, 9.5f}, {{"the first step's arrow", arrow(0), 0}}},
        {"the purple tent", atTent, {{"the tent step's arrow", arrow(1), 1}, brewing}},
        {"the purple shelf",
         atShelf,
         {{"the shelf step's arrow", arrow(2), 2}, badge, {"the orange tent's price", pad(ORANGE_TENT)}}},
        {"the counter", layout::CASHIER_TRIGGER, {{"the counter step's arrow", arrow(3), 3}, badge}},
        {"the orange tent's pad", layout::ORANGE_TENT_PAD, {{"its price", pad(ORANGE_TENT)}}},
        {"the orange shelf's pad", layout::ORANGE_SHELF_PAD, {{"its price", pad(ORANGE_SHELF)}}},
        {"the ember gate's pad", layout::EMBER_GATE_PAD, {{"its price", pad(EMBER_GATE)}}},
        {"the north gate's pad", layout::NORTH_GATE_PAD, {{"its price", pad(NORTH_GATE)}}},
        {"the garden's pad", layout::GARDEN_PAD, {{"its price", pad(GARDEN)}}},
        // Seen from the start, before the player walks to them.
        {"the spawn point, looking round", layout::PLAYER_SPAWN,
         {{"the orange tent's price", pad(ORANGE_TENT)}, {"the orange shelf's price", pad(ORANGE_SHELF)}, badge}},
    };
    for (const WindowSize size : SIZES) {
        engine::Screen::SetSize(size.w, size.h);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " at " + c.where);
            StandAt(c.feet);
            for (const Thing& t : c.things) {
                if (t.step >= 0) {
                    Show(t.step);
                    // The hint's strip too, with its line whole and not squeezed.
                    const engine::Text& hint = HintText(t.step);
                    const Rect strip = Corners(*hint.transform().parent()->gameObject().GetComponent<engine::RectTransform>());
                    EXPECT_TRUE(strip.Inside(Screen(), 2)) << "the hint at " << strip;
                    for (const Rect& panel : TopBar()) EXPECT_FALSE(strip.Overlaps(panel));
                    EXPECT_LE(TextEms(hint.text()) * hint.fontSize, std::fabs(hint.rectTransform()->rect().width))
                        << hint.text();
                    const float pixels = hint.fontSize * (Corners(hint).max.x - Corners(hint).min.x) /
                                         std::fabs(hint.rectTransform()->rect().width);
                    EXPECT_GE(pixels, MIN_TEXT_PIXELS) << hint.text();
                }
                ExpectSeen(t.name, t.rect());
            }
        }
    }
}

// The pads' names and prices fit their labels unshrunk and read at the smallest window, and none runs
// through a lamp, the sign or a wall.
TEST_F(Framing, PadLabelsFitAndStandClearOfTheStreetFurniture) {
    engine::Screen::SetSize(400, 700);
    StandAt(layout::PLAYER_SPAWN);
    std::vector<Rect> furniture;
    for (auto* sr : FindObjectsOfType<engine::SpriteRenderer>()) {
        const std::string& name = sr->gameObject().name();
        const bool upright = std::fabs(sr->transform().eulerAngles().z) < 1;
        if (name == "lamp_post" || name == "Lamp" || name == "sign_board" || (name == "wall_stone" && upright))
            furniture.push_back(SpriteRect(*sr));
    }
    ASSERT_GT(furniture.size(), 10u);
    const float unitsPerPixel = 1 / engine::Camera::main()->pixelsPerUnit();
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE("area " + std::to_string(id));
        const Rect info = Corners(PadInfo(id));
        for (const Rect& f : furniture) EXPECT_FALSE(info.Overlaps(f)) << "label " << info << " through " << f;
        for (auto* text : PadInfo(id).GetComponentsInChildren<engine::Text>(true)) {
            const std::string shown = text->text().empty() ? "8888" : text->text();
            const float width = std::fabs(text->rectTransform()->rect().width);
            EXPECT_LE(TextEms(shown) * text->fontSize, width) << shown;
            // World canvases are 100 canvas units to the world unit.
            EXPECT_GE(text->fontSize / 100 / unitsPerPixel, MIN_TEXT_PIXELS) << shown;
        }
    }
    // The sign stands clear of every lamp post.
    std::vector<Rect> lamps, signs;
    for (auto* sr : FindObjectsOfType<engine::SpriteRenderer>()) {
        if (sr->gameObject().name() == "lamp_post") lamps.push_back(SpriteRect(*sr));
        if (sr->gameObject().name() == "sign_board") signs.push_back(SpriteRect(*sr));
    }
    ASSERT_FALSE(signs.empty());
    for (const Rect& s : signs)
        for (const Rect& l : lamps) EXPECT_FALSE(s.Overlaps(l)) << "sign " << s << " through lamp " << l;
}

// The money and the bag's count start past their icons, with room between, at every window size.
TEST_F(Framing, TheHudsNumbersStandClearOfTheirIcons) {
    auto* money = FindObjectOfType<MoneyUI>();
    auto* count = FindObjectOfType<PlayerInventoryManager>()->inventoryCounterText.get();
    ASSERT_NE(money, nullptr);
    ASSERT_NE(count, nullptr);
    for (const WindowSize size : SIZES) {
        engine::Screen::SetSize(size.w, size.h);
        eng->StepFrames(1, 1.0f / 60);
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        for (const engine::Text* number : {money->moneyText.get(), count}) {
            const Rect text = Corners(*number);
            const Rect panel = Corners(*number->transform().parent()->gameObject().GetComponent<engine::RectTransform>());
            EXPECT_TRUE(text.Inside(panel, 1)) << number->text();
            for (auto* image : number->transform().parent()->gameObject().GetComponentsInChildren<engine::Image>()) {
                if (&image->gameObject() == &number->transform().parent()->gameObject()) continue;  // the panel
                const Rect icon = Corners(*image);
                EXPECT_TRUE(icon.Inside(panel, 1)) << image->gameObject().name();
                EXPECT_GT(text.min.x - icon.max.x, 4) << image->gameObject().name() << " runs into " << number->text();
            }
        }
    }
}

// The how-to-play slides lie whole on the screen in portrait and in landscape.
TEST_F(Framing, TheSlidesFitTheScreen) {
    auto* screen = FindObjectOfType<HowToPlayScreen>();
    ASSERT_NE(screen, nullptr);
    engine::RectTransform* frame = nullptr;
    for (auto* rt : screen->GetComponentsInChildren<engine::RectTransform>())
        if (rt->gameObject().name() == "Frame") frame = rt;
    ASSERT_NE(frame, nullptr);
    for (const WindowSize size : SIZES) {
        engine::Screen::SetSize(size.w, size.h);
        eng->StepFrames(2, 1.0f / 60);
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        EXPECT_TRUE(Corners(*frame).Inside(Screen(), 2)) << Corners(*frame);
        for (const Rect& panel : TopBar()) EXPECT_FALSE(Corners(*frame).Overlaps(panel)) << "under the HUD";
    }
}

// A pad's name and price turn see-through while the wizard stands over them, and come back when he leaves;
// from where he stocks the purple shelf the orange tent's price does not cover him at all.
TEST_F(Framing, LabelsOnTheGroundClearTheWayForTheWizard) {
    engine::RectTransform& garden = PadInfo(4);
    auto* see = garden.GetComponent<content::SeeThroughUnderCharacters>();
    ASSERT_NE(see, nullptr);
    const Rect info = Corners(garden);
    StandAt({info.min.x + 0.6f, info.min.y - 0.3f});  // his body stands across the label
    EXPECT_TRUE(see->Covered());
    auto* group = garden.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha(), 0.5f);
    StandAt(layout::GARDEN_PAD);
    EXPECT_FALSE(see->Covered());
    EXPECT_GT(group->alpha(), 0.95f);

    StandAt({layout::RIGHT_SHELF.x, layout::RIGHT_SHELF.y + 0.85f + 0.4f});  // the far edge of the shelf's strip
    EXPECT_FALSE(PadInfo(0).GetComponent<content::SeeThroughUnderCharacters>()->Covered());
}

// The wizard's draw order follows his feet: walking south past the counter puts him in front of it.
TEST_F(Framing, TheWizardSortsByWhereHeWalks) {
    engine::SpriteRenderer* wizard = nullptr;
    for (auto* sr : player->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr->GetComponent<content::Character>()) wizard = sr;
    ASSERT_NE(wizard, nullptr);
    engine::SpriteRenderer* counter = nullptr;
    for (auto* sr : FindObjectsOfType<engine::SpriteRenderer>())
        if (sr->gameObject().name() == "Counter") counter = sr;
    ASSERT_NE(counter, nullptr);

    StandAt(layout::CASHIER_TRIGGER);  // behind the counter
    const int behind = wizard->sortingOrder();
    EXPECT_LT(behind, counter->sortingOrder());
    StandAt({layout::COUNTER.x + 2, layout::COUNTER.y - 1.5f});  // in front of it
    EXPECT_GT(wizard->sortingOrder(), counter->sortingOrder());
    EXPECT_EQ(wizard->sortingOrder(), content::YSort::OrderAt(player->transform().position().y, 0));
}

// The cashier's upgrade rug lies by the counter, nearer it than either shelf.
TEST_F(Framing, TheCashiersRugLiesByTheCounter) {
    const Vector2 rug = layout::CASHIER_UPGRADE_PAD;
    const float toCounter = (rug - layout::COUNTER).magnitude();
    EXPECT_LT(toCounter, (rug - layout::RIGHT_SHELF).magnitude());
    EXPECT_LT(toCounter, (rug - layout::LEFT_SHELF).magnitude());
    EXPECT_LT(std::fabs(rug.y - layout::CASHIER_TRIGGER.y), 0.5f) << "beside the cashier's spot";
}

}  // namespace
