#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/IInstallAttributionService.h"

namespace engine {

// In-memory install attribution for tests.
class FakeInstallAttributionService final : public IInstallAttributionService {
public:
    struct SentEvent {
        std::string name;
        ParameterTable parameters;          // a copy of the table as it was sent
        const ParameterTable* table = nullptr;  // the table object itself, for identity checks
    };

    void Init() override;
    void SendEvent(const std::string& eventName, const ParameterTable& parameters) override;

    int initCount() const;
    std::vector<SentEvent> events() const;
    void ClearEvents();

private:
    mutable std::mutex mutex_;
    int inits_ = 0;
    std::vector<SentEvent> events_;
};

}  // namespace engine
