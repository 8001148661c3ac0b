// A coloured (optionally textured) rectangle of the interface, with a fill amount for gauges.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine::ui {

class Image : public Behaviour {
public:
    Color color = Color::white;
    float fillAmount = 1;
    // The sprite by name; empty draws a plain rectangle.
    std::string sprite;
    bool raycastTarget = true;
};

}  // namespace engine::ui
