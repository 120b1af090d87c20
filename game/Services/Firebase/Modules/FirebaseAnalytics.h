#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "Potions/EssenceType.h"
#include "Services/Firebase/Modules/FirebaseAnalyticsScheduledEvent.h"
#include "engine/services/DependencyStatus.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/IInstallAttributionService.h"
#include "engine/services/ParameterTable.h"

// The analytics wrapper: one sender per event. Until the dependency check has succeeded every event
// waits in a queue; afterwards each goes to the analytics service (values as text, cut to 100
// characters) and then to install attribution (the table untouched). Main thread only.
class FirebaseAnalytics {
public:
    static constexpr int MIN_DICT_SIZE = 0;
    static constexpr std::size_t MAX_VALUE_LENGTH = 100;

    FirebaseAnalytics(std::shared_ptr<engine::IAnalyticsService> analyticsService,
                      std::shared_ptr<engine::IInstallAttributionService> installAttribution);

    void EventSendSessionStart();
    void EventSendPlayTime(double totalSeconds);
    void EventSendAreaUnlocked(int areaID);
    void EventSendJuicesSold(int juiceCount);
    void EventSendTotalMoneyEarned(int money, EssenceType essenceType);
    void FirebaseModuleFail(engine::DependencyStatus dependencyStatus);

    // Enables sending and sends what was queued, oldest first.
    void Initialize();

    bool CanSendEvents() const { return canSendEvents; }
    std::size_t ScheduledEventCount() const { return scheduledEvents.size(); }

    // The analytics service's text of a parameter value: its default text, cut to 100 characters
    // (UTF-16 code units, never splitting a character); a missing value is "".
    static std::string ValueText(const engine::ParameterValue& value);

private:
    using Table = std::shared_ptr<engine::ParameterTable>;
    static Table NewTable();
    void DispatchEvent(const std::string& eventName, std::shared_ptr<const engine::ParameterTable> customParams,
                       bool allowEnqueueing);
    void DispatchPendingEvents();

    std::shared_ptr<const engine::ParameterTable> defaultParams;
    bool canSendEvents = false;
    std::deque<FirebaseAnalyticsScheduledEvent> scheduledEvents;
    std::shared_ptr<engine::IAnalyticsService> analyticsService;
    std::shared_ptr<engine::IInstallAttributionService> installAttribution;
};
