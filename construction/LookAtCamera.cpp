// Orthographic cameras see every object along one direction, so the face turns against that direction;
// a perspective camera is faced point to point.
#include "construction/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace Game::Scripts::Runtime {

namespace {

bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void LookAtCamera::OnEnable() {
    _camera = engine::Camera::main();
    faced_ = false;
    Rotate();
}

void LookAtCamera::Rotate() {
    // A scene without a main camera is content's fault; the label just keeps its turn.
    if (!_camera) return;
    const engine::Transform* eye = _camera->transform();
    engine::Transform* self = transform();
    if (faced_ && facedCamera_ == _camera && facedOrthographic_ == _camera->orthographic &&
        facedRevert_ == _isRevert && facedEyeStamp_ == eye->poseStamp() &&
        facedOwnStamp_ == self->poseStamp())
        return;
    const engine::Vector3 forward = _camera->orthographic ? (_isRevert ? eye->forward() : -eye->forward())
                                                          : eye->position() - self->position();
    // Moved but still the same (a label rides on a worker that turns as it walks): the rotation already is
    // the one it would set.
    if (!faced_ || forward != lastForward_ || !SameRotation(self->rotation(), lastRotation_)) {
        faced_ = true;
        lastForward_ = forward;
        self->SetRotation(engine::Quaternion::LookRotation(forward));
        lastRotation_ = self->rotation();
    }
    facedCamera_ = _camera;
    facedOrthographic_ = _camera->orthographic;
    facedRevert_ = _isRevert;
    facedEyeStamp_ = eye->poseStamp();
    facedOwnStamp_ = self->poseStamp();
}

}  // namespace Game::Scripts::Runtime
