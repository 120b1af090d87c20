/*
 * Builds the level's overlay canvas in code: each section function makes its nodes, adds the
 * behaviour that runs them and hands that behaviour its texts, buttons and sounds. BuildHud runs
 * the sections in a fixed order, and that order decides what covers what and which node gets a
 * touch first. The parts meet through LevelBuild: the inventory, input, tents and cashier are read
 * from it, so they have to be in place beforehand, and the finished canvas is stored back into it.
 * Afterwards control flows through events, where wallet, inventory and screen feedbacks start the
 * tweens and sounds wired here.
 */
#include "Constructions/CashierLogic.h"
#include "Constructions/TentLogic.h"
#include "Game/WalletManager.h"
#include "Joystick/JoystickManager.h"
#include "Kit.h"
#include "LevelScene.h"
#include "Player/PlayerInventoryManager.h"
#include "UI/ApplicationCloser.h"
#include "UI/CashierUpgradeUI.h"
#include "UI/HowToPlayScreen.h"
#include "UI/MoneyUI.h"
#include "UI/ResolutionSetter.h"
#include "UI/SaveFailureNotice.h"
#include "UI/TentUpgradeUI.h"
#include "UI/UpgradeSectionUI.h"
#include "Visuals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "packages/TweenManagers/RectMoveTween.h"
#include "packages/TweenManagers/ScaleTween.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using Quorvane::TweenManagers::RectMoveTween;
using Quorvane::TweenManagers::ScaleTween;
using Quorvane::TweenManagers::TweenCompleteMode;
using Quorvane::TweenManagers::TweenGeneralSettings;
namespace palette = kit::palette;

// Used as the anchor of most nodes, so their positions are offsets from the middle of the parent,
// with y going up.
constexpr Vector2 CENTER{0.5f, 0.5f};
// Space between a panel's edge and what it holds, and between an icon and its number.
constexpr float INNER_MARGIN = 20;

// The text can be left empty where a behaviour fills it in later; the returned reference is what
// gets wired to that behaviour.
engine::Text& Label(Transform& parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    float fontSize, Color color = palette::Ink, TextAnchor align = TextAnchor::MiddleLeft,
                    bool bold = true) {
    auto& label =
        kit::AddText(kit::UiNode(name, parent, CENTER, at, size).gameObject(), text, fontSize, color, align, bold);
    // Only the red channel is tested, as a cheap measure of darkness. The green of the "Next"
    // value, {0.2, 0.55, 0.22}, counts as dark too and loses its outline, while white with red 1
    // keeps it.
    if (color.r < 0.5f) label.outlineColor = Color::clear();  // dark text on a light panel needs no outline
    return label;
}

engine::Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, const std::string& sprite,
                       float rotation = 0) {
    auto& rt = kit::UiNode(name, parent, CENTER, at, size);
    // Degrees about the axis that points out of the screen, so a negative angle turns the picture
    // clockwise.
    rt.transform().SetLocalEulerAngles({0, 0, rotation});
    auto& image = kit::AddImage(rt.gameObject(), sprite);
    // The sprite keeps its proportions inside `size`, so the size is a limit and a picture may
    // fill only one side of it.
    image.preserveAspect = true;
    return image;
}

// A button drawn with the sliced white button tinted `color`, with a click sound.
engine::Button& ButtonAt(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color,
                         const std::string& sound = "button") {
    auto& rt = kit::UiNode(name, parent, CENTER, at, size);
    // The final `true` makes the image take touches; without it a press would pass through to the
    // joystick's area below.
    auto& image = kit::AddImage(rt.gameObject(), "ui_button", color, true);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = image;
    auto& click = AddSound(rt.gameObject(), sound, 0.6f);
    // The handler outlives this function, so it holds a Ref and tests it before use instead of
    // keeping a plain reference to the sound.
    button.onClick.Add([source = engine::Ref<engine::AudioSource>(click)] {
        if (source) source->Play();
    });
    return button;
}

