// A worker's income: while the worker works a timer runs, and each time it passes the income interval money
// pop-ups rise above the worker, each paying the level's income. The interval is a base of 2 s shaped by the
// restart, the speed upgrade and the tap boost.
#pragma once

#include "engine/core/Template.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class Worker;

class DelayedMoneyPopup : public CharacterModuleBase {
public:
    static constexpr float SPAWN_DELAY = 2.0f;
    // A worker's pop-ups in one frame. Only an interval far shorter than a frame (or counted time paid out
    // after an income factor of 0) reaches it; the rest of such a crossing is not paid.
    static constexpr int MAX_POPUPS_PER_FRAME = 10;

    // Set in content: the money pop-up template.
    const engine::Template* _popUp = nullptr;

    void LateInit() override;
    void Update() override;

protected:
    void Init() override {}

private:
    void OnChangedWorkingState(Worker* worker, bool state);
    void SpawnPopup();

    float _spawnTimer = 0.0f;
    bool _isNeedSpawn = false;
    // The worker module LateInit found; its income is read at every pop-up.
    Worker* _worker = nullptr;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
