// The walking module: the speed rule of each physics step, the random offset, the arrival action and its
// replacement, and the run animation.
#include <gtest/gtest.h>

#include "tests/game/workers/WalkingCrew.h"

namespace workers_test {
namespace {

// Walks one hired worker across the yard and checks its mover through the agent's speed, the run
// flag, the position and the arrival callbacks. SetUp lands the worker on its spot first, so a
// test begins with no walk under way. MoveTo only starts a walk; speed changes and arrival show up
// as the runtime steps frames.
class Walking : public WalkingCrew {
protected:
    void SetUp() override {
        BootWithYard();
        idle = Hire("a", 1, spots[0]);
        Land(idle);
        mover = Mover(idle);
    }
    Worker* idle = nullptr;
    NavMeshMover* mover = nullptr;
};

TEST_F(Walking, AComposedMoverStandsWithItsAgentOff) {
    EXPECT_FALSE(mover->IsMovement());
    EXPECT_FALSE(mover->_navMeshAgent->enabled());
    EXPECT_FALSE(Animator(idle)->GetBool(kRun));
}

TEST_F(Walking, EachPhysicsStepSetsTheSpeedFromTheTapBoost) {
    // Speed runs linearly from 8 at boost 0 to 12 at boost 1: 0.5 gives 8 + 0.5 * 4 = 10, while
    // 1.2 counts as 1 and -0.5 as 0.
    struct Case {
        float boost;
        float speed;
    };
    // The boost's default before its first frame is 1, so walks begin at full speed; it is clamped.
    for (const Case c : {Case{1.0f, 12.0f}, Case{0.0f, 8.0f}, Case{0.5f, 10.0f}, Case{1.2f, 12.0f},
                         Case{-0.5f, 8.0f}}) {
        SCOPED_TRACE(c.boost);
        StaticParameters::NormalizedTapAjustment = c.boost;
        mover->MoveTo({0, 0, 10}, nullptr);
        rt.Step();
        rt.Step();
        EXPECT_FLOAT_EQ(mover->_navMeshAgent->speed, c.speed);
        mover->StopMovement();
    }
    // With the boost at 0 the base is 8, so the random offset alone decides the result: an offset
    // of -0.4 must give 7.6.
    mover->_isUseRandomSpeeds = true;
    StaticParameters::NormalizedTapAjustment = 0.0f;
    for (int walk = 0; walk < 20; ++walk) {
        mover->MoveTo({0, 0, 10}, nullptr);
        EXPECT_GE(mover->_targetRandomAddSpeed, -1.0f);
        EXPECT_LE(mover->_targetRandomAddSpeed, 1.0f);
        rt.Step();
        rt.Step();
        EXPECT_FLOAT_EQ(mover->_navMeshAgent->speed, 8.0f + mover->_targetRandomAddSpeed);
    }
}

TEST_F(Walking, ArrivalStopsTheWalkRunsTheActionOnceAndTheActionMayWalkOn) {
    int arrivals = 0;
    int replaced = 0;
    mover->MoveTo({4, 0, 0}, [&] { ++replaced; });
    EXPECT_TRUE(mover->IsMovement());
    EXPECT_TRUE(Animator(idle)->GetBool(kRun));
    // A new walk drops the earlier action unrun.
    mover->MoveTo({-4, 0, 0}, [&] {
        ++arrivals;
        EXPECT_FALSE(mover->IsMovement()) << "stopped before the action";
        // The guard keeps a wrongly repeated action from starting more walks; it would still raise
        // the count past the 2 expected below.
        if (arrivals == 1) mover->MoveTo({-4, 0, 2}, [&] { ++arrivals; });
    });
    ASSERT_TRUE(rt.RunUntil([&] { return arrivals == 1; }, 300));
    EXPECT_LE(engine::Vector3::Distance(Where(idle), {-4, 0, 0}), 0.5f + 0.2f);
    EXPECT_TRUE(mover->IsMovement()) << "the action's walk";
    ASSERT_TRUE(rt.RunUntil([&] { return arrivals == 2; }, 300));
    // Extra frames give a second run of either action time to show.
    rt.RunFrames(30);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(replaced, 0);
    EXPECT_FALSE(Animator(idle)->GetBool(kRun));
}

TEST_F(Walking, AWalkCutOffByTheMeshArrivesOnceARebuildOpensTheWay) {
    // A fence across the whole yard cuts the take point off.
    engine::GameObject* fence = engine::GameObject::Create("Fence");
    fence->transform()->SetPosition({0, 1, 8});
    auto* box = fence->AddComponent<engine::NavMeshModifier>();
    box->area = engine::NavMeshModifier::kNotWalkable;
    // One unit deep around z = 8, the box covers z 7.5 to 8.5, hence the 7.5 bound below.
    box->size = {40, 2, 1};
    surface->BuildNavMesh();
    int arrivals = 0;
    mover->MoveTo(kTakePoint, [&] { ++arrivals; });
    rt.RunFrames(300);
    EXPECT_EQ(arrivals, 0);
    EXPECT_LT(Where(idle).z, 7.5f) << "stands at the fence";
    EXPECT_TRUE(mover->IsMovement());
    EXPECT_TRUE(Animator(idle)->GetBool(kRun));

    fence->SetActive(false);
    // The walk is not issued again: the MoveTo from before the rebuild must finish by itself and
    // run its action once.
    surface->BuildNavMesh();
    ASSERT_TRUE(rt.RunUntil([&] { return arrivals == 1; }, 300));
    EXPECT_LE(engine::Vector3::Distance(Where(idle), kTakePoint), 0.5f + 0.2f);
    EXPECT_FALSE(mover->IsMovement());
    EXPECT_FALSE(Animator(idle)->GetBool(kRun));
}

TEST_F(Walking, AStopDropsTheArrivalAction) {
    bool arrived = false;
    mover->MoveTo({-4, 0, 0}, [&] { arrived = true; });
    rt.RunFrames(5);
    mover->StopMovement();
    // Read right after the stop, so any later drift along x shows up.
    const engine::Vector3 stopped = Where(idle);
    rt.RunFrames(120);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(Where(idle).x, stopped.x);
    EXPECT_FALSE(Animator(idle)->GetBool(kRun));
}

}  // namespace
}  // namespace workers_test
