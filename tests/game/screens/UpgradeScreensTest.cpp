/*
 * Builds the cashier's and the tents' upgrade screens from bare game objects and checks them from
 * outside: the tests raise the open and dismiss events, click purchase buttons and read back
 * labels, colours, the wallet, the save data and the save file. Each fixture wires its objects
 * inside one CreationBatch, so the components start with their fields set. A purchase takes the
 * money first, which re-syncs the open screen at the old level, then raises the level and re-syncs
 * again. The expected numbers follow from the small upgrade tables in the SetUp methods.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "LogCheck.h"
#include "UI/CashierUpgradeUI.h"
#include "UI/TentUpgradeUI.h"
#include "UI/UpgradeSectionUI.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Row::available() compares the image with this exact colour, so the two constants must stay
// different from each other.
const Color AVAILABLE{0, 1, 0, 1};
const Color UNAVAILABLE{1, 0, 0, 1};

// One row as the screens' prefabs hold it: a purchase button with its image and three labels.
struct Row {
    // The pointers own nothing and are null until MakeRow fills them. Copying a Row copies the
    // pointers, so a fixture's copy still reads the live components, and it dangles once their
    // objects are destroyed.
    UpgradeSectionUI* ui = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    Text* current = nullptr;
    Text* next = nullptr;
    Text* price = nullptr;

    // Asks the row's own object; hiding the screen above it is checked separately through the
    // screen object.
    bool shown() const { return ui->gameObject().activeSelf(); }
    // Affordability is read from the colour because the button stays interactable in both states.
    bool available() const { return image->color() == AVAILABLE; }
    // The order is current value, next value, price; the expected lists in the tests depend on it.
    std::vector<std::string> texts() const { return {current->text(), next->text(), price->text()}; }
};

// The price label sits under the button, the other two labels under the row itself, so hiding the
// row's object takes all of them along. With a null parent the row has no screen above it.
Row MakeRow(const std::string& name, Transform* parent) {
    Row r;
    GameObject& go = GameObject::Create(name, parent);
    GameObject& buttonObject = GameObject::Create(name + "Button", &go.transform());
    r.button = &buttonObject.AddComponent<Button>();
    r.image = &buttonObject.AddComponent<Image>();
    r.price = &GameObject::Create(name + "Price", &buttonObject.transform()).AddComponent<Text>();
    r.current = &GameObject::Create(name + "Current", &go.transform()).AddComponent<Text>();
    r.next = &GameObject::Create(name + "Next", &go.transform()).AddComponent<Text>();
    // The component is added before its fields are assigned. The caller must therefore hold a
    // CreationBatch, or the creation hooks would run on a row that is not wired yet.
    r.ui = &go.AddComponent<UpgradeSectionUI>();
    r.ui->purchaseButton = *r.button;
    r.ui->purchaseButtonImage = *r.image;
    r.ui->currentUpgradeText = *r.current;
    r.ui->nextUpgradeText = *r.next;
    r.ui->buttonText = *r.price;
    r.ui->availablePurchaseColor = AVAILABLE;
    r.ui->unavailablePurchaseColor = UNAVAILABLE;
    return r;
}

class UpgradeSectionUITest : public ScreensFixture {};

TEST_F(UpgradeSectionUITest, ColoursByAffordabilitySetsItsTextsAndPassesClicksOn) {
    Row row;
    {
        // The inner scope ends the batch before the first click, so the row is fully created by
        // the time it is used.
        CreationBatch batch;
        row = MakeRow("Row", nullptr);
    }
    Click(*row.button);  // no subscribers: nothing happens
    int clicks = 0;
    // Added after the first click, so the count of 1 below belongs to the second click alone.
    row.ui->OnPurchaseButtonClicked.Add([&] { ++clicks; });
    row.ui->SetPurchaseAvailableState(false);
    EXPECT_EQ(row.image->color(), UNAVAILABLE);
    EXPECT_TRUE(row.button->interactable) << "only the colour changes";
    // The click is passed on even in the unavailable colour. The row itself refuses nothing;
    // turning down a purchase is left to the screen that listens to it.
    Click(*row.button);
    EXPECT_EQ(clicks, 1);
    row.ui->SetPurchaseAvailableState(true);
    EXPECT_EQ(row.image->color(), AVAILABLE);
    row.ui->SetCurrentUpgradeText("3s");
    row.ui->SetNextUpgradeText("2.5s");
    row.ui->SetButtonText("100");
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"3s", "2.5s", "100"}));
}

// ---------------- cashier ----------------

class CashierUpgradeUITest : public ScreensFixture {
protected:
    // The base SetUp has to come first, before any object or setting is made here.
    void SetUp() override {
        ScreensFixture::SetUp();
        auto settings = std::make_shared<CashierSettingsDatabase>();
        // Each entry is a value and the price of reaching it, and the level is the index. At level
        // 0 the value is 3 s and the next step costs 100; at level 1 it is 2.5 s and the next
        // costs 250. Both steps together cost 350, and level 2 is the last.
        settings->PaymentProcesssTimeUpgrades = {{3.0f, 0}, {2.5f, 100}, {2.0f, 250}};
        CreationBatch batch;  // like a scene build: creation hooks once everything is wired
        GameObject& cashierObject = GameObject::Create("Cashier");
        cashier = &cashierObject.AddComponent<CashierLogic>();
        cashier->cashierSettings = settings;
        cashier->potionMarkerObj = &GameObject::Create("Marker", &cashierObject.transform());

        GameObject& canvas = GameObject::Create("Canvas");
        // The screen is a child of the canvas while the CashierUpgradeUI component sits on the
        // canvas itself. Hiding the screen thus leaves the component's own object active, and it
        // can still answer the next open event.
        screen = &GameObject::Create("CashierScreen", &canvas.transform());
        cooldown = &MakeText("Cooldown", &screen->transform());
        row = MakeRow("PaymentRow", &screen->transform());
        noUpgrades = &MakeText("NoUpgrades", &screen->transform());
        ui = &canvas.AddComponent<CashierUpgradeUI>();
        ui->upgradeScreenObj = screen;
        ui->cooldownText = *cooldown;
        ui->paymentProcessUpgrade = *row.ui;
        ui->noUpgradesAvailableText = *noUpgrades;
        ui->cashier = *cashier;
        ui->UpgradeScreenOpenFeedbacks.Add([this] { ++opened; });
    }
    // Raises the cashier's own event, so the tests need no player walking into a trigger.
    void Open() { cashier->OnUpgradeScreenCalled.Raise(*cashier); }
    void Dismiss() { cashier->OnUpgradeScreenDismissed.Raise(*cashier); }
    // Reads the level from the save data rather than from a label, which lets a test tell a
    // purchase that was made from one that is merely displayed.
    int Level() const { return GameManager::SaveData().CashierData().PaymentProcessTimeUpgradeLevel(); }

    CashierLogic* cashier = nullptr;
    CashierUpgradeUI* ui = nullptr;
    GameObject* screen = nullptr;
    Text* cooldown = nullptr;
    Text* noUpgrades = nullptr;
    Row row;
    int opened = 0;
};

TEST_F(CashierUpgradeUITest, CreatedHiddenAndOpensWithTheCurrentLevel) {
    EXPECT_FALSE(screen->activeSelf());
    struct Case {
        int money;
        bool available;
    };
    // The amounts lie around the first price of 100: 99 is one short, 100 is exactly enough, 5000
    // is plenty. Labels must be the same in all three cases, since money affects the colour alone.
    for (const auto& c : std::vector<Case>{{99, false}, {100, true}, {5000, true}}) {
        SCOPED_TRACE(c.money);
        // Set while the screen is closed, so the colour checked below has to come from the opening
        // itself.
        WalletManager::SetPlayerMoney(c.money);
        const int before = opened;
        Open();
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_EQ(opened, before + 1) << "the open feedbacks on every opening";
        EXPECT_EQ(cooldown->text(), "3s");
        EXPECT_TRUE(row.shown());
        EXPECT_EQ(row.texts(), (std::vector<std::string>{"3s", "2.5s", "100"}));
        EXPECT_EQ(row.available(), c.available);
        EXPECT_FALSE(noUpgrades->gameObject().activeSelf());
        Dismiss();
        EXPECT_FALSE(screen->activeSelf());
    }
}

TEST_F(CashierUpgradeUITest, PurchasePaysThroughTheWalletRaisesTheLevelAndResyncsTwice) {
    // 350 pays for both steps, but one click must buy just one of them: 350 - 100 leaves 250.
    WalletManager::SetPlayerMoney(350);
    Open();
    // Subscribed after the screen: sees the state of its first re-sync.
    std::vector<std::string> atWalletEvent;
    WalletManager::OnWalletUpdated().Add([&](int difference) {
        atWalletEvent = {std::to_string(difference), cooldown->text(), row.current->text(),
                         row.available() ? "available" : "unavailable"};
    });
    Click(*row.button);
    EXPECT_EQ(atWalletEvent, (std::vector<std::string>{"-100", "3s", "3s", "available"}))
        << "the wallet's re-sync still shows the old level, with the new money (250 for 250)";
    EXPECT_EQ(WalletManager::PlayerMoney(), 250);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(cooldown->text(), "2.5s");
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"2.5s", "2s", "250"}));
    // The next price is now 250 and the wallet holds 250, so having exactly the price counts as
    // affordable. This colour comes from the re-sync after the level was raised.
    EXPECT_TRUE(row.available());
}

TEST_F(CashierUpgradeUITest, PurchaseReachesTheFileWithTheMoneyPaid) {
    WalletManager::SetPlayerMoney(100);
    Open();
    // With the earlier file gone, whatever ReadSave returns below must have been written by the
    // click.
    RemoveSave();
    Click(*row.button);
    auto disk = ReadSave();
    // Money and level are read from the same file: 100 - 100 leaves 0, and the level must be there
    // too. A save made between paying and raising the level, with none after it, would fail the
    // next check.
    EXPECT_EQ(disk->PlayerMoney(), 0);
    EXPECT_EQ(disk->CashierData().PaymentProcessTimeUpgradeLevel(), 1) << "the level bought is saved with its price";
}

TEST_F(CashierUpgradeUITest, RefusedPurchaseChangesNothing) {
    // One short of the price of 100, the nearest amount that must be refused.
    WalletManager::SetPlayerMoney(99);
    Open();
    // Removed before the click, so that a file found afterwards would prove that a refused
    // purchase still saved.
    RemoveSave();
    int walletEvents = 0;
    WalletManager::OnWalletUpdated().Add([&](int) { ++walletEvents; });
    Click(*row.button);
    // A refusal must not even announce a wallet change of zero.
    EXPECT_EQ(walletEvents, 0);
    EXPECT_EQ(WalletManager::PlayerMoney(), 99);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(SaveOnDisk());
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"3s", "2.5s", "100"}));
    EXPECT_FALSE(row.available());
}

TEST_F(CashierUpgradeUITest, LastLevelHidesTheRowAndShowsTheNoUpgradesText) {
    // Exactly the sum of both prices: 350 - 100 - 250 = 0. The second click works on the row as
    // the first one left it, now asking 250.
    WalletManager::SetPlayerMoney(350);
    Open();
    Click(*row.button);
    Click(*row.button);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_EQ(cooldown->text(), "2s");
    EXPECT_FALSE(row.shown());
    EXPECT_TRUE(noUpgrades->gameObject().activeSelf());
    // A click that arrives anyway buys nothing.
    WalletManager::SetPlayerMoney(1000);
    // The row is hidden by now, so the event is raised directly instead of through the button. The
    // wallet was filled to 1000 first, so the purchase can fail for want of a further level but
    // not for want of money.
    row.ui->OnPurchaseButtonClicked.Raise();
    EXPECT_EQ(WalletManager::PlayerMoney(), 1000);
    EXPECT_EQ(Level(), 2);
}

TEST_F(CashierUpgradeUITest, FollowsWalletChangesOnlyWhileOpen) {
    // 60 is below the price of 100, and the 40 earned next brings it to exactly 100.
    WalletManager::SetPlayerMoney(60);
    Open();
    EXPECT_FALSE(row.available());
    WalletManager::EarnMoney(40);  // a sale at the cashier
    EXPECT_TRUE(row.available()) << "without reopening";
    Dismiss();
    // Leaves 50, too little for the upgrade, yet the row keeps its available colour until the
    // screen is opened again.
    EXPECT_TRUE(WalletManager::TrySpendMoney(50));
    EXPECT_TRUE(row.available()) << "a closed screen is left alone";
    Open();
    EXPECT_FALSE(row.available()) << "the opening shows the money of that moment";
}

TEST_F(CashierUpgradeUITest, DestroyedScreenStopsListening) {
    // Compared with its earlier value rather than with zero, because the wallet may have other
    // listeners; the screen accounts for exactly one.
    const std::size_t wallet = WalletManager::OnWalletUpdated().Count();
    // Destroys the canvas, which also takes the screen, its labels and the row below it. The
    // fixture's pointers to them must not be used after this.
    DestroyImmediate(&ui->gameObject());
    EXPECT_EQ(WalletManager::OnWalletUpdated().Count(), wallet - 1);
    EXPECT_TRUE(cashier->OnUpgradeScreenCalled.Empty());
    EXPECT_TRUE(cashier->OnUpgradeScreenDismissed.Empty());
    // Raises the wallet event once more: a handler left behind would now run on a destroyed
    // component.
    WalletManager::EarnMoney(5);
}

// ---------------- tents ----------------

class TentUpgradeUITest : public ScreensFixture {
protected:
    // Sets up two tents with different tables behind one screen. Purple has two price steps, for
    // 50 and 120, and one brewing step for 40, 210 in all; orange has one brewing step and no
    // price step.
    void SetUp() override {
        ScreensFixture::SetUp();
        auto purple = std::make_shared<TentSettingsDatabase>();
        purple->CauldronName = "Violet Cauldron";
        purple->PotionName = "Dusk Draught";
        purple->CauldronIcon = SpriteRegistry::Get("cauldron_purple");
        purple->PotionPriceUpgrades = {{10, 0}, {15, 50}, {25, 120}};
        purple->PotionBrewingTimeUpgrades = {{3.0f, 0}, {2.5f, 40}};
        auto orange = std::make_shared<TentSettingsDatabase>();
        orange->CauldronName = "Ember Cauldron";
        orange->PotionName = "Sun Tonic";
        orange->CauldronIcon = SpriteRegistry::Get("cauldron_orange");
        // A single entry means the first level is already the last, which gives the tests a row
        // that is hidden from the first opening.
        orange->PotionPriceUpgrades = {{7, 0}};
        orange->PotionBrewingTimeUpgrades = {{4.0f, 0}, {3.25f, 30}};

        // Spans the tents as well as the screen, since MakeTent also assigns fields after adding
        // its component.
        CreationBatch batch;
        first = &MakeTent("PurpleTent", 1, EssenceType::Purple, purple);
        second = &MakeTent("OrangeTent", 2, EssenceType::Orange, orange);
        GameObject& canvas = GameObject::Create("Canvas");
        screen = &GameObject::Create("TentScreen", &canvas.transform());
        ui = &canvas.AddComponent<TentUpgradeUI>();
        ui->upgradeScreenObj = screen;
        ui->moneyGeneratedText = MakeText("MoneyGenerated", &screen->transform());
        ui->cooldownText = MakeText("Cooldown", &screen->transform());
        priceRow = MakeRow("PriceRow", &screen->transform());
        timeRow = MakeRow("TimeRow", &screen->transform());
        ui->potionPriceUpgrade = *priceRow.ui;
        ui->brewingTimeUpgrade = *timeRow.ui;
        ui->cauldronIcon = GameObject::Create("Icon", &screen->transform()).AddComponent<Image>();
        ui->cauldronName = MakeText("CauldronName", &screen->transform());
        ui->potionName = MakeText("PotionName", &screen->transform());
        ui->noUpgradesAvailableText = MakeText("NoUpgrades", &screen->transform());
        // One screen listens to both tents and tells them apart by the tent passed along with the
        // event.
        ui->connectedTents = {*first, *second};
        ui->UpgradeScreenOpenFeedbacks.Add([this] { ++opened; });
    }
    // Must run inside a CreationBatch, because the id, kind and settings are assigned after
    // AddComponent. The id is the key of the tent's record in the save data, so two tents need
    // different ones.
    TentLogic& MakeTent(const std::string& name, int id, EssenceType kind, std::shared_ptr<TentSettingsDatabase> settings) {
        GameObject& go = GameObject::Create(name);
        TentLogic& tent = go.AddComponent<TentLogic>();
        tent.tentId = id;
        tent.SetPotionEssenceType(kind);
        tent.tentSettings = std::move(settings);
        tent.potionsToProduceText = MakeText(name + "Queue", &go.transform());
        tent.upgradeArea = GameObject::Create(name + "UpgradeArea", &go.transform()).AddComponent<InteractionTrigger2D>();
        return tent;
    }
    void Open(TentLogic& tent) { tent.OnUpgradeScreenCalled.Raise(tent); }
    void Dismiss(TentLogic& tent) { tent.OnUpgradeScreenDismissed.Raise(tent); }
    // The header: cauldron name, potion name, price and brewing time labels.
    std::vector<std::string> Header() const {
        return {ui->cauldronName->text(), ui->potionName->text(), ui->moneyGeneratedText->text(), ui->cooldownText->text()};
    }
    bool NoUpgradesShown() const { return ui->noUpgradesAvailableText->gameObject().activeSelf(); }

    TentLogic* first = nullptr;
    TentLogic* second = nullptr;
    TentUpgradeUI* ui = nullptr;
    GameObject* screen = nullptr;
    Row priceRow, timeRow;
    int opened = 0;
};

TEST_F(TentUpgradeUITest, OpensForTheEnteredTentWithItsValuesAndPrices) {
    EXPECT_FALSE(screen->activeSelf());
    // Lies between the two prices, 40 and 50, so the rows must be coloured separately, each by its
    // own price.
    WalletManager::SetPlayerMoney(45);
    Open(*first);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(ui->CurrentSelectedTent(), first);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Header(), (std::vector<std::string>{"Violet Cauldron", "Dusk Draught", "10", "3s"}));
    EXPECT_EQ(ui->cauldronIcon->sprite(), SpriteRegistry::Get("cauldron_purple"));
    EXPECT_EQ(priceRow.texts(), (std::vector<std::string>{"10", "15", "50"}));
    EXPECT_EQ(timeRow.texts(), (std::vector<std::string>{"3s", "2.5s", "40"}));
    EXPECT_FALSE(priceRow.available()) << "45 < 50";
    EXPECT_TRUE(timeRow.available()) << "45 >= 40";
    EXPECT_FALSE(NoUpgradesShown());
}

TEST_F(TentUpgradeUITest, SwitchesBetweenConnectedTentsAndAnyDismissalCloses) {
    Open(*first);
    Open(*second);  // the player reached the second tent's area before leaving the first's
    EXPECT_EQ(ui->CurrentSelectedTent(), second);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Header(), (std::vector<std::string>{"Ember Cauldron", "Sun Tonic", "7", "4s"}));
    EXPECT_EQ(ui->cauldronIcon->sprite(), SpriteRegistry::Get("cauldron_orange"));
    EXPECT_FALSE(priceRow.shown()) << "the orange price has no further level";
    EXPECT_TRUE(timeRow.shown());
    EXPECT_EQ(timeRow.texts(), (std::vector<std::string>{"4s", "3.25s", "30"}));
    // The dismissal comes from a tent that is no longer the selected one and still closes the
    // screen and clears the selection.
    Dismiss(*first);  // the first tent's late dismissal
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(ui->CurrentSelectedTent(), nullptr);
}

TEST_F(TentUpgradeUITest, PurchasesRaiseTheShownTentsLevelsAndTheLastLevelsHideTheirRows) {
    // The sum of the three purple steps, 40 + 50 + 120, so the last purchase ends at exactly 0.
    WalletManager::SetPlayerMoney(210);
    Open(*first);
    std::vector<std::string> priceAtWalletEvent;
    // Records the price label at each payment. The brewing purchase finds 10, the first price
    // purchase still finds 10 and the second finds 15, each the value before its own level is
    // raised.
    WalletManager::OnWalletUpdated().Add([&](int) { priceAtWalletEvent.push_back(ui->moneyGeneratedText->text()); });

    Click(*timeRow.button);  // 210 - 40
    EXPECT_FALSE(timeRow.shown()) << "its last level";
    EXPECT_TRUE(priceRow.shown());
    EXPECT_FALSE(NoUpgradesShown()) << "one upgrade still has a level";
    EXPECT_EQ(ui->cooldownText->text(), "2.5s");
    EXPECT_EQ(first->BrewingTime(), 2.5f);

    Click(*priceRow.button);  // 170 - 50
    EXPECT_EQ(priceRow.texts(), (std::vector<std::string>{"15", "25", "120"}));
    EXPECT_EQ(ui->moneyGeneratedText->text(), "15");
    EXPECT_TRUE(priceRow.available()) << "120 for 120";
    // The potion price is also kept per potion kind in the global price data, and a purchase has
    // to update it there too.
    EXPECT_EQ(GameManager::SaveData().GlobalPotionPriceData().PurplePotionPrice(), 15);

    Click(*priceRow.button);  // 120 - 120
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_FALSE(priceRow.shown());
    EXPECT_TRUE(NoUpgradesShown());
    EXPECT_EQ(ui->moneyGeneratedText->text(), "25");
    // Each purchase's wallet re-sync came before its level was raised.
    EXPECT_EQ(priceAtWalletEvent, (std::vector<std::string>{"10", "10", "15"}));
    EXPECT_EQ(second->PotionPrice(), 7) << "the other tent is untouched";
}

TEST_F(TentUpgradeUITest, PurchaseReachesTheFileWithTheMoneyPaid) {
    WalletManager::SetPlayerMoney(100);
    Open(*first);
    RemoveSave();
    Click(*priceRow.button);
    auto disk = ReadSave();
    EXPECT_EQ(disk->PlayerMoney(), 50);
    // Points into the object held by disk, which therefore has to stay alive while the record is
    // read.
    ITentData* saved = disk->AllTentsData().TentsData().Find(1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PotionPriceUpgradeLevel(), 1);
    EXPECT_EQ(disk->GlobalPotionPriceData().PurplePotionPrice(), 15);
    // 50 is left after the first purchase and this one costs 40. It has to write the file again,
    // this time with the brewing level.
    Click(*timeRow.button);
    EXPECT_EQ(ReadSave()->AllTentsData().TentsData().Find(1)->BrewingTimeUpgradeLevel(), 1);
}

TEST_F(TentUpgradeUITest, RefusedPurchaseAndClosedScreenChangeNothing) {
    // Below both purple prices, 50 and 40; the 100 earned later makes 130, enough for either.
    WalletManager::SetPlayerMoney(30);
    Open(*first);
    Click(*priceRow.button);
    EXPECT_EQ(WalletManager::PlayerMoney(), 30);
    EXPECT_EQ(first->PotionPrice(), 10);
    EXPECT_EQ(priceRow.texts(), (std::vector<std::string>{"10", "15", "50"}));
    Dismiss(*first);
    WalletManager::EarnMoney(100);
    EXPECT_FALSE(priceRow.available()) << "a closed screen is not re-synced";
    Open(*first);
    EXPECT_TRUE(priceRow.available());
}

TEST_F(TentUpgradeUITest, DestroyedScreenStopsListening) {
    const std::size_t wallet = WalletManager::OnWalletUpdated().Count();
    DestroyImmediate(&ui->gameObject());
    EXPECT_EQ(WalletManager::OnWalletUpdated().Count(), wallet - 1);
    // The screen subscribed to each connected tent, so both have to be released, not just the one
    // last shown.
    for (TentLogic* tent : {first, second}) {
        EXPECT_TRUE(tent->OnUpgradeScreenCalled.Empty());
        EXPECT_TRUE(tent->OnUpgradeScreenDismissed.Empty());
    }
    // Both calls would reach a destroyed screen if a subscription were left.
    Open(*first);
    WalletManager::EarnMoney(5);
}

// ---------------- a purchase whose save cannot be written ----------------

TEST_F(CashierUpgradeUITest, APurchaseWhoseSaveFailsIsAppliedAndReachesTheFileWithTheNextGoodSave) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    WalletManager::SetPlayerMoney(100);
    Open();
    // The failures start here, after the money is set and the screen opened. The file read further
    // down is therefore an earlier one, with level 0.
    FailingSaveFileWriter& disk = InjectSaveFailures();
    // A nonzero error makes writes fail with that code, here a full disk; setting it back to 0
    // lets them succeed again.
    disk.error = ENOSPC;
    // The failed write must not come out of the click as an exception, or the rest of the purchase
    // would be skipped after the money was taken.
    EXPECT_NO_THROW(Click(*row.button));
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_EQ(Level(), 1) << "the level paid for is bought";
    EXPECT_EQ(cooldown->text(), "2.5s");
    EXPECT_EQ(ReadSave()->CashierData().PaymentProcessTimeUpgradeLevel(), 0);
    EXPECT_GE(disk.failedWrites, 1);
    disk.error = 0;
    // The purchase lives on in memory, so an ordinary save is enough to bring the file up to date
    // without buying again.
    SavingManager::Save();
    auto saved = ReadSave();
    EXPECT_EQ(saved->PlayerMoney(), 0);
    EXPECT_EQ(saved->CashierData().PaymentProcessTimeUpgradeLevel(), 1);
}

TEST_F(TentUpgradeUITest, PurchasesWhoseSavesFailAreAppliedAndReachTheFileWithTheNextGoodSave) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    WalletManager::SetPlayerMoney(100);
    Open(*first);
    FailingSaveFileWriter& disk = InjectSaveFailures();
    disk.error = EIO;
    EXPECT_NO_THROW(Click(*priceRow.button));
    EXPECT_NO_THROW(Click(*timeRow.button));
    // 100 - 50 - 40: both purchases go through although neither could be saved.
    EXPECT_EQ(WalletManager::PlayerMoney(), 10);
    EXPECT_EQ(first->PotionPrice(), 15);
    EXPECT_EQ(GameManager::SaveData().AllTentsData().TentsData().Find(1)->BrewingTimeUpgradeLevel(), 1);
    // Null rather than a record at level 0: the file dates from before the tent had any record.
    EXPECT_EQ(ReadSave()->AllTentsData().TentsData().Find(1), nullptr) << "the file is the last good one";
    disk.error = 0;
    SavingManager::Save();
    auto saved = ReadSave();
    EXPECT_EQ(saved->PlayerMoney(), 10);
    ITentData* tent = saved->AllTentsData().TentsData().Find(1);
    ASSERT_NE(tent, nullptr);
    EXPECT_EQ(tent->PotionPriceUpgradeLevel(), 1);
    EXPECT_EQ(tent->BrewingTimeUpgradeLevel(), 1);
}

}  // namespace
