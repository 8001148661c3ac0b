// Fades a branch of the interface in from nothing when it first appears.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui {
class CanvasGroup;
}

class AlphaLerp : public engine::Behaviour {
public:
    float _lerpSpeed = 3.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
};
