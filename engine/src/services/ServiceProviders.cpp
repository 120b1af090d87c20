/*
 * Hands out one shared service of each kind, making a local implementation on first request unless
 * another was installed. The getters, installers and Reset work on the same three slots under one
 * mutex. Callers receive shared pointers, so a service that is replaced or reset lives on until
 * its last holder lets go.
 */
#include "engine/services/ServiceProviders.h"

#include <mutex>

#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalCrashReportingService.h"
#include "engine/services/LocalInstallAttributionService.h"

namespace engine {
namespace {

struct Providers {
    std::mutex mutex;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<ICrashReportingService> crashReporting;
    std::shared_ptr<IInstallAttributionService> installAttribution;
};

Providers& State() {
    // Never destroyed: services may be reached while other statics are torn down.
    static Providers* providers = new Providers();
    return *providers;
}

// The slot reference is taken before the lock, but the pointer in it is read and written under the
// lock, so two threads asking at once get the same object. The mutex is not recursive: the
// constructor of Local must not call back into ServiceProviders.
template <class Local, class I>
std::shared_ptr<I> GetOrMake(std::shared_ptr<I>& slot) {
    std::lock_guard lock(State().mutex);
    if (!slot) slot = std::make_shared<Local>();
    return slot;
}

}  // namespace

std::shared_ptr<IAnalyticsService> ServiceProviders::Analytics() {
    return GetOrMake<LocalAnalyticsService>(State().analytics);
}

std::shared_ptr<ICrashReportingService> ServiceProviders::CrashReporting() {
    return GetOrMake<LocalCrashReportingService>(State().crashReporting);
}

std::shared_ptr<IInstallAttributionService> ServiceProviders::InstallAttribution() {
    return GetOrMake<LocalInstallAttributionService>(State().installAttribution);
}

// Installing null empties the slot, so the next Analytics() call makes a local service again.
void ServiceProviders::InstallAnalytics(std::shared_ptr<IAnalyticsService> service) {
    std::lock_guard lock(State().mutex);
    State().analytics = std::move(service);
}

void ServiceProviders::InstallCrashReporting(std::shared_ptr<ICrashReportingService> service) {
    std::lock_guard lock(State().mutex);
    State().crashReporting = std::move(service);
}

void ServiceProviders::InstallInstallAttribution(std::shared_ptr<IInstallAttributionService> service) {
    std::lock_guard lock(State().mutex);
    State().installAttribution = std::move(service);
}

void ServiceProviders::Reset() {
    std::shared_ptr<IAnalyticsService> a;
    std::shared_ptr<ICrashReportingService> c;
    std::shared_ptr<IInstallAttributionService> i;
    {
        std::lock_guard lock(State().mutex);
        a.swap(State().analytics);
        c.swap(State().crashReporting);
        i.swap(State().installAttribution);
    }
    // Released outside the lock: a local analytics service joins its worker when it goes.
}

}  // namespace engine
