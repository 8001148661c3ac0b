// The hiring booth beside the bench: its door swings open for a moment when content tells it to.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Booth : public engine::Behaviour {
public:
    static constexpr float kOpenSeconds = 0.7f;

    // Set in content. A spot at the booth that no code reads.
    engine::Transform* SpawningSpot = nullptr;
    engine::Animator* _animator = nullptr;

    // Every call opens the door in a run of its own; runs do not cancel each other.
    void OpenDoorAnim();

private:
    engine::Routine AnimateDoor();
};
