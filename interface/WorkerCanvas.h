// The label holder over a worker: it goes where the worker goes on the ground, at its own height.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class WorkerCanvas : public engine::Behaviour {
public:
    // Set in content: the object to follow.
    engine::Ref<engine::Transform> FollowPos;

protected:
    void Update() override;

private:
    // Where the last follow was worked out from; all the same, there is nothing to redo.
    const engine::Transform* followed_ = nullptr;
    std::uint32_t followedStamp_ = 0;
    std::uint32_t ownStamp_ = 0;
};
