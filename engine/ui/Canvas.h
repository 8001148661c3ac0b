// The root of an interface: how it is laid over the screen and in what order canvases are drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 100;
    int sortingOrder = 0;
    // The layout size the interface was made for; it is scaled to the screen.
    Vector2 referenceResolution{1080, 1920};
};

}  // namespace engine::ui
