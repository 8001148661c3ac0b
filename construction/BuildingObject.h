// A building element: its share of the house's hit points, the hit points still to deal, its progress from
// 0 to 1 and whether it is the one being built. How it shows each state is up to the element type.
#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::Building {
class ConstructableHouse;
}

namespace Game::Scripts::Runtime::Building::BuildingObjects {

class BuildingObject : public engine::Behaviour {
public:
    struct DamageResult {
        float damagedOn;   // hit points taken
        bool isDamaged;    // the call took effect
        bool isCompleted;  // complete after the call

        DamageResult(float damagedOn_, bool isDamaged_, bool isCompleted_)
            : damagedOn(damagedOn_), isDamaged(isDamaged_), isCompleted(isCompleted_) {}
        static DamageResult NotDamaged(bool isCompleted) { return DamageResult(0, false, isCompleted); }
    };

    // Part of the element interface, though nothing uses it (the directed element has its own).
    enum class ProgressType { Build = 0, Remove = 1 };

    ConstructableHouse* Owner() const { return _owner; }
    bool IsBuilding() const { return _isBuilding; }
    float CurrentHp() const { return _currentHp; }
    // Unclamped; not a number while the target is 0.
    float Progress() const { return 1 - _currentHp / _targetHp; }
    bool IsCompleted() const { return Progress() >= 1; }

    virtual void Init(ConstructableHouse* owner) { _owner = owner; }
    // damagedValue is the saved damage still to hand out; this element takes what it can of it.
    void SetupHP(float hp, float& damagedValue);
    void SetupCurrentHP(float hp);
    void Select();
    void Unselect();
    // Scaled by the bought speed and the tap boost, clamped to what is left.
    DamageResult Damage(float damage);

protected:
    virtual void UpdateState() = 0;

private:
    float _targetHp = 0;
    float _currentHp = 0;
    ConstructableHouse* _owner = nullptr;
    bool _isBuilding = false;
};

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
