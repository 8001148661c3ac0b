// A worker's level and working state. The merge's step order is fixed: the despawn of the absorbed worker
// puts its record into the backstage before onMerged takes it out again.
#include "workers/Worker.h"

#include <algorithm>
#include <string>

#include "construction/WorkZone.h"
#include "core/Saving.h"
#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"
#include "workers/Character.h"
#include "workers/CharacterSkinner.h"
#include "workers/FinalReceiver.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"

namespace Game::Scripts::Runtime::CharacterSystem {

using Integrations::AnalyticsManager;
using Integrations::IntegrationInstance;
using SavingSystem::Saving;

void Worker::LateInit() {
    auto* drag = Owner()->GetModule<InteractableCharacter>();
    drag->onChangedContainable.Add(this, &Worker::OnChangedContainable);
    drag->onGrabbed.Add(this, &Worker::OnGrabbed);
    FinalReceiver* finalReceiver = nullptr;
    if (Owner()->TryGetModule<FinalReceiver>(finalReceiver)) {
        finalReceiver->onReceived.Add([this] {
            _isPausedWorking = false;
            SetWorkingState(false);
        });
    }
}

void Worker::OnDisable() {
    if (Owner()) _isPausedWorking = false;
}

void Worker::SetLevel(int level) {
    const int highest = static_cast<int>(_stats->LevelStats.size());
    _level = std::clamp(level, 1, std::max(1, highest));
    if (_levelText) _levelText->SetText(std::to_string(_level));
    Skinning::CharacterSkinner* skinner = nullptr;
    if (Owner()->TryGetModule<Skinning::CharacterSkinner>(skinner)) skinner->SetSkin(Stats().Skin);
    if (_level == Saving::FirstOpenedLevel()) {
        // Without the integration the report is dropped (and warned about), not the level-up.
        if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
            analytics->SendOpenedWorkers();
        Saving::SetFirstOpenedLevel(Saving::FirstOpenedLevel() + 1);
    }
}

void Worker::Setup(int level) {
    _level = level;
    SetLevel(level);
    if (_spawnFX) engine::Pool::Spawn(_spawnFX, transform()->position(), _spawnFX->rotation);
}

void Worker::SetWorkingState(bool isWorking) {
    if (isWorking == _isWorking) return;
    _isWorking = isWorking;
    onChangedWorkingState(this, isWorking);
}

void Worker::StartWorkingAtLanding() {
    Owner()->GetModule<FlyToPoint>()->onCompleteLastFly.Add([this] { SetWorkingState(true); });
}

void Worker::OnChangedContainable() {
    auto* place = Owner()->GetModule<InteractableCharacter>()->CurrentContainable();
    if (dynamic_cast<WorkZones::WorkZone*>(place)) {
        StartWorkingAtLanding();
    } else {
        _isPausedWorking = false;
        SetWorkingState(false);
    }
}

void Worker::OnGrabbed(bool state) {
    if (state)
        EnableWorkingPause();
    else
        DisableWorkingPause();
}

void Worker::EnableWorkingPause() {
    _isPausedWorking = _isWorking;
    if (_isWorking) SetWorkingState(false);
}

void Worker::DisableWorkingPause() {
    if (_isPausedWorking) StartWorkingAtLanding();
}

void Worker::Merge(Worker* with) {
    if (with->_isWorking) {
        with->_isWorking = false;
        with->onChangedWorkingState(with, false);
    }
    // Disabled here, not only through the pool: a worker the pool did not make would just be destroyed at
    // the end of the frame, and its despawn would put its record into the backstage after onMerged.
    engine::GameObject* removed = with->Owner()->gameObject();
    removed->SetActive(false);
    engine::Pool::Despawn(removed);
    SetLevel(_level + 1);
    if (_mergeFX) engine::Pool::Spawn(_mergeFX, transform()->position(), _mergeFX->rotation);
    onMerged(this, with);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
