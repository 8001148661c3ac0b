// Sizes the debug panel's settings grid: cells as wide as the grid's rectangle, 150 high.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

namespace QuillarySDK {

class GridLayoutComponent : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::RectTransform* _rectTransform = nullptr;
    float width = 0;

    void Start() override;
};

}  // namespace QuillarySDK
