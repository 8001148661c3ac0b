// The character's level-end celebration: the worker stops working, takes its celebration pose, hops once,
// turns to face the camera and squashes down and back up.
#pragma once

#include <string>
#include <vector>

#include "engine/events/Callback.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class FinalReceiver : public CharacterModuleBase {
public:
    // Set in content: the animation bool of the celebration.
    std::string _levelCompleteAnimation;
    // Seconds of the hop and the turn; the squash takes half of it each way.
    float _finalJumpAnimDuration = 0.5f;

    // Raised first by OnLevelComplete; the worker stops working on it.
    engine::Callback<> onReceived;

    // Serves the level's end. Without an animation module it ends after the worker has stopped.
    void OnLevelComplete();

    void LateInit() override {}
    void OnDisable() override;

protected:
    void Init() override {}

private:
    // The editor's list for _levelCompleteAnimation.
    std::vector<std::string> GetAnimatorBools() const;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