// A pop of the scale, played on each change of what `target` shows.
ScaleTween& Pop(GameObject& holder, Transform& target, float scale) {
    // The tween component sits on `holder` but scales `target`, so a panel can own the effect
    // while just its icon moves.
    auto& pop = holder.AddComponent<ScaleTween>();
    pop.SetTweeningTransform(target);
    pop.SetScaleTarget({scale, scale, 1});
    // Two yoyo loops make one pop: 0.09 s up to the target scale and 0.09 s back, 0.18 s in all,
    // ending at the scale it began with.
    pop.TweenSettings.Duration = 0.09f;
    pop.TweenSettings.LoopAmount = 2;
    pop.TweenSettings.Loop = engine::tween::LoopType::Yoyo;
    pop.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Reset;  // a quick second pop starts from rest
    return pop;
}

// Upgrade screens slide up into place with a page sound when they open.
void SlideInOnOpen(GameObject& holder, engine::RectTransform& panel, engine::FeedbackList<>& opened) {
    auto& slide = holder.AddComponent<RectMoveTween>();
    slide.SetTweeningTransform(panel);
    // The resting place is read once, here, so the panel must already stand at its final position
    // when this is called.
    const Vector2 rest = panel.anchoredPosition();
    // With the From orientation this is the start of the move and not its end. A panel resting at
    // y 36 starts at -664; even the tallest one, 610 high with its pivot at the bottom, then has
    // its top at -54, wholly below the screen's edge.
    slide.SetTargetAnchoredDestination({rest.x, rest.y - 700, 0});
    slide.TweenSettings.Orientation = TweenGeneralSettings::TweenOrientation::From;
    slide.TweenSettings.Duration = 0.28f;
    // OutBack runs slightly past the resting place and settles back.
    slide.TweenSettings.EaseType = engine::tween::Ease::OutBack;
    slide.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Reset;
    auto& page = AddSound(holder, "page", 0.6f);
    opened.Add([slide = engine::Ref<RectMoveTween>(slide), page = engine::Ref<engine::AudioSource>(page)] {
        if (slide) slide->PlayTween();
        if (page) page->Play();
    });
}

