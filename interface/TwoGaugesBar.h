// A two-gauge variant of the progress bar the interface keeps for content; nothing drives it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TwoGaugesBar : public engine::Behaviour {
public:
    engine::ui::Image* Fill01 = nullptr;
    engine::ui::Image* Fill02 = nullptr;
    engine::ui::Text* PercentageText = nullptr;
    float _percentge = 0;

    void Update() override {}
};
