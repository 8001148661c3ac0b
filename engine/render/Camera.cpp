// Projections between the screen and the world. The camera looks along its transform's forward with its
// transform's up as screen up; the world is left-handed, so screen right is the camera's right.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Depths this close to the camera's plane would divide by zero; they project as if just in front (or behind).
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::abs(z) >= kMin) return z;
    // Exactly zero counts as in front, so the result is never zero and keeps the sign of any other
    // depth.
    return z < 0.0f ? -kMin : kMin;
}
}  // namespace

// enabled_ holds raw pointers, so a camera must leave it before it dies or main() would read freed
// memory. Erasing one that already left does nothing.
Camera::~Camera() { std::erase(enabled_, this); }

void Camera::OnEnable() {
    // Enabling twice keeps the camera's first place in the list; disabling and enabling again
    // moves it to the end.
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
}

void Camera::OnDisable() { std::erase(enabled_, this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : enabled_) {
        // Being listed is not enough: the state is asked again here, and a camera that fails is
        // passed over even if tagged.
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject()->tag == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

// Both sides become float before dividing; integer division would turn 1920 by 1080 into 1.
float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::HalfHeight() const {
    // For 60 degrees this is tan(30), about 0.577: at depth 10 the perspective view reaches about
    // 5.77 above its middle.
    return orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / float(Screen::width()), screen.y / float(Screen::height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * float(Screen::width()), viewport.y * float(Screen::height()), viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* tr = transform();
    // A perspective camera needs a near plane other than zero: at zero this point falls on the
    // camera's position and the ray has no direction.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, tr->forward());
    return Ray(onNear, onNear - tr->position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* tr = transform();
    // Undoes the camera's position and rotation only; the transform's scale plays no part. local.z
    // is then the depth along forward.
    const Vector3 local = Quaternion::Inverse(tr->rotation()) * (world - tr->position());
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    float x = local.x / halfWidth;
    float y = local.y / halfHeight;
    if (!orthographic) {
        const float depth = SafeDepth(local.z);
        x /= depth;
        y /= depth;
    }
    // Maps -1..1 to 0..1. Orthographic with size 5 and aspect 2, local.x 5 gives 5 / 10 = 0.5,
    // then 0.75. The z is the true depth, not the one SafeDepth adjusted, so a negative z tells
    // callers the point is behind the camera.
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The reverse of WorldToViewportPoint, so both must change together. In perspective the offset
// grows with viewport.z, and at z 0 every viewport point lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* tr = transform();
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth * scale,
                        (viewport.y * 2.0f - 1.0f) * halfHeight * scale, viewport.z};
    return tr->position() + tr->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
