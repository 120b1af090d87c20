#pragma once
#include <mutex>
#include <string>

#include "engine/services/IInstallAttributionService.h"

namespace engine {

// Install attribution written locally: each event becomes one JSON line in a file of the data
// directory, with its values in their own JSON kinds.
class LocalInstallAttributionService final : public IInstallAttributionService {
public:
    static constexpr const char* FILE_NAME = "attribution_events.jsonl";

    LocalInstallAttributionService();
    explicit LocalInstallAttributionService(std::string directory);

    void Init() override;
    void SendEvent(const std::string& eventName, const ParameterTable& parameters) override;

    bool initialized() const;
    const std::string& filePath() const { return path_; }

private:
    std::string path_;
    mutable std::mutex mutex_;
    bool initialized_ = false;
};

}  // namespace engine
