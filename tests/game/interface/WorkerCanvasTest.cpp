// A worker's label holder follows its worker over the ground and keeps its own height and turn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "interface/WorkerCanvas.h"

namespace Game::test {
namespace {

TEST(WorkerCanvas, FollowsAWalkingWorkerInXAndZAtItsOwnHeight) {
    engine::Runtime rt;
    engine::GameObject* worker = engine::GameObject::Create("Worker");
    engine::GameObject* label = engine::GameObject::Create("Canvas");
    label->transform()->SetPosition({0, 2.5f, 0});
    label->AddComponent<WorkerCanvas>()->FollowPos = worker->transform();
    for (int frame = 1; frame <= 10; ++frame) {
        worker->transform()->SetPosition(
            {0.3f * float(frame), 0.1f * float(frame % 2), -0.2f * float(frame)});
        worker->transform()->SetRotation(engine::Quaternion::Euler(0, 20.0f * float(frame), 0));
        rt.Step();
        const engine::Vector3 at = label->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 0.3f * float(frame));
        EXPECT_FLOAT_EQ(at.y, 2.5f);
        EXPECT_FLOAT_EQ(at.z, -0.2f * float(frame));
        EXPECT_TRUE(label->transform()->rotation() == engine::Quaternion::identity);
    }
    engine::Object::Destroy(worker);
    rt.Step();
    rt.Step();  // a followed object that is gone leaves the label where it was
    EXPECT_FLOAT_EQ(label->transform()->position().x, 3.0f);
}

}  // namespace
}  // namespace Game::test
