/*
 * Checks the money display and the how-to-play slides against a running session. The display is
 * driven by wallet events and shows the saved amount, while the slides are driven by button clicks
 * and end by setting a flag in the save data. Both fixtures build their screen on an inactive
 * object and activate it last, so that creation sees the finished wiring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "UI/HowToPlayScreen.h"
#include "UI/MoneyUI.h"

using namespace engine;

namespace {

class MoneyUITest : public ScreensFixture {
protected:
    MoneyUI& MakeMoneyUI() {
        Text& label = MakeText("MoneyLabel");
        GameObject& go = GameObject::Create("Money");
        go.SetActive(false);  // the scene sets its references before the creation step
        MoneyUI& ui = go.AddComponent<MoneyUI>();
        ui.moneyText = label;
        // Added before activation, so feedback raised during creation would be counted too.
        ui.MoneyUpdateFeedbacks.Add([this] { ++feedbacks; });
        text = &label;
        go.SetActive(true);
        return ui;
    }
    Text* text = nullptr;
    int feedbacks = 0;
};

TEST_F(MoneyUITest, ShowsTheSavedMoneyAtCreationWithoutFeedback) {
    WalletManager::SetPlayerMoney(12500);
    MoneyUI& ui = MakeMoneyUI();
    EXPECT_EQ(text->text(), "12500");
    EXPECT_EQ(ui.Money(), 12500);
    EXPECT_EQ(feedbacks, 0);
}

TEST_F(MoneyUITest, FollowsEveryWalletChangeWithOneFeedbackEach) {
    WalletManager::SetPlayerMoney(1000);
    MakeMoneyUI();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
        int feedbacks;
    };
    // The steps share one wallet and one counter, so their order matters and each feedback number
    // is a running total. From 1000, the purchase leaves 750 and the sale makes 790. A refused
    // purchase raises nothing, while a sale for 0 still counts as a change.
    const std::vector<Step> steps{
        {"purchase", [] { EXPECT_TRUE(WalletManager::TrySpendMoney(250)); }, "750", 1},
        {"sale", [] { WalletManager::EarnMoney(40); }, "790", 2},
        {"refused purchase", [] { EXPECT_FALSE(WalletManager::TrySpendMoney(5000)); }, "790", 2},
        {"free sale", [] { WalletManager::EarnMoney(0); }, "790", 3},
        // The display reads the save, never adds the event's difference.
        {"money set without an event, then a sale", [] {
             WalletManager::SetPlayerMoney(5);
             // The saved 5 plus 1 gives 6; adding the difference to the shown 790 would give 791.
             WalletManager::EarnMoney(1);
         }, "6", 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(text->text(), s.shown);
        EXPECT_EQ(feedbacks, s.feedbacks);
    }
}

TEST_F(MoneyUITest, StopsListeningWhenDestroyed) {
    MoneyUI& ui = MakeMoneyUI();
    // Compared as a difference, so other listeners on the same static event don't matter.
    const std::size_t listening = WalletManager::OnWalletUpdated().Count();
    DestroyImmediate(&ui.gameObject());
    EXPECT_EQ(WalletManager::OnWalletUpdated().Count(), listening - 1);
    WalletManager::EarnMoney(10);
    EXPECT_EQ(feedbacks, 0);
}

class HowToPlayScreenTest : public ScreensFixture {
protected:
    HowToPlayScreen& MakeScreen(int slideCount) {
        GameObject& go = GameObject::Create("HowToPlay");
        go.SetActive(false);
        HowToPlayScreen& screen = go.AddComponent<HowToPlayScreen>();
        for (int i = 0; i < slideCount; ++i) {
            GameObject& slide = GameObject::Create("Slide" + std::to_string(i), &go.transform());
            slide.SetActive(i == 0);  // the scene shows the first slide
            screen.slides.emplace_back(&slide);
        }
        // The button is a child of the screen, so destroying the screen's object takes it along,
        // and each call makes a new one.
        button = &MakeButton("Next", &go.transform());
        screen.nextButton = *button;
        go.SetActive(true);
        return screen;
    }
    std::vector<int> ShownSlides(const HowToPlayScreen& screen) const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < screen.slides.size(); ++i)
            if (screen.slides[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    bool Seen() const { return GameManager::SaveData().HasSeenHowToPlayScreen(); }
    Button* button = nullptr;
};

TEST_F(HowToPlayScreenTest, EachClickShowsTheNextSlideAndTheLastClickClosesAndSetsTheFlag) {
    // With 3 slides, clicks 1 and 2 show slides 1 and 2 and the third closes. With 0 or 1 slides
    // the inner loop doesn't run and the first click closes.
    for (int slides : {0, 1, 3}) {
        SCOPED_TRACE(::testing::Message() << slides << " slides");
        // The previous round left the flag set, which would hide the next screen from the start.
        GameManager::SaveData().SetHasSeenHowToPlayScreen(false);
        HowToPlayScreen& screen = MakeScreen(slides);
        EXPECT_TRUE(screen.gameObject().activeSelf());
        for (int click = 1; click < slides; ++click) {
            Click(*button);
            EXPECT_EQ(ShownSlides(screen), std::vector<int>{click});
            EXPECT_TRUE(screen.gameObject().activeSelf());
            EXPECT_FALSE(Seen());
        }
        // With the old file gone, a save found after the click could only have been written by it.
        RemoveSave();
        Click(*button);
        EXPECT_FALSE(screen.gameObject().activeSelf());
        EXPECT_TRUE(Seen());
        EXPECT_FALSE(SaveOnDisk()) << "the flag waits for the session's next save";
        DestroyImmediate(&screen.gameObject());
    }
}

TEST_F(HowToPlayScreenTest, SeenFlagKeepsTheScreenHiddenFromCreation) {
    GameManager::SaveData().SetHasSeenHowToPlayScreen(true);
    HowToPlayScreen& screen = MakeScreen(2);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_EQ(button->onClick.Count(), 1u) << "listening either way";
}

// A button that outlives the screen keeps no handler of it.
TEST_F(HowToPlayScreenTest, ADestroyedScreenLeavesNoHandlerOnItsButton) {
    HowToPlayScreen& screen = MakeScreen(2);
    ASSERT_EQ(button->onClick.Count(), 1u);
    // Destroys only the component. The object and its child button live on, so the click below
    // would reach any handler left behind.
    DestroyImmediate(&screen);
    EXPECT_EQ(button->onClick.Count(), 0u);
    Click(*button);
}

TEST_F(HowToPlayScreenTest, FlagReachesTheFileWithTheNextSave) {
    HowToPlayScreen& screen = MakeScreen(1);
    Click(*button);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    // The click changed only the session's data, so an explicit save has to come before the file
    // is read.
    SavingManager::Save();
    EXPECT_TRUE(ReadSave()->HasSeenHowToPlayScreen());
}

}  // namespace
