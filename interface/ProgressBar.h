// The build progress bar: a filled image and a percentage that follow the current house's progress every
// frame. After a reset it shows 0% and waits 1.5 s before following, so the previous house never shows
// through while the next game scene sets up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TwoGaugesBar;
class ThreeGaugesBar;

namespace Game::Scripts::Runtime::Observers {
class BuildingHouseObserver;
}

class ProgressBar : public engine::Behaviour {
public:
    // Set in content.
    Game::Scripts::Runtime::Observers::BuildingHouseObserver* _houseObserver = nullptr;
    engine::ui::Image* Fill = nullptr;
    engine::ui::Text* PercentageText = nullptr;
    float _percentge = 0;
    // Content references nothing uses.
    TwoGaugesBar* TwoGauges = nullptr;
    ThreeGaugesBar* ThreeGauges = nullptr;
    bool _startCount = false;

    // Bound in content for a new level.
    void UpdateBar();
    void ChangeBool();
    // Bound in content for the end of a level: the bar keeps what it shows.
    void FinalChange();

    void Awake() override;
    void Update() override;

private:
    // The percentage moves every frame but its whole number seldom does: format only when it changes.
    std::uint64_t shownPercentBits_ = 0;
    std::string shownText_;
};