// Money, the carried items and the quit button across the top of the screen.
void TopBar(LevelBuild& b, Transform& hud) {
    // Anchor and pivot are both the top left corner, so {28, -28} is the gap to the screen's edges
    // whatever the screen's size.
    auto& money = kit::UiNode("Money", hud, {0, 1}, {0, 1}, {28, -28}, {340, 104});
    kit::AddImage(money.gameObject(), "ui_panel_dark", {1, 1, 1, 0.92f});
    // The icon's centre sits one margin and a half-icon in; the number starts one margin past the icon.
    auto& coin = kit::UiNode("Coin", money.transform(), {0, 0.5f}, {0.5f, 0.5f}, {INNER_MARGIN + 42, 0}, {84, 84});
    kit::AddImage(coin.gameObject(), "icon_coin");
    // In numbers: the coin spans 20 to 104, the text starts at 124 and is 340 - 60 - 84 = 196
    // wide, so it ends at 320, one margin short of the panel's edge. A change of the panel's width
    // or the icon's size has to be made in these sums as well.
    auto& amount = kit::AddText(kit::UiNode("Amount", money.transform(), {0, 0.5f}, {0, 0.5f},
                                            {2 * INNER_MARGIN + 84, 0}, {340 - 3 * INNER_MARGIN - 84, 90})
                                    .gameObject(),
                                "0", 60, palette::Gold, TextAnchor::MiddleLeft);
    auto& moneyUI = money.gameObject().AddComponent<MoneyUI>();
    moneyUI.moneyText = amount;
    auto& pop = Pop(money.gameObject(), coin.transform(), 1.3f);
    auto& chime = AddSound(money.gameObject(), "coin", 0.7f);
    // Both effects hang on the MoneyUI's own feedback list, so this section needs no wallet
    // subscription of its own.
    moneyUI.MoneyUpdateFeedbacks.Add(
        [pop = engine::Ref<ScaleTween>(pop), chime = engine::Ref<engine::AudioSource>(chime)] {
            if (pop) pop->PlayTween();
            if (chime) chime->Play();
        });

    auto& bag = kit::UiNode("Inventory", hud, {1, 1}, {1, 1}, {-28, -28}, {320, 104});
    kit::AddImage(bag.gameObject(), "ui_panel_dark", {1, 1, 1, 0.92f});
    auto& bagIcon = kit::UiNode("Bag", bag.transform(), {0, 0.5f}, {0.5f, 0.5f}, {INNER_MARGIN + 40, 0}, {80, 80});
    kit::AddImage(bagIcon.gameObject(), "icon_bag");
    // The same sums as for the money, with an 80 wide icon: the text runs from 120 to 300 in a
    // panel 320 wide.
    auto& counter = kit::AddText(kit::UiNode("Count", bag.transform(), {0, 0.5f}, {0, 0.5f},
                                             {2 * INNER_MARGIN + 80, 0}, {320 - 3 * INNER_MARGIN - 80, 90})
                                     .gameObject(),
                                 "0/24", 54, palette::Cream, TextAnchor::MiddleLeft);
    // The inventory writes its own counter, so it is handed the text instead of a separate UI
    // behaviour being added. It is used without a test here: b.inventory must be set before the
    // HUD is built.
    b.inventory->inventoryCounterText = counter;
    auto& bagPop = Pop(bag.gameObject(), bagIcon.transform(), 1.25f);
    b.inventory->InventoryCollectFeedbacks.Add([pop = engine::Ref<ScaleTween>(bagPop)] {
        if (pop) pop->PlayTween();
    });

    auto& quit = ButtonAt(hud, "Quit", {0, 0}, {96, 96}, {0.86f, 0.36f, 0.34f, 1});
    // ButtonAt anchors to the middle of the parent, so the button is moved to the top right corner
    // afterwards. The position is set last because it is measured from the anchors to the pivot.
    auto& quitRect = *quit.GetComponent<engine::RectTransform>();
    quitRect.SetAnchors({1, 1}, {1, 1});
    quitRect.SetPivot({1, 1});
    // The bag's panel ends 28 + 104 = 132 below the top edge, which leaves 18 between it and this
    // button.
    quitRect.SetAnchoredPosition({-28, -150});
    Picture(quit.transform(), "Icon", {0, 0}, {60, 60}, "icon_quit");
    quit.gameObject().AddComponent<ApplicationCloser>().buttonRaycast = quit;
}

// The floating joystick: a transparent touch area over the whole screen, under everything else.
void Joystick(LevelBuild& b, Transform& hud) {
    auto& area = kit::UiFill("TouchArea", hud);
    // Fully transparent, but needed: touches land on images, and this one is what catches a drag
    // anywhere on the screen.
    kit::AddImage(area.gameObject(), "", Color::clear(), true);
    auto& joystick = area.gameObject().AddComponent<JoystickManager>();
    auto& background = kit::UiNode("Background", area.transform(), CENTER, {0, 0}, {280, 280});
    kit::AddImage(background.gameObject(), "ui_ring", {1, 1, 1, 0.75f});
    // A child of the ring, so the knob travels along when the ring is moved and its own position
    // is its offset from the ring's middle.
    auto& stick = kit::UiNode("Stick", background.transform(), CENTER, {0, 0}, {130, 130});
    kit::AddImage(stick.gameObject(), "ui_knob", {1, 1, 1, 0.95f});
    joystick.input = b.input;
    joystick.background = background;
    joystick.stick = stick;
    joystick.handleLimit = 100;
}

