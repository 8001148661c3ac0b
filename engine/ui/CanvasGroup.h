// Fades and locks a whole branch of the interface at once: the backend multiplies the alpha into everything
// below, and a group that does not block raycasts lets presses fall through to what lies behind.
#pragma once

#include "engine/ui/UiComponent.h"

namespace engine::ui {

class CanvasGroup : public UiComponent {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
