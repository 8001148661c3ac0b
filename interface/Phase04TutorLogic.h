// The merge hint: a finger drags one worker picture onto another of its level, the two become the merged
// worker's picture, and the loop starts over for as long as the hint shows. Its dismissal ends the merge
// stage, and with it the tutorial.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class RectTransform;
}
namespace Game::Scripts::Runtime::Observers {
class TutorialObserver;
}

class Phase04TutorLogic : public engine::Behaviour {
public:
    // Set in content.
    engine::Ref<engine::ui::RectTransform> _finger;
    engine::Ref<engine::ui::RectTransform> _worker01;
    engine::Ref<engine::ui::RectTransform> _worker02;
    engine::Ref<engine::ui::RectTransform> _workerUpgraded;
    Game::Scripts::Runtime::Observers::TutorialObserver* _observer = nullptr;

    // Content binds it to the player's first merge. Acts only while the merge stage is current.
    void DeactTutor();

    // The finger's start and the second worker's place, on the screen in pixels; read when the hint shows.
    const engine::Vector3& StartPos() const { return _startPos; }
    const engine::Vector3& EndPos() const { return _endPos; }

protected:
    void OnEnable() override;

private:
    engine::Routine HintLoop();
    // The finger and the two pictures it plays with are all there; says once when one is not.
    bool HasPictures();

    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
    bool _reportedMissing = false;
};
