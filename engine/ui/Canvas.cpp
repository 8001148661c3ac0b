// Canvas scaling and the screen-to-plane mapping.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace engine::ui {

Canvas::Canvas() {
    all_.push_back(this);
    GameObject::TouchStructure();
}

Canvas::~Canvas() {
    std::erase(all_, this);
    GameObject::TouchStructure();
}

float Canvas::scaleFactor() const {
    const float w = float(std::max(1, Screen::width()));
    const float h = float(std::max(1, Screen::height()));
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // The layout turned to the screen's orientation: a portrait layout on a landscape screen keeps its
    // short side across the screen's short side instead of shrinking to fit the height with its long one.
    const float longRef = std::max(referenceResolution.x, referenceResolution.y);
    const float shortRef = std::min(referenceResolution.x, referenceResolution.y);
    return std::min(std::max(w, h) / longRef, std::min(w, h) / shortRef);
}

Rect Canvas::rootRect() const {
    const float scale = scaleFactor();
    return Rect(0.0f, 0.0f, float(Screen::width()) / scale, float(Screen::height()) / scale);
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera)
        return worldCamera->ScreenToWorldPoint(Vector3(screen.x, screen.y, planeDistance));
    return Vector3(screen.x, screen.y, 0.0f);
}

}  // namespace engine::ui
