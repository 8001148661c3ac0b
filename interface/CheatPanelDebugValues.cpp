/*
 * Polls the two observers, the save and the static parameters, and passes each figure as text
 * through SetValue to its row's label. Nothing is kept between frames but the flag that limits the
 * missing-observer error to one line.
 */
#include "interface/CheatPanelDebugValues.h"

#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "interface/AmountText.h"

namespace Game::Scripts::Runtime {

using SavingSystem::Saving;

void CheatPanelDebugValues::DebugData::SetValue(const std::string& value) const {
    // A row without a label is skipped, so content may leave one out.
    if (text) text->SetText(prefix + ": " + value);
}

void CheatPanelDebugValues::Update() {
    // A missing observer is a content slip: said once, and the rows that need it stay empty.
    if ((!_buildingObserver || !_houseObserver) && !_reportedMissing) {
        // Never cleared, so an observer that goes null after this report is not logged.
        _reportedMissing = true;
        std::string missing = _buildingObserver ? "" : "construction-power";
        // With both missing the text reads "construction-power or house-progress".
        if (!_houseObserver) missing += missing.empty() ? "house-progress" : " or house-progress";
        engine::Log::Error("{}: the read-out has no {} observer; its rows stay empty",
                           engine::Runtime::NameOf(this), missing);
    }
    if (_buildingObserver) _buildingDamage.SetValue(AmountText::General(_buildingObserver->BuildingDamage()));
    _speedUpgrade.SetValue(std::to_string(Saving::SpeedUpgradeLevel()));
    _speedAdjustment.SetValue(AmountText::General(StaticParameters::UpgradeSpeedAdjustment));
    _incomeSpeedAdjustment.SetValue(AmountText::General(StaticParameters::UpgradeIncomeSpeedAdjustment));
    _purchasedWorkers.SetValue(std::to_string(Saving::PurchasedWorkers()));
    _purchasedSpots.SetValue(std::to_string(Saving::PurchasedSpots()));
    // Rows that do not need the house observer belong above this return.
    if (!_houseObserver) return;
    _targetHouseHp.SetValue(AmountText::General(_houseObserver->TargetHP()));
    // Hit points left: a target of 500 with 120 damaged gives 380.
    _currentHouseHp.SetValue(AmountText::General(_houseObserver->TargetHP() - _houseObserver->DamagedValue()));
}

}  // namespace Game::Scripts::Runtime
