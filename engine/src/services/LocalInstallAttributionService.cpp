#include "engine/services/LocalInstallAttributionService.h"

#include <nlohmann/json.hpp>

#include "ServiceFiles.h"
#include "engine/core/Application.h"

namespace engine {
namespace {

nlohmann::ordered_json ToJson(const ParameterValue& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(std::int64_t v) const { return v; }
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
        nlohmann::ordered_json operator()(const EnumParameter& v) const { return v.name; }
        nlohmann::ordered_json operator()(std::chrono::system_clock::time_point v) const {
            return service_files::IsoUtc(v);
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

LocalInstallAttributionService::LocalInstallAttributionService()
    : LocalInstallAttributionService(Application::persistentDataPath()) {}

LocalInstallAttributionService::LocalInstallAttributionService(std::string directory)
    : path_(service_files::PathIn(directory, FILE_NAME)) {}

void LocalInstallAttributionService::Init() {
    std::lock_guard lock(mutex_);
    initialized_ = true;
}

bool LocalInstallAttributionService::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void LocalInstallAttributionService::SendEvent(const std::string& eventName, const ParameterTable& parameters) {
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& e : parameters) line["parameters"][e.key] = ToJson(e.value);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    service_files::AppendLine(path_, text);
}

}  // namespace engine
