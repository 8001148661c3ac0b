// The tail follows link by link, each point eased toward the one before it as that one stands this frame;
// the stretch is the chain's length against the rest length the authored bones had.
#include "workers/PuddleDeformTrail.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"

namespace Game::Scripts::Runtime {

using engine::Mathf;
using engine::Vector3;

void PuddleDeformTrail::Start() {
    _points.assign(_bones.size(), Vector3::zero);
    for (std::size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i]) _points[i] = _bones[i]->position();
    for (std::size_t i = 1; i < _points.size(); ++i)
        _startDistance += Vector3::Distance(_points[i - 1], _points[i]);
    _lastPosition = transform()->position();
}

void PuddleDeformTrail::OnEnable() { ResetTail(); }

void PuddleDeformTrail::ResetTail() {
    if (_points.empty() || !_bones[0]) return;
    const Vector3 head = _bones[0]->position();
    for (std::size_t i = 1; i < _points.size(); ++i) {
        _points[i] = head;
        if (_bones[i]) _bones[i]->SetPosition(head);
    }
}

void PuddleDeformTrail::Update() {
    engine::Transform* self = transform();
    if (self->localScale().x <= 0.01f) {
        if (_isVisible) {
            _isVisible = false;
            ResetTail();
        }
        return;
    }
    if (!_isVisible) {
        _isVisible = true;
        ResetTail();
    }
    // A chain without a head (content left it empty) has nothing to follow.
    if (_points.empty() || !_bones[0]) return;

    const float dt = engine::Time::deltaTime();
    _points[0] = _bones[0]->position();
    const float rate = _minFollowingTime +
                       (_maxFollowingTime - _minFollowingTime) * Mathf::Clamp01(_currentFollowingModifier);
    const float step = Mathf::Clamp01(rate * dt);
    float length = 0.0f;
    for (std::size_t i = 1; i < _points.size(); ++i) {
        length += Vector3::Distance(_points[i - 1], _points[i]);
        _points[i] = Vector3::Lerp(_points[i], _points[i - 1], step);
    }

    const Vector3 position = self->position();
    const Vector3 delta = position - _lastPosition;
    _lastPosition = position;
    if (delta.Magnitude() > 0.01f)
        self->SetRotation(
            engine::Quaternion::Lerp(self->rotation(), engine::Quaternion::LookRotation(delta), step));

    for (std::size_t i = 1; i < _points.size(); ++i)
        if (_bones[i]) _bones[i]->SetPosition(_points[i]);

    // A chain authored with every bone on one spot has no rest length: it shows no stretch rather than
    // dividing by zero.
    const float stretch = _startDistance > 0.0f ? Mathf::Clamp01(length / _startDistance) : 0.0f;
    if (_renderer) _renderer->SetBlendShapeWeight(0, 100.0f * stretch);
}

}  // namespace Game::Scripts::Runtime
