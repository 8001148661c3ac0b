// Only x and z follow, so the label neither bobs nor turns with its worker.
#include "interface/WorkerCanvas.h"

#include "engine/core/Transform.h"

void WorkerCanvas::Update() {
    const engine::Transform* followed = FollowPos.get();
    if (!followed) return;
    engine::Transform* self = transform();
    if (followed == followed_ && followedStamp_ == followed->poseStamp() && ownStamp_ == self->poseStamp())
        return;
    const engine::Vector3 target = followed->position();
    const engine::Vector3 own = self->position();
    // A label riding on its worker is usually there already; moving it anyway would refresh its poses.
    if (own.x != target.x || own.z != target.z) self->SetPosition({target.x, own.y, target.z});
    followed_ = followed;
    followedStamp_ = followed->poseStamp();
    ownStamp_ = self->poseStamp();
}
