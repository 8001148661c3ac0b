// For tests: the tuning block is process-wide, so a test that sets its values puts them back with this.
#pragma once

#include "core/StaticParameters.h"

namespace Game::test {

// Takes its snapshot when constructed and writes it back when it goes out of scope, also when a
// failed ASSERT returns early. Declare it before the first change, because values set earlier
// become part of what is restored. Nested guards unwind in reverse order, so the outermost
// snapshot wins.
class ScopedStaticParameters {
public:
    ScopedStaticParameters() = default;
    // Each field must be put back by hand; one that is saved but not assigned here would leak into
    // later tests.
    ~ScopedStaticParameters() {
        StaticParameters::HousePosition = saved_.housePosition;
        StaticParameters::IsEnd = saved_.isEnd;
        StaticParameters::AllZonesEmpty = saved_.allZonesEmpty;
        StaticParameters::TapAjustment = saved_.tapAjustment;
        StaticParameters::NormalizedTapAjustment = saved_.normalizedTapAjustment;
        StaticParameters::IncomeRespawnTapAdjustment = saved_.incomeRespawnTapAdjustment;
        StaticParameters::IncomeRespawnAdjustment = saved_.incomeRespawnAdjustment;
        StaticParameters::isCreoSceneActivated = saved_.isCreoSceneActivated;
        StaticParameters::CreoMultiplyer = saved_.creoMultiplyer;
        StaticParameters::CurrentMoney = saved_.currentMoney;
        StaticParameters::UpgradeSpeedAdjustment = saved_.upgradeSpeedAdjustment;
        StaticParameters::UpgradeIncomeSpeedAdjustment = saved_.upgradeIncomeSpeedAdjustment;
        StaticParameters::IsGameTestStarted = saved_.isGameTestStarted;
    }
    // A copy would write the same snapshot back a second time, possibly over values set in
    // between.
    ScopedStaticParameters(const ScopedStaticParameters&) = delete;
    ScopedStaticParameters& operator=(const ScopedStaticParameters&) = delete;

private:
    // The default initializers read the live values, so creating this struct is the snapshot. A
    // new parameter needs a field here and a matching line in the destructor.
    struct Values {
        engine::Vector3 housePosition = StaticParameters::HousePosition;
        bool isEnd = StaticParameters::IsEnd;
        bool allZonesEmpty = StaticParameters::AllZonesEmpty;
        float tapAjustment = StaticParameters::TapAjustment;
        float normalizedTapAjustment = StaticParameters::NormalizedTapAjustment;
        float incomeRespawnTapAdjustment = StaticParameters::IncomeRespawnTapAdjustment;
        float incomeRespawnAdjustment = StaticParameters::IncomeRespawnAdjustment;
        bool isCreoSceneActivated = StaticParameters::isCreoSceneActivated;
        float creoMultiplyer = StaticParameters::CreoMultiplyer;
        float currentMoney = StaticParameters::CurrentMoney;
        float upgradeSpeedAdjustment = StaticParameters::UpgradeSpeedAdjustment;
        float upgradeIncomeSpeedAdjustment = StaticParameters::UpgradeIncomeSpeedAdjustment;
        bool isGameTestStarted = StaticParameters::IsGameTestStarted;
    };
    // Filled by the defaulted constructor and not changed afterwards.
    Values saved_;
};

}  // namespace Game::test
