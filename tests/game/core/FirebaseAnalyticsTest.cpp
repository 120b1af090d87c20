/*
 * Checks how analytics events are named, filled, held back and delivered to two fakes, the
 * analytics SDK and install attribution. Events raised before Initialize wait in a queue;
 * Initialize sends them in order, and later ones go out at once. The SDK receives parameter values
 * as text, while attribution receives the typed values, so the tests read both. ValueText, which
 * turns a value into text and limits its length, is also tested directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Services/Firebase/Modules/FirebaseAnalytics.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeInstallAttributionService.h"

using namespace engine;

namespace {

class FirebaseAnalyticsTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeAnalyticsService> sdk = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeInstallAttributionService> attribution = std::make_shared<FakeInstallAttributionService>();
    // Built from the two fakes above, so it must stay declared after them: members are constructed
    // in the order of declaration.
    FirebaseAnalytics analytics{sdk, attribution};
};

}  // namespace

TEST_F(FirebaseAnalyticsTest, EventsWaitUntilInitializeAndThenGoOutInOrder) {
    // The two readings enclose the moment the event is raised. Both are taken before Initialize,
    // so a time stamped on sending would fall after the second.
    const auto before = std::chrono::system_clock::now();
    analytics.EventSendSessionStart();
    const auto after = std::chrono::system_clock::now();
    analytics.EventSendPlayTime(300);
    analytics.EventSendAreaUnlocked(2);
    EXPECT_TRUE(sdk->events().empty());
    EXPECT_TRUE(attribution->events().empty());
    EXPECT_EQ(analytics.ScheduledEventCount(), 3u);

    analytics.Initialize();
    analytics.EventSendJuicesSold(500);
    // The three queued events come first, then the one raised after Initialize.
    const std::vector<std::string> order{"gameplay_session_start", "playtime_300s", "gameplay_area_unlocked",
                                         "economy_juices_sold"};
    EXPECT_EQ(sdk->eventNames(), order);
    auto sent = attribution->events();
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].name, order[i]);
    EXPECT_EQ(analytics.ScheduledEventCount(), 0u);

    // The session start keeps the moment it was raised, not the moment it went out.
    ASSERT_EQ(sent[0].parameters.size(), 1u);
    EXPECT_EQ(sent[0].parameters[0].key, "session_utc");
    auto raised = std::get<std::chrono::system_clock::time_point>(sent[0].parameters[0].value);
    EXPECT_GE(raised, before);
    EXPECT_LE(raised, after);
}

TEST_F(FirebaseAnalyticsTest, SendersBuildTheirParametersInOrder) {
    analytics.Initialize();
    analytics.EventSendAreaUnlocked(-3);
    analytics.EventSendJuicesSold(1000);
    analytics.EventSendTotalMoneyEarned(4200, EssenceType::Orange);
    analytics.EventSendTotalMoneyEarned(7, EssenceType::Purple);
    // The cast makes a value the enum has no name for; its number is sent as the text, here "5".
    analytics.EventSendTotalMoneyEarned(9, static_cast<EssenceType>(5));  // a value without a name
    analytics.FirebaseModuleFail(DependencyStatus::UnavailableOther);
    analytics.EventSendPlayTime(2400);
    // The seconds become part of the event name and keep a fraction only if there is one: 2400
    // gives "playtime_2400s" and 300.5 gives "playtime_300.5s".
    analytics.EventSendPlayTime(300.5);

    using P = std::vector<AnalyticsParameter>;
    struct Expected {
        std::string name;
        P parameters;
    };
    const std::vector<Expected> expected{
        {"gameplay_area_unlocked", P{{"area_id", "-3"}}},
        {"economy_juices_sold", P{{"juice_total_count", "1000"}}},
        {"total_money_earned", P{{"money_value", "4200"}, {"essence_type", "Orange"}}},
        {"total_money_earned", P{{"money_value", "7"}, {"essence_type", "Purple"}}},
        {"total_money_earned", P{{"money_value", "9"}, {"essence_type", "5"}}},
        {"firebase_module_fail", P{{"dependency_status", "UnavailableOther"}}},
        {"playtime_2400s", P{}},
        {"playtime_300.5s", P{}},
    };
    auto events = sdk->events();
    // Both lists are walked with one index below, so a differing count must end the test first.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].name);
        EXPECT_EQ(events[i].parameters, expected[i].parameters) << expected[i].name;
    }

    // Install attribution gets the values themselves, not their text.
    auto sent = attribution->events();
    ASSERT_EQ(sent.size(), expected.size());
    EXPECT_EQ(sent[1].parameters[0].value, ParameterValue{std::int64_t{1000}});
    // The enum parameter carries the number behind Orange, where the SDK got its name.
    EXPECT_EQ(std::get<EnumParameter>(sent[2].parameters[1].value).value, 1);
}

TEST_F(FirebaseAnalyticsTest, EveryPlayTimeEventPassesTheSameEmptyTable) {
    analytics.EventSendPlayTime(300);  // queued
    analytics.Initialize();
    analytics.EventSendPlayTime(600);
    analytics.EventSendAreaUnlocked(1);
    auto sent = attribution->events();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].parameters.empty());
    // One play time event went through the queue and the other straight out, yet both carry the
    // same table. The area event, which has a parameter, carries another.
    EXPECT_EQ(sent[0].table, sent[1].table);
    EXPECT_NE(sent[2].table, sent[0].table);
}

TEST_F(FirebaseAnalyticsTest, ValueTextIsCutToOneHundredCharacters) {
    const std::string a150(150, 'a');
    EXPECT_EQ(FirebaseAnalytics::ValueText(a150), std::string(100, 'a'));
    // Exactly at the limit nothing is cut.
    EXPECT_EQ(FirebaseAnalytics::ValueText(std::string(100, 'b')), std::string(100, 'b'));
    EXPECT_EQ(FirebaseAnalytics::ValueText(std::monostate{}), "");
    EXPECT_EQ(FirebaseAnalytics::ValueText(std::int64_t{-42}), "-42");
    // Counted in UTF-16 units: "é" is one, "😀" two and never split.
    std::string accents;
    for (int i = 0; i < 120; ++i) accents += "\xC3\xA9";
    // 120 letters of two bytes each are 240 bytes; the first 100 letters are the first 200 bytes,
    // so the limit does not count bytes.
    EXPECT_EQ(FirebaseAnalytics::ValueText(accents), accents.substr(0, 200));
    // 99 units plus 2 make 101, one over the limit. Cutting at 100 would halve the pair, so the
    // whole emoji goes and 99 characters remain.
    std::string emoji = std::string(99, 'x') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(FirebaseAnalytics::ValueText(emoji), std::string(99, 'x'));
    // A default time point is the start of the Unix epoch; the text is in UTC, with a 24-hour
    // clock and leading zeros.
    EXPECT_EQ(FirebaseAnalytics::ValueText(std::chrono::system_clock::time_point{}), "01/01/1970 00:00:00");
    // Month first, then day: 7 March 2024.
    EXPECT_EQ(FirebaseAnalytics::ValueText(std::chrono::system_clock::time_point{std::chrono::seconds{1709816709}}),
              "03/07/2024 13:05:09");
}