// One upgrade row: what it is, current -> next, and the price on the purchase button.
UpgradeSectionUI& UpgradeRow(Transform& panel, const std::string& name, float y, const std::string& icon,
                             const std::string& title) {
    // `y` is the row's offset from the panel's middle. Rows are 150 high, so two of them need
    // offsets more than 150 apart.
    auto& row = kit::UiNode(name, panel, CENTER, {0, y}, {960, 150});
    kit::AddImage(row.gameObject(), "ui_tab", {0.93f, 0.86f, 0.74f, 1});
    Transform& r = row.transform();
    Picture(r, "Icon", {-405, 0}, {96, 96}, icon);
    Label(r, "Title", {-190, 36}, {300, 50}, title, 36);
    // Current, next and price start empty; the row's UpgradeSectionUI is given these texts to
    // fill.
    auto& current = Label(r, "Current", {-290, -24}, {110, 60}, "", 46, palette::Ink, TextAnchor::MiddleCenter);
    Label(r, "Arrow", {-200, -24}, {60, 60}, "\xE2\x86\x92", 46, palette::Ink, TextAnchor::MiddleCenter);
    auto& next = Label(r, "Next", {-110, -24}, {110, 60}, "", 46, {0.2f, 0.55f, 0.22f, 1}, TextAnchor::MiddleCenter);

    // Spans 145 to 455 from the row's middle, inside the row's half width of 480 and clear of the
    // "Next" value, which ends at -55.
    auto& button = ButtonAt(r, "Buy", {300, 0}, {310, 116}, palette::Affordable);
    Picture(button.transform(), "Coin", {-95, 0}, {60, 60}, "icon_coin");
    auto& price = kit::AddText(kit::UiNode("Price", button.transform(), CENTER, {30, 0}, {180, 90}).gameObject(), "",
                               50, Color::white(), TextAnchor::MiddleCenter);

    auto& section = row.gameObject().AddComponent<UpgradeSectionUI>();
    section.purchaseButton = button;
    section.purchaseButtonImage = button.GetComponent<engine::Image>();
    section.currentUpgradeText = current;
    section.nextUpgradeText = next;
    section.buttonText = price;
    // The button is drawn in the affordable colour from the start; both colours are passed on so
    // that the section can tint the button's image.
    section.availablePurchaseColor = palette::Affordable;
    section.unavailablePurchaseColor = palette::Unaffordable;
    return section;
}

// A bottom panel that opens while the player stands on an upgrade pad.
engine::RectTransform& ScreenPanel(Transform& holder, float height) {
    // Anchor and pivot are at the bottom middle, so a greater `height` grows upwards and the gap
    // of 36 below stays. The width of 1020 leaves 30 on each side of the 1080 wide reference
    // screen.
    auto& panel = kit::UiNode("Panel", holder, {0.5f, 0}, {0.5f, 0}, {0, 36}, {1020, height});
    // Takes the touches that land on it, so reaching for a button never walks the player off the pad.
    kit::AddImage(panel.gameObject(), "ui_panel", Color::white(), true);
    return panel;
}

// Plays a chime when money is spent while `screen` is open: a purchase on that screen.
class PurchaseChime : public engine::Behaviour {
public:
    // The panel that is switched on and off, not the holder carrying this component: the holder
    // stays active, so its state would tell nothing.
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::AudioSource> source;
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleWalletUpdated(int difference);
};

// The subscription lasts as long as the component, whether the panel is open or closed; the
// handler does the sorting out.
void PurchaseChime::Awake() { WalletManager::OnWalletUpdated().Add(this, &PurchaseChime::HandleWalletUpdated); }
// Must name the same object and method as Awake, or the wallet's event would go on calling a
// destroyed component.
void PurchaseChime::OnDestroy() { WalletManager::OnWalletUpdated().Remove(this, &PurchaseChime::HandleWalletUpdated); }
void PurchaseChime::HandleWalletUpdated(int difference) {
    // The event tells the amount but not what was bought, so an open screen stands for the reason.
    // A change of -50 with the panel open plays the sound; +50, or -50 with the panel closed, does
    // not.
    if (difference < 0 && screen && screen->activeInHierarchy() && source) source->Play();
}

