// The root of an interface: how it is laid over the screen and in what order canvases are drawn. A canvas
// is scaled so its reference layout fits the screen; screen points map to its plane in the world through its
// camera and plane distance.
#pragma once

#include <vector>

#include "engine/input/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiComponent.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UiComponent {
public:
    Canvas();
    ~Canvas() override;
    // Every canvas alive, in the order they were made: hit tests look through these, not every object.
    static const std::vector<Canvas*>& All() { return all_; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 100;
    int sortingOrder = 0;
    // The layout size the interface was made for; it is scaled to the screen.
    Vector2 referenceResolution{1080, 1920};

    // Screen pixels per canvas unit: the reference layout, turned to the screen's orientation, fits inside
    // the screen (a 1080 x 1920 layout gives 0.5 on 540 x 960 and on 960 x 540 alike).
    float scaleFactor() const;
    // The whole screen in canvas units.
    Rect rootRect() const;
    // A screen point on the canvas's plane in the world: the camera's point at the plane distance for a
    // camera canvas with a camera, else the pixel position itself (z = 0).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

private:
    static inline std::vector<Canvas*> all_;
};

}  // namespace engine::ui
