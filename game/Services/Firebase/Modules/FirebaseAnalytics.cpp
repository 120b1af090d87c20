/*
 * Turns game events into named parameter tables and delivers each one to two services. The senders
 * build a table and pass it to DispatchEvent, which either delivers it or appends it to a queue
 * while sending is closed. Initialize opens sending and drains that queue from the front. Queued
 * tables keep their typed values, so text is made only at delivery.
 */
#include "Services/Firebase/Modules/FirebaseAnalytics.h"

#include <charconv>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/UtcTime.h"

namespace {

// Bytes of the first `maxUnits` UTF-16 code units of UTF-8 `text`; a character that needs a
// surrogate pair is kept whole or not at all.
std::string CutToUtf16Units(const std::string& text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t bytes = 1;
        // The lead byte gives the length of the character. A stray continuation byte such as 0x80
        // falls through to one byte and counts as one unit.
        if (lead >= 0xF0)
            bytes = 4;
        else if (lead >= 0xE0)
            bytes = 3;
        else if (lead >= 0xC0)
            bytes = 2;
        // Only four-byte characters lie above U+FFFF and cost two units. With 99 units used and a
        // limit of 100, such a character would make 101, so the loop stops and the text keeps 99.
        const std::size_t need = bytes == 4 ? 2 : 1;
        if (units + need > maxUnits) break;
        units += need;
        i += bytes;
    }
    // A sequence cut short at the end of the text can carry i past its size, hence the clamp.
    return text.substr(0, i < text.size() ? i : text.size());
}

// Short date, a blank, long time (month/day/year 24-hour), in UTC.
std::string DateTimeText(std::chrono::system_clock::time_point time) {
    return engine::FormatUtc(time, "%m/%d/%Y %H:%M:%S");
}

// The shortest text that reads back to the same double: 300 -> "300", 300.5 -> "300.5".
std::string NumberText(double value) {
    char buf[64];
    // Without a format or precision, to_chars gives the shortest round-trip form and ignores the
    // locale, so the decimal separator stays a point.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buf, end);
}

// An enumeration's default text: the name the value has in its name table, or else its number.
std::string EssenceName(EssenceType type) {
    // The first entry with this value wins, so of two names sharing a value the earlier one is
    // used.
    for (const auto& [name, value] : engine::AssetEnumNames<EssenceType>::values)
        if (value == type) return name;
    return std::to_string(static_cast<int>(type));
}

}  // namespace

FirebaseAnalytics::FirebaseAnalytics(std::shared_ptr<engine::IAnalyticsService> analyticsService_,
                                     std::shared_ptr<engine::IInstallAttributionService> installAttribution_)
    : defaultParams(NewTable()),
      analyticsService(std::move(analyticsService_)),
      installAttribution(std::move(installAttribution_)) {}

// Makes a separate table per call, because a queued event keeps the pointer it was given and not a
// copy of the contents.
FirebaseAnalytics::Table FirebaseAnalytics::NewTable() {
    auto table = std::make_shared<engine::ParameterTable>();
    table->reserve(MIN_DICT_SIZE);
    return table;
}

std::string FirebaseAnalytics::ValueText(const engine::ParameterValue& value) {
    // An enumeration is written by its name here; its number stays in the table that install
    // attribution receives.
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const engine::EnumParameter& v) const { return v.name; }
        std::string operator()(std::chrono::system_clock::time_point v) const { return DateTimeText(v); }
    };
    return CutToUtf16Units(std::visit(Visitor{}, value), MAX_VALUE_LENGTH);
}

void FirebaseAnalytics::EventSendSessionStart() {
    auto table = NewTable();
    // The moment of the call, kept as a time so a queued event still shows when it was raised.
    table->push_back({"session_utc", std::chrono::system_clock::now()});
    DispatchEvent("gameplay_session_start", std::move(table), true);
}

// The seconds go into the event name, not into a parameter: 300.5 gives "playtime_300.5s". The
// shared default table is empty and const, so queued play-time events can all point to it.
void FirebaseAnalytics::EventSendPlayTime(double totalSeconds) {
    DispatchEvent("playtime_" + NumberText(totalSeconds) + "s", defaultParams, true);
}

void FirebaseAnalytics::EventSendAreaUnlocked(int areaID) {
    auto table = NewTable();
    table->push_back({"area_id", std::int64_t{areaID}});
    DispatchEvent("gameplay_area_unlocked", std::move(table), true);
}

void FirebaseAnalytics::EventSendJuicesSold(int juiceCount) {
    auto table = NewTable();
    table->push_back({"juice_total_count", std::int64_t{juiceCount}});
    DispatchEvent("economy_juices_sold", std::move(table), true);
}

void FirebaseAnalytics::EventSendTotalMoneyEarned(int money, EssenceType essenceType) {
    auto table = NewTable();
    table->push_back({"money_value", std::int64_t{money}});
    table->push_back({"essence_type", engine::EnumParameter{"EssenceType", static_cast<std::int64_t>(essenceType),
                                                            EssenceName(essenceType)}});
    DispatchEvent("total_money_earned", std::move(table), true);
}

void FirebaseAnalytics::FirebaseModuleFail(engine::DependencyStatus dependencyStatus) {
    auto table = NewTable();
    table->push_back({"dependency_status",
                      engine::EnumParameter{"DependencyStatus", static_cast<std::int64_t>(dependencyStatus),
                                            engine::ToString(dependencyStatus)}});
    DispatchEvent("firebase_module_fail", std::move(table), true);
}

void FirebaseAnalytics::Initialize() {
    // Sending opens before the queue is drained, so an event raised from within a delivery goes
    // out directly instead of joining the queue.
    canSendEvents = true;
    DispatchPendingEvents();
}

void FirebaseAnalytics::DispatchEvent(const std::string& eventName,
                                      std::shared_ptr<const engine::ParameterTable> customParams,
                                      bool allowEnqueueing) {
    // Passing false for allowEnqueueing forces delivery. The drain does so, which keeps an event
    // it has just taken out from being queued again and the loop from running forever.
    if (canSendEvents || !allowEnqueueing) {
        std::vector<engine::AnalyticsParameter> parameters;
        parameters.reserve(customParams->size());
        // Builds the text parameters in table order, one per entry; customParams must not be null,
        // even for an event without parameters.
        for (const auto& entry : *customParams) parameters.push_back({entry.key, ValueText(entry.value)});
        analyticsService->LogEvent(eventName, parameters);
        installAttribution->SendEvent(eventName, *customParams);
        return;
    }
    scheduledEvents.push_back({eventName, std::move(customParams)});
}

void FirebaseAnalytics::DispatchPendingEvents() {
    while (!scheduledEvents.empty()) {
        // Moved out and popped before it is sent, so the deque may change during delivery without
        // touching this event.
        FirebaseAnalyticsScheduledEvent next = std::move(scheduledEvents.front());
        scheduledEvents.pop_front();
        DispatchEvent(next.EventName, std::move(next.Parameters), false);
    }
}