// One screen serves both tents, so the icon, the names and the figures are handed to TentUpgradeUI
// instead of being fixed here as they are for the cashier.
void TentScreen(LevelBuild& b, Transform& hud) {
    auto& holder = kit::UiFill("TentUpgradeScreen", hud);
    auto& panel = ScreenPanel(holder.transform(), 610);
    Transform& p = panel.transform();
    auto& icon = Picture(p, "CauldronIcon", {-400, 195}, {150, 140}, "cauldron_purple");
    auto& cauldronName = Label(p, "CauldronName", {-90, 222}, {440, 64}, "", 50);
    auto& potionName =
        Label(p, "PotionName", {-90, 166}, {440, 50}, "", 36, {0.4f, 0.3f, 0.34f, 1}, TextAnchor::MiddleLeft, false);
    Picture(p, "PriceIcon", {250, 222}, {54, 54}, "icon_coin");
    auto& moneyGenerated = Label(p, "PotionPrice", {360, 222}, {150, 60}, "", 44);
    Picture(p, "TimeIcon", {250, 166}, {54, 54}, "icon_clock");
    auto& cooldown = Label(p, "BrewingTime", {360, 166}, {150, 60}, "", 44);
    auto& priceRow = UpgradeRow(p, "PotionPriceRow", 30, "icon_coin", "Potion price");
    auto& timeRow = UpgradeRow(p, "BrewingTimeRow", -140, "icon_clock", "Brewing time");
    // Lies at y -55, midway between the rows at 30 and -140, over the space they fill. Moving the
    // rows means moving this too.
    auto& none = Label(p, "NoUpgrades", {0, -55}, {900, 100}, "All upgrades bought!", 50, palette::Ink,
                       TextAnchor::MiddleCenter);

    // Put on the holder, with the slide and its sound, so that switching the panel off does not
    // switch off the behaviour that has to open it again.
    auto& screen = holder.gameObject().AddComponent<TentUpgradeUI>();
    screen.upgradeScreenObj = panel.gameObject();
    screen.moneyGeneratedText = moneyGenerated;
    screen.cooldownText = cooldown;
    screen.potionPriceUpgrade = priceRow;
    screen.brewingTimeUpgrade = timeRow;
    screen.cauldronIcon = icon;
    screen.cauldronName = cauldronName;
    screen.potionName = potionName;
    screen.noUpgradesAvailableText = none;
    screen.connectedTents = {b.purpleTent, b.orangeTent};
    // Called once the panel is in place, since the slide takes its resting position from it.
    SlideInOnOpen(holder.gameObject(), panel, screen.UpgradeScreenOpenFeedbacks);
}

void CashierScreen(LevelBuild& b, Transform& hud) {
    auto& holder = kit::UiFill("CashierUpgradeScreen", hud);
    auto& panel = ScreenPanel(holder.transform(), 430);
    Transform& p = panel.transform();
    Picture(p, "Icon", {-400, 105}, {170, 110}, "cashier");
    Label(p, "Name", {-90, 132}, {440, 64}, "Cashier", 50);
    Label(p, "Hint", {-55, 78}, {500, 50}, "Stand behind it to serve faster", 32, {0.4f, 0.3f, 0.34f, 1},
          TextAnchor::MiddleLeft, false);
    Picture(p, "TimeIcon", {250, 132}, {54, 54}, "icon_clock");
    auto& cooldown = Label(p, "PaymentTime", {360, 132}, {150, 60}, "", 44);
    auto& row = UpgradeRow(p, "PaymentTimeRow", -70, "icon_clock", "Payment time");
    // Shares the y of -70 with the only row, taking its place in the panel.
    auto& none = Label(p, "NoUpgrades", {0, -70}, {900, 100}, "All upgrades bought!", 50, palette::Ink,
                       TextAnchor::MiddleCenter);

    auto& screen = holder.gameObject().AddComponent<CashierUpgradeUI>();
    screen.upgradeScreenObj = panel.gameObject();
    screen.cooldownText = cooldown;
    screen.paymentProcessUpgrade = row;
    screen.noUpgradesAvailableText = none;
    screen.cashier = b.cashier;
    SlideInOnOpen(holder.gameObject(), panel, screen.UpgradeScreenOpenFeedbacks);
    auto& chime = holder.gameObject().AddComponent<PurchaseChime>();
    chime.screen = panel.gameObject();
    chime.source = AddSound(holder.gameObject(), "upgrade", 0.8f);
}

