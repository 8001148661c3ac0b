// The level-end celebration: the worker stops, takes its celebration pose, hops 2 units once, turns to face
// the camera and squashes to three quarters of its height and back, all within the hop's 0.5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/MissingModule.h"
#include "engine/render/Camera.h"
#include "tests/game/workers/WorkerWorld.h"
#include "workers/AnimationModule.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;

constexpr char kCelebrate[] = "IsCelebrating";

class Celebration : public BootedWorld {
protected:
    void SetUp() override {
        BootedWorld::SetUp();
        // The game's camera: high behind the bench, looking down towards the house.
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        const engine::Vector3 position{0.0f, 17.0f, -22.0f};
        eye->transform()->SetPosition(position);
        eye->transform()->SetRotation(
            engine::Quaternion::LookRotation(engine::Vector3{0.0f, 2.0f, -1.0f} - position));
        eye->AddComponent<engine::Camera>();
        animated = MakeWorkerTemplate("AnimatedWorker", true, [](engine::GameObject& root) {
            engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
            body->AddComponent<AnimationModule>()->_animator = body->AddComponent<engine::Animator>();
            root.GetComponent<FinalReceiver>()->_levelCompleteAnimation = kCelebrate;
        });
    }
    static engine::Animator* AnimatorOf(Worker* worker) {
        return worker->Owner()->GetModule<AnimationModule>()->Animator();
    }
    static FinalReceiver* Receiver(Worker* worker) { return worker->Owner()->GetModule<FinalReceiver>(); }

    engine::Template* animated = nullptr;
};

TEST_F(Celebration, StopsHopsOnceFacesTheCameraAndSquashesWithinTheHop) {
    Worker* worker = Hire("a", 1, spots[0], {}, animated);
    Drag(worker)->SetToContainableCharacter(zones[0]);
    Land(worker);
    Take();
    engine::Transform* body = worker->transform();
    const engine::Vector3 start = body->position();

    Receiver(worker)->OnLevelComplete();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a stops"}));
    EXPECT_TRUE(AnimatorOf(worker)->GetBool(kCelebrate));

    float highest = start.y, lowestScale = 1.0f;
    int hops = 0;
    bool rising = false;
    float previous = start.y;
    for (int frame = 0; frame < 30; ++frame) {  // 0.5 s
        rt.Step();
        const float y = body->position().y;
        if (y > previous && !rising) ++hops;
        rising = y > previous;
        previous = y;
        highest = std::max(highest, y);
        lowestScale = std::min(lowestScale, body->localScale().y);
    }
    EXPECT_EQ(hops, 1);
    EXPECT_NEAR(highest - start.y, 2.0f, 0.02f);
    EXPECT_NEAR(lowestScale, 0.75f, 0.01f);
    // Landed where it stood, back to full height, facing back along the camera's view on the ground.
    rt.Step();
    EXPECT_NEAR(engine::Vector3::Distance(body->position(), start), 0.0f, 1e-4f);
    EXPECT_NEAR(body->localScale().y, 1.0f, 1e-4f);
    const engine::Vector3 forward = body->forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
    EXPECT_NEAR(body->up().y, 1.0f, 1e-3f);
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(Celebration, WithoutAnAnimationModuleOnlyTheStopHappens) {
    Worker* worker = HireWorking("a", 1, zones[0]);
    Take();
    const engine::Vector3 start = worker->transform()->position();
    // The failed lookup ends it; the level-ended channel's listener logs that and carries on.
    EXPECT_THROW(Receiver(worker)->OnLevelComplete(), engine::MissingModule);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a stops"}));
    for (int frame = 0; frame < 10; ++frame) rt.Step();
    EXPECT_EQ(worker->transform()->position(), start);
    EXPECT_EQ(worker->transform()->localScale(), engine::Vector3::one);
}

TEST_F(Celebration, AWorkerBackFromThePoolHasItsCelebrationBoolOff) {
    Worker* worker = Hire("a", 1, spots[0], {}, animated);
    Receiver(worker)->OnLevelComplete();
    engine::Animator* animator = AnimatorOf(worker);
    ASSERT_TRUE(animator->GetBool(kCelebrate));
    engine::Pool::Despawn(worker->gameObject());
    EXPECT_FALSE(animator->GetBool(kCelebrate));
    Worker* again = Hire("b", 1, spots[1], {}, animated);
    EXPECT_EQ(AnimatorOf(again), animator);  // the same pooled worker
    EXPECT_FALSE(AnimatorOf(again)->GetBool(kCelebrate));
}

}  // namespace
}  // namespace workers_test
