// Where an interface element sits inside its parent rectangle: anchors, pivot, anchored position and size.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class RectTransform : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

}  // namespace engine::ui
