// The app-metrics client as a component: the SDK object carries it (or a child does), and the SDK starts the
// service through it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::services {

class AppMetricaComponent : public Behaviour {
public:
    void Initialize(const std::string& apiKey);
};

}  // namespace engine::services
