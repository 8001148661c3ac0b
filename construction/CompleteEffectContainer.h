// The list of completion effects a house plays, made in content; each entry keeps its own effect type.
#pragma once

#include <memory>
#include <vector>

#include "construction/CompleteEffect.h"
#include "engine/core/Asset.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class CompleteEffectContainer : public engine::Asset {
public:
    CompleteEffectContainer() = default;

    std::vector<std::unique_ptr<CompleteEffect>> Effects;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
