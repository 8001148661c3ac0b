// How hard the player taps, shown on a working worker: drips whose rate grows with the tap boost, and a
// puddle under it - one that swells in place for a worker at its spot, one that trails behind a worker who
// walks to fetch a resource.
#pragma once

#include <vector>

#include "core/WorkerStats.h"
#include "workers/CharacterModuleBase.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Game::Scripts::Runtime {
class PuddleDeformTrail;
}

namespace Game::Scripts::Runtime::CharacterSystem {

class Worker;

class WorkerTapAdjustmentVisualizer : public CharacterModuleBase {
public:
    enum class PuddleType { Nan = 0, Static = 1, Dynamic = 2 };

    // Set in content.
    float _drippingSmoothTime = 1.0f;  // in frame times
    engine::ParticleSystem* _dripParticle = nullptr;
    int _maxDrippingParticles = 30;  // per second, at full boost
    engine::SkinnedMeshRenderer* _puddle = nullptr;
    int _puddleScaleBlendShape = 0;
    std::vector<int> _puddleTypesBlendShape;
    PuddleDeformTrail* _puddleWithTrail = nullptr;

    void LateInit() override;

    bool DrippingState() const { return _drippingState; }
    float SmoothDrippingValue() const { return _smoothDrippingValue; }
    int CurrentDripValue() const { return _currentDripValue; }
    int CurrentPoodleShape() const { return _currentPoodleShape; }

    static PuddleType GetPuddleType(const BalanceSystem::WorkerStats::Stats& stats);

protected:
    void Init() override;
    void Update() override;

private:
    void OnChangeWorkingState(Worker* worker, bool state);
    void OnMerged(Worker* upgraded, Worker* removed);
    void SetDrippingState(bool isDripping, PuddleType type);
    void ApplyRate(int rate);

    float _velocitySmoothDrippingValue = 0.0f;
    float _smoothDrippingValue = 0.0f;
    bool _drippingState = false;
    int _currentDripValue = 0;
    int _currentPoodleShape = 0;
    float _appliedDrippingValue = 0.0f;  // what the puddles last showed; NaN when they must be written
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
