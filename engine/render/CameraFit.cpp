// Refitted only when the screen's size or the main camera changed since the last fit. Sliding the camera
// across its view moves the focus on the screen without turning the view, so the ground's lines stay as the
// scene set them.
#include "engine/render/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

float CameraFit::FitDistance(float radius, float fieldOfView, float aspect, Vector2 share) {
    const float tanHalf = std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
    const float vertical = std::atan(tanHalf * std::clamp(share.y, 0.05f, 1.0f));
    const float horizontal = std::atan(tanHalf * std::max(aspect, 0.05f) * std::clamp(share.x, 0.05f, 1.0f));
    return radius / std::sin(std::min(vertical, horizontal));
}

CameraFit::Window CameraFit::InSafeArea(const Window& window, float width, float height, const Rect& safe) {
    if (width <= 0 || height <= 0 || safe.width <= 0 || safe.height <= 0) return window;
    // The field shrinks the same both ways: a window that the sphere fills only one way (the portrait one,
    // set by the width) would otherwise keep its size while a raised shop eats into the other.
    const float shrink = std::min(safe.width / width, safe.height / height);
    const Vector2 scale{safe.width / width, safe.height / height};
    const Vector2 centre{(safe.x + 0.5f * safe.width) / width * 2.0f - 1.0f,
                         (safe.y + 0.5f * safe.height) / height * 2.0f - 1.0f};
    Window inside = window;
    inside.share = {window.share.x * shrink, window.share.y * shrink};
    inside.centre = {centre.x + window.centre.x * scale.x, centre.y + window.centre.y * scale.y};
    return inside;
}

void CameraFit::LateUpdate() {
    const Rect safe = Screen::safeArea();
    if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_ || Camera::main() != fitted_ ||
        safe.x != fittedSafe_.x || safe.y != fittedSafe_.y || safe.width != fittedSafe_.width ||
        safe.height != fittedSafe_.height)
        Fit();
}

void CameraFit::Fit() {
    Camera* camera = Camera::main();
    fitted_ = camera;
    if (!camera || camera->orthographic) return;
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    fittedSafe_ = Screen::safeArea();
    const float aspect = camera->aspect();
    // The interface keeps inside the safe area, so the part of the screen it leaves free shrinks with it.
    const Window window = InSafeArea(aspect > 1.0f ? landscape : portrait, float(fittedWidth_),
                                     float(fittedHeight_), fittedSafe_);
    const float distance = FitDistance(window.radius, camera->fieldOfView, aspect, window.share);
    const float tanV = std::tan(0.5f * camera->fieldOfView * Mathf::Deg2Rad);
    Transform* t = camera->transform();
    const Vector3 across = t->right() * (window.centre.x * distance * tanV * aspect) +
                           t->up() * (window.centre.y * distance * tanV);
    t->SetPosition(focus - t->forward() * distance - across);
}

}  // namespace engine
