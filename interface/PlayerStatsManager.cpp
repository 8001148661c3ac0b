// The coin counter counts from the coins remembered before the last pop-up credit, so a purchase right after
// a credit still counts from that value. A new coin text first stops a counter still running on the label;
// otherwise an older, slower count would overwrite the newer value until its half second is over.
#include "interface/PlayerStatsManager.h"

#include <fmt/format.h>

#include <bit>

#include "core/BuildingObserver.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "interface/AmountText.h"
#include "interface/MoneyCount.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

void PlayerStatsManager::Start() {
    SetIncomeText();
    StaticParameters::CurrentMoney = Saving::CoinsCount();
    if (CoinsText) CoinsText->SetText(AmountText::General(StaticParameters::CurrentMoney));
    SetLevelText();
    SetCoinsCountText();
}

void PlayerStatsManager::FixedUpdate() {
    if (_buildingObserver && _buildingObserver->IsAnyWorking()) {
        SetIncomeText();
    } else if (_incomeBar) {
        _incomeBar->SetText("0$/sec.");
    }
}

void PlayerStatsManager::SetCoinsCountText() {
    // The refresh runs with the frame's delayed calls, after the updates that credit and before the tweens,
    // so the label shows what the last of the frame's refreshes would have shown.
    if (!CoinsText) return;
    static const std::string kRefresh = "RefreshCoinsText";
    if (coinsTextDue_ && IsInvoking(kRefresh)) return;
    coinsTextDue_ = true;
    Invoke(kRefresh, 0.0f, [this] { RefreshCoinsText(); });
}

void PlayerStatsManager::RefreshCoinsText() {
    coinsTextDue_ = false;
    if (!CoinsText) return;
    const float coins = Saving::CoinsCount();
    engine::Tweens::Kill(CoinsText);
    if (coins < 1000.0f) {
        // A remembered value beyond the int range counts from the nearest bound, as the conversion gives it.
        const int from = engine::Mathf::RoundToInt(StaticParameters::CurrentMoney);
        const int to = engine::Mathf::RoundToInt(coins);
        engine::Tweens::Counter(CoinsText, from, to, 0.5f);
        return;
    }
    const auto whole = AmountText::ToInt(coins);
    CoinsText->SetText(whole ? MoneyCount::GetShortMoneyType(*whole) : "max");
}

void PlayerStatsManager::SetLevelText() {
    engine::Time::SetTimeScale(1.0f);
    StaticParameters::TapAjustment = 1.0f;
    const std::string text = fmt::format("LEVEL {}", Saving::CurrentLevelNumber());
    for (engine::ui::Text* label : _levelTexts)
        if (label) label->SetText(text);
}

void PlayerStatsManager::SetIncomeText() {
    if (!_incomeBar || !_buildingObserver) return;
    float v = _buildingObserver->IncomePerSec();
    v = v + v * StaticParameters::UpgradeIncomeSpeedAdjustment;
    v = v * StaticParameters::TapAjustment;
    const auto bits = std::bit_cast<std::uint32_t>(v);
    if (shownIncome_.empty() || bits != shownIncomeBits_) {
        shownIncomeBits_ = bits;
        shownIncome_ = AmountText::Income(v);
    }
    _incomeBar->SetText(shownIncome_);
}