// The next button says "Play!" on the last slide.
class NextLabel : public engine::Behaviour {
public:
    engine::Ref<HowToPlayScreen> screen;
    engine::Ref<engine::Text> label;
    // A copy of the slide count taken at build time; it has to match the list given to the screen.
    int slides = 0;
    // Polls instead of listening for clicks. LateUpdate comes after the frame's updates, so the
    // label follows a step made earlier in the same frame.
    void LateUpdate() override {
        // With four slides, indexes 0 to 2 give "Next" and 3 gives "Play!". Using >= keeps "Play!"
        // for an index past the end as well.
        if (screen && label) label->SetText(screen->SlideIndex() >= slides - 1 ? "Play!" : "Next");
    }
};

struct SlideText {
    const char* title;
    std::vector<const char*> body;  // one label per line: labels do not wrap
};

void HowToPlay(Transform& hud) {
    auto& holder = kit::UiFill("HowToPlay", hud);
    kit::AddImage(holder.gameObject(), "white", palette::Shade, true);  // takes the touches meant for the joystick
    auto& frame = kit::UiNode("Frame", holder.transform(), CENTER, {0, 40}, {920, 1200});
    frame.gameObject().AddComponent<FitInParent>().room = {1000, 1320};
    kit::AddImage(frame.gameObject(), "slide_frame");
    Transform& f = frame.transform();

    // The order is tied to the switch below, which picks the pictures by index. A new slide needs
    // its own case there, or it falls to the default and gets the selling pictures.
    const SlideText slideTexts[] = {
        {"Walk", {"Touch anywhere and drag", "to walk."}},
        {"Fight", {"In the meadow, circle fast", "round the slimes: your wand", "only hurts while you move.", "Each slime leaves essence."}},
        {"Brew", {"Bring essence to the tent", "and stay there while it", "brews, then put the potions", "on the shelf."}},
        {"Sell", {"Buyers pay at the counter.", "Spend the money to unlock", "more of the shop."}},
    };
    std::vector<engine::Ref<GameObject>> slides;
    for (std::size_t i = 0; i < std::size(slideTexts); ++i) {
        auto& slide = kit::UiFill("Slide" + std::to_string(i), f, 40);
        Transform& s = slide.transform();
        Label(s, "Title", {0, 450}, {800, 110}, slideTexts[i].title, 76, palette::Ink, TextAnchor::MiddleCenter);
        const auto& lines = slideTexts[i].body;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // Centres the block of lines on y -300 with 62 between them. Four lines stand at -207,
            // -269, -331 and -393, two at -269 and -331. The loop body runs only when there is at
            // least one line, so size() - 1 cannot wrap round here.
            const float y = -300 + (static_cast<float>(lines.size() - 1) / 2 - static_cast<float>(l)) * 62;
            Label(s, "Line" + std::to_string(l), {0, y}, {800, 60}, lines[l], 46, palette::Ink,
                  TextAnchor::MiddleCenter, false);
        }
        switch (i) {
            case 0:
                // Within a slide the later pictures draw over the earlier ones: the knob lies on
                // the ring and the hand on the knob.
                Picture(s, "Player", {-220, 80}, {150, 204}, "player_idle_0");
                Picture(s, "Ring", {110, 60}, {320, 320}, "ui_ring");
                Picture(s, "Knob", {170, 110}, {140, 140}, "ui_knob");
                Picture(s, "Hand", {220, 20}, {190, 190}, "icon_hand_drag");
                break;
            case 1:
                Picture(s, "Player", {-230, 60}, {150, 204}, "player_run_0");
                Picture(s, "Wand", {-80, 100}, {60, 186}, "wand", -50);
                Picture(s, "Slime", {160, 30}, {210, 186}, "enemy_slime_0");
                Picture(s, "Essence", {180, 200}, {90, 90}, "essence_purple");
                break;
            case 2:
                Picture(s, "Tent", {-190, 80}, {320, 293}, "tent_purple");
                // Turned a quarter clockwise, so that the upward arrow points right, from the tent
                // to the shelf.
                Picture(s, "Arrow", {20, 60}, {110, 110}, "icon_arrow_up", -90);
                Picture(s, "Shelf", {210, 40}, {260, 195}, "shelf");
                Picture(s, "Potion", {210, 110}, {64, 84}, "potion_purple");
                break;
            default:
                Picture(s, "Buyer", {-230, 70}, {126, 174}, "buyer_0");
                Picture(s, "Counter", {10, 30}, {290, 185}, "cashier");
                Picture(s, "Coin", {20, 190}, {100, 100}, "icon_coin");
                Picture(s, "Lock", {240, 70}, {110, 110}, "icon_lock");
                break;
        }
        if (i > 0) slide.gameObject().SetActive(false);  // the first slide shows; the screen steps on
        slides.emplace_back(slide.gameObject());
    }
    // A child of the frame and not of a slide, so a single button serves all the slides and stays
    // when they are switched. It is created after them and so draws on top.
    auto& next = ButtonAt(f, "Next", {0, -500}, {380, 124}, palette::Affordable, "page");
    auto& label = kit::AddText(kit::UiFill("Label", next.transform()).gameObject(), "Next", 56, Color::white());

    auto& screen = holder.gameObject().AddComponent<HowToPlayScreen>();
    // The list is in playing order, and its first entry is the one slide left active above.
    screen.slides = slides;
    screen.nextButton = next;
    auto& nextLabel = holder.gameObject().AddComponent<NextLabel>();
    nextLabel.screen = screen;
    nextLabel.label = label;
    nextLabel.slides = static_cast<int>(slides.size());
}

