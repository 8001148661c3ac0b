// The percentage rounds halves away from zero (12.5 shows 13%). A house with no hit points yet has no
// fraction; the bar shows 0 for it instead of a division by zero.
#include "interface/ProgressBar.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/BuildingHouseObserver.h"

void ProgressBar::Awake() { UpdateBar(); }

void ProgressBar::UpdateBar() {
    if (Fill) Fill->fillAmount = 0;
    if (PercentageText) PercentageText->SetText("0%");
    Invoke("ChangeBool", 1.5f, [this] { ChangeBool(); });
}

void ProgressBar::ChangeBool() { _startCount = true; }

void ProgressBar::FinalChange() { _startCount = false; }

void ProgressBar::Update() {
    if (!_startCount || !_houseObserver || !_houseObserver->ActiveHouse()) return;
    const float p = _houseObserver->TargetHP() == 0.0f ? 0.0f : _houseObserver->NormalizedProgress();
    if (Fill) Fill->fillAmount = p;
    _percentge = p * 100.0f;
    if (!PercentageText) return;
    const double percent = std::round(static_cast<double>(_percentge));
    const auto bits = std::bit_cast<std::uint64_t>(percent);  // -0 and NaN keep their own texts
    if (shownText_.empty() || bits != shownPercentBits_) {
        shownPercentBits_ = bits;
        shownText_ = fmt::format("{}%", percent);
    }
    PercentageText->SetText(shownText_);
}
