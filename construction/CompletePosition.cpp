// Shifting the completed elements from the world positions they had when the run started.
#include "construction/CompletePosition.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

void CompletePosition::OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                                       EffectProcessor& processor) {
    // Checked handles: a scene unloaded mid-run leaves nothing to move.
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> recorded;
    for (engine::GameObject* object : buildingObjects)
        recorded.emplace_back(object->transform(), object->transform()->position());
    processor.onProgress.Add([recorded = std::move(recorded), shift = _shiftposition](float value) {
        for (const auto& [transform, start] : recorded)
            if (transform) transform->SetPosition(start + shift * value);
    });
}

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
