// Keeps a branch of the interface inside the screen's safe area, clear of notches and rounded corners.
// It fits once, when created.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class RectTransform;
}

namespace marrowick::Runtime::UI {

class SafeAreaFitter : public engine::Behaviour {
public:
    // Set in content: the rectangle to fit, usually the one on this object.
    engine::ui::RectTransform* m_target = nullptr;

    void Fit();

protected:
    void Awake() override { Fit(); }
};

}  // namespace marrowick::Runtime::UI
