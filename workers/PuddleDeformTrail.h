// The puddle a walking resource worker drags behind it: a chain of bones whose tail lags behind its head,
// so the puddle stretches while the worker moves and draws back in when it stands; the stretch also shows
// in the mesh's first blend shape, and the puddle turns toward where it is going.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Game::Scripts::Runtime {

class PuddleDeformTrail : public engine::Behaviour {
public:
    // Set in content. The puddle mesh; blend shape 0 is the stretch.
    engine::SkinnedMeshRenderer* _renderer = nullptr;
    // Element 0 is the head, never moved here; the rest trail behind it.
    std::vector<engine::Transform*> _bones;
    // 0..1, clamped where it is read; the tap-boost visuals write it.
    float _currentFollowingModifier = 0.0f;
    // Follow rates per second at modifier 0 and 1.
    float _minFollowingTime = 3.0f;
    float _maxFollowingTime = 6.0f;

    void SetFollowingModifier(float value) { _currentFollowingModifier = value; }

    float StartDistance() const { return _startDistance; }
    const std::vector<engine::Vector3>& Points() const { return _points; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ResetTail();

    float _startDistance = 0.0f;
    std::vector<engine::Vector3> _points;
    engine::Vector3 _lastPosition;
    bool _isVisible = false;
};

}  // namespace Game::Scripts::Runtime
