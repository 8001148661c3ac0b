// The tool a resource worker carries: it grows into the hand when the worker takes its load, shrinks away
// when the load is dropped, and puffs a little cloud there.
#pragma once

#include <optional>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "workers/EquipObject.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

class WorkingItem : public EquipObject {
public:
    // Set in content.
    const engine::Template* _particlePrefab = nullptr;
    engine::Transform* _particlePoint = nullptr;
    float _changeVisibilityDuration = 0.3f;
    engine::Ease _showEase = engine::Ease::OutBack;
    engine::Ease _hideEase = engine::Ease::InBack;

    void SetShowingInstant(bool isShow);
    // Scales in from nothing or out to nothing; a hidden item ends inactive.
    void SetShowing(bool isShow);
    void PlayPoofFX();

    void OnDisable() override;

private:
    engine::Vector3 StartScale();

    // The full local scale, recorded on first use.
    std::optional<engine::Vector3> _startScale;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
