#pragma once
#include <string>

#include "engine/services/ParameterTable.h"

namespace engine {

// The install-attribution SDK: initialised without arguments; takes events with their parameter
// table as it was built, values untouched.
class IInstallAttributionService {
public:
    virtual ~IInstallAttributionService() = default;
    virtual void Init() = 0;
    virtual void SendEvent(const std::string& eventName, const ParameterTable& parameters) = 0;
};

}  // namespace engine
