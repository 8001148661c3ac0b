// The label holder over a worker: it goes where the worker goes on the ground, at its own height.
#pragma once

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
};
