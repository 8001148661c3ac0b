// The timer step. A normal crossing pays two pop-ups, not one: the timer passes the interval by part of a
// frame, so the count ceil(timer / interval) is 2; it is 1 only when the timer lands on the interval. One
// interval is subtracted per crossing whatever the count, so the overshoot carries into the next interval.
#include "workers/DelayedMoneyPopup.h"

#include <cmath>

#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/time/Time.h"
#include "interface/PopUp.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem {

namespace {

// How many pop-ups a count pays: none for a count that is not finite or lies beyond the int range, and at
// most a frame's worth.
int PopupsOf(float count) {
    if (!std::isfinite(count) || count < 0.0f || count >= 2147483648.0f) return 0;
    const int whole = static_cast<int>(count);
    return whole < DelayedMoneyPopup::MAX_POPUPS_PER_FRAME ? whole : DelayedMoneyPopup::MAX_POPUPS_PER_FRAME;
}

}  // namespace

void DelayedMoneyPopup::LateInit() {
    _worker = Owner()->GetModule<Worker>();
    _worker->onChangedWorkingState.Add(this, &DelayedMoneyPopup::OnChangedWorkingState);
}

void DelayedMoneyPopup::OnChangedWorkingState(Worker* worker, bool state) {
    _isNeedSpawn = state;
    if (!state) _spawnTimer = 0.0f;
}

void DelayedMoneyPopup::Update() {
    if (!_isNeedSpawn) return;
    _spawnTimer += engine::Time::deltaTime();
    const float interval = (SPAWN_DELAY * StaticParameters::IncomeRespawnAdjustment -
                            StaticParameters::UpgradeIncomeSpeedAdjustment) /
                           StaticParameters::IncomeRespawnTapAdjustment;
    // An income factor of 0 makes the interval infinite; a tuning that makes it zero, negative or not a
    // number is no crossing either. The timer keeps counting and pays out once the interval is sane again.
    if (!std::isfinite(interval) || interval <= 0.0f) return;
    if (_spawnTimer < interval) return;
    const float count = std::ceil(_spawnTimer / interval);
    _spawnTimer -= interval;
    for (int i = 0, popups = PopupsOf(count); i < popups; ++i) SpawnPopup();
}

void DelayedMoneyPopup::SpawnPopup() {
    if (!_popUp) {
        engine::Log::Error("{}: no money pop-up template is set", engine::Runtime::NameOf(this));
        return;
    }
    const engine::Vector3 position = transform()->position();
    auto* popUp = engine::Pool::SpawnComponent<PopUp>(_popUp, {position.x, position.y + 4.0f, position.z},
                                                      _popUp->rotation);
    if (!popUp) {
        engine::Log::Error("{}: the template {} makes no money pop-up", engine::Runtime::NameOf(this),
                           _popUp->name());
        return;
    }
    popUp->FollowObject = transform();
    // Read at every pop-up, so after a merge the next one already pays the new level's income.
    popUp->MoneySum = _worker->Stats().Income * StaticParameters::CreoMultiplyer;
    popUp->Fly();
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
