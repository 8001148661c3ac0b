// Canvas scaling and the screen-to-plane mapping.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
    const float w = float(std::max(1, Screen::width()));
    const float h = float(std::max(1, Screen::height()));
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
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
