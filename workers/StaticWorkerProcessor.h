// The work of a level that needs no resource: the worker turns toward the house, plays its work animation
// and shows its work effect where it stands.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "workers/WorkerProcessor.h"

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

class StaticWorkerProcessor : public WorkerProcessor {
public:
    // Set in content.
    std::string _resourcesAnimationBool;
    engine::GameObject* _workingFX = nullptr;

protected:
    void OnChangedState(const BalanceSystem::WorkerStats::Stats& stats, bool state) override;

private:
    void LookOnHouse();

    engine::Tween _lookOnHouseTween;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
