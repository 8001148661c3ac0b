// Scaling the completed elements from the local scales they had when the run started.
#include "construction/CompleteScaler.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

// Each run records every element's transform and local scale once, then recomputes the scale from
// that record at each progress step, so steps never accumulate.
void CompleteScaler::OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                                     EffectProcessor& processor) {
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> recorded;
    for (engine::GameObject* object : buildingObjects)
        recorded.emplace_back(object->transform(), object->transform()->localScale());
    // From 1 toward 1.3, progress 0.5 gives 1.15, and an ease overshooting to 1.1 gives 1.33.
    processor.onProgress.Add([recorded = std::move(recorded), end = _endScale](float value) {
        for (const auto& [transform, start] : recorded)
            if (transform) transform->SetLocalScale(start + (end - start) * value);
    });
}

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
