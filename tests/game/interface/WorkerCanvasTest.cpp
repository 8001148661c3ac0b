// A worker's label holder follows its worker over the ground and keeps its own height and turn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "interface/WorkerCanvas.h"

namespace Game::test {
namespace {

// Checks the position after each frame, so the label has to keep up within the frame in which the
// worker moved, with no smoothing or lag.
TEST(WorkerCanvas, FollowsAWalkingWorkerInXAndZAtItsOwnHeight) {
    engine::Runtime rt;
    engine::GameObject* worker = engine::GameObject::Create("Worker");
    engine::GameObject* label = engine::GameObject::Create("Canvas");
    // The height of 2.5 is the label's own and must survive all the following.
    label->transform()->SetPosition({0, 2.5f, 0});
    label->AddComponent<WorkerCanvas>()->FollowPos = worker->transform();
    for (int frame = 1; frame <= 10; ++frame) {
        // The worker bobs between 0 and 0.1 in height and below turns 20 degrees a frame, so a
        // label that copied the height or the rotation would be caught.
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
    // FollowPos still refers to the worker's transform here, so the next frames run with a
    // destroyed target.
    engine::Object::Destroy(worker);
    rt.Step();
    rt.Step();  // a followed object that is gone leaves the label where it was
    // The last place followed: 0.3 * 10 = 3.
    EXPECT_FLOAT_EQ(label->transform()->position().x, 3.0f);
}

// The holder skips its frame while neither it nor its worker has moved; after frames of that, each kind of
// change must still bring it over its worker.
TEST(WorkerCanvas, FollowsAgainAfterStillFramesWhateverMoved) {
    // One way in which the label can fall out of place. The change is applied after still frames,
    // and the transform it returns tells the check whom the label should stand over.
    struct Row {
        const char* what;
        std::function<engine::Transform*(engine::Transform* yard, engine::Transform* worker,
                                         engine::Transform* other, engine::Transform* label, WorkerCanvas*)>
            change;  // returns the worker followed from then on
    };
    const std::vector<Row> rows = {
        {"the worker walks",
         [](auto*, auto* worker, auto*, auto*, auto*) {
             // The yard is at the origin in this row, so the local place is also the world place.
             worker->SetLocalPosition({4, 0, 1});
             return worker;
         }},
        {"the yard under the worker moves",
         [](auto* yard, auto* worker, auto*, auto*, auto*) {
             // The worker's local position stays (1, 0, 1) while its world position becomes (-1,
             // 0, 4), so a check for movement that looked at local values would miss this.
             yard->SetPosition({-2, 0, 3});
             return worker;
         }},
        {"the label is moved away",
         [](auto*, auto* worker, auto*, auto* label, auto*) {
             // The worker stands still, so the label's own displacement has to be noticed for it
             // to return to (1, 2.5, 1). Its height is kept at 2.5 so that the same y check fits
             // all rows.
             label->SetPosition({9, 2.5f, 9});
             return worker;
         }},
        {"it is given another worker",
         [](auto*, auto*, auto* other, auto*, auto* canvas) {
             // The other worker has stood at (-5, 0, 7) all along: no transform moves, just the
             // pointer changes.
             canvas->FollowPos = other;
             return other;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new runtime for each row, so no object or remembered position carries over.
        engine::Runtime rt;
        engine::GameObject* yard = engine::GameObject::Create("Yard");
        engine::GameObject* worker = engine::GameObject::Create("Worker", yard->transform());
        worker->transform()->SetLocalPosition({1, 0, 1});
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->transform()->SetPosition({-5, 0, 7});
        engine::GameObject* label = engine::GameObject::Create("Canvas");
        label->transform()->SetPosition({0, 2.5f, 0});
        auto* canvas = label->AddComponent<WorkerCanvas>();
        canvas->FollowPos = worker->transform();
        // The first frame brings the label over the worker; the remaining ones are still, which
        // puts the holder into its skipping state before the change.
        rt.RunFrames(3);

        const engine::Transform* followed = row.change(yard->transform(), worker->transform(),
                                                       other->transform(), label->transform(), canvas);
        // A single step: the skip has to end in the very next frame.
        rt.Step();
        const engine::Vector3 at = label->transform()->position();
        EXPECT_FLOAT_EQ(at.x, followed->position().x);
        EXPECT_FLOAT_EQ(at.y, 2.5f);
        EXPECT_FLOAT_EQ(at.z, followed->position().z);
    }
}

}  // namespace
}  // namespace Game::test
