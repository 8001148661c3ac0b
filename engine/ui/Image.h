// A coloured (optionally textured) rectangle of the interface, with a fill amount for gauges.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

// How fillAmount cuts the image: not at all, or from its left edge to the right.
enum class ImageType { Simple, Filled };

class Image : public UiComponent {
public:
    Color color = Color::white;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;
    // The sprite by name; empty draws a plain rectangle.
    std::string sprite;
    // Whether a pointer press on the image lands on it (and so on its object's handlers).
    bool raycastTarget = true;
};

}  // namespace engine::ui
