#include "engine/services/FakeInstallAttributionService.h"

namespace engine {

void FakeInstallAttributionService::Init() {
    std::lock_guard lock(mutex_);
    ++inits_;
}

void FakeInstallAttributionService::SendEvent(const std::string& eventName, const ParameterTable& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({eventName, parameters, &parameters});
}

int FakeInstallAttributionService::initCount() const {
    std::lock_guard lock(mutex_);
    return inits_;
}

std::vector<FakeInstallAttributionService::SentEvent> FakeInstallAttributionService::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void FakeInstallAttributionService::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace engine
