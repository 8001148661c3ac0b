// The cheat panel's read-out: construction power, upgrade levels and adjustments, purchases and the house's
// hit points, rewritten every frame while it is shown.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}
namespace Game::Scripts::Runtime::Observers {
class BuildingObserver;
class BuildingHouseObserver;
}  // namespace Game::Scripts::Runtime::Observers

namespace Game::Scripts::Runtime {

class CheatPanelDebugValues : public engine::Behaviour {
public:
    struct DebugData {
        std::string prefix;
        engine::ui::Text* text = nullptr;
        // "prefix: value"
        void SetValue(const std::string& value) const;
    };

    // Set in content.
    Observers::BuildingObserver* _buildingObserver = nullptr;
    Observers::BuildingHouseObserver* _houseObserver = nullptr;
    DebugData _buildingDamage;
    DebugData _speedUpgrade;
    DebugData _speedAdjustment;
    DebugData _incomeSpeedAdjustment;
    DebugData _purchasedWorkers;
    DebugData _purchasedSpots;
    DebugData _targetHouseHp;
    DebugData _currentHouseHp;

    void Update() override;

private:
    bool _reportedMissing = false;
};

}  // namespace Game::Scripts::Runtime