// While progress cannot be saved: a small dark strip above the tutorial's hint, clear of the top bar and
// under the screens that open over the level. It takes no touches, so the joystick works through it.
void SaveNotice(GameObject& holder) {
    auto& strip = kit::UiNode("SaveNotice", holder.transform(), {0.5f, 0}, {0, HINT_BOTTOM + HINT_HEIGHT + 16}, {1040, 176});
    kit::AddImage(strip.gameObject(), "ui_panel_dark", {1, 1, 1, 0.88f});
    // Each box is 10 higher than its font size. Title, reason and path fill 71 to 21, 17 to -25
    // and -31 to -69, so they neither overlap nor leave the strip, which reaches 88 each way.
    auto line = [&strip](const char* name, float y, float size, Color color, bool bold) -> engine::Text& {
        return kit::AddText(kit::UiNode(name, strip.transform(), CENTER, {0, y}, {980, size + 10}).gameObject(), "",
                            size, color, TextAnchor::MiddleCenter, bold);
    };
    // Goes on the HUD's root and not on the strip: the strip starts switched off, and a behaviour
    // on it would be off too and could not show it.
    auto& notice = holder.AddComponent<SaveFailureNotice>();
    notice.noticeObj = strip.gameObject();
    notice.titleText = line("Title", 46, 40, palette::Gold, true);
    notice.reasonText = line("Reason", -4, 32, palette::Cream, false);
    notice.pathText = line("Path", -50, 28, palette::Cream, false);
    strip.gameObject().SetActive(false);
}

}  // namespace

// Needs b.inventory, b.input, the tents and the cashier filled in first, because the sections copy
// or use them at once and do not look again later.
void BuildHud(LevelBuild& b) {
    GameObject& root = GameObject::Create("HUD");
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    // The sizes and offsets in the sections are in units of this 1080 by 1920 portrait screen.
    // Matching at 0.5 weighs width and height equally when scaling to another shape.
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 10;
    root.AddComponent<ResolutionSetter>();
    b.hud = canvas;
    // Later children draw on top and take touches first: the joystick's area lies under everything.
    Joystick(b, root.transform());
    TopBar(b, root.transform());
    // Before the upgrade screens, so that they cover the notice when they open.
    SaveNotice(root);
    TentScreen(b, root.transform());
    CashierScreen(b, root.transform());
    // Last, so that its shade covers the top bar and the quit button too and takes their touches
    // while the slides are shown.
    HowToPlay(root.transform());
}

}  // namespace content
