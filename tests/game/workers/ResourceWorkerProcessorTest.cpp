// The work processors: a resource worker's fetch cycle step by step and frame by frame, the pile's first
// opening, what stops a cycle (a pick-up, a merge), the work in place, and the two content errors.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Saving.h"
#include "engine/tween/Tweens.h"
#include "tests/game/workers/WalkingCrew.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::SavingSystem::Saving;

// Steps workers of a booted yard frame by frame and checks what their work does to movement,
// animator flags, the carried item, the pile and the opening reports. HireWorking sets a worker
// going on a zone; the two frame counters then poll IsMovement around rt.Step, so walks and pauses
// are measured in frames. InteractDown stops the work, DropOnNothing followed by Land resumes it,
// and DropOn onto another worker merges the two. The order of these calls matters, because each
// check reads the state the previous step left.
class Processors : public WalkingCrew {
protected:
    void SetUp() override { BootWithYard(); }

    std::vector<std::string> ZoneReports() const {
        std::vector<std::string> out;
        // Finding the prefix at position 0 is a starts-with test, so "af_zone_01_opened" is kept
        // and a name with the prefix further in is not. Call order is preserved.
        for (const auto& call : clients.gameAnalytics.CallsOf("DesignEvent"))
            if (const std::string name = call.args[0]; name.rfind("af_zone_", 0) == 0) out.push_back(name);
        return out;
    }
    // Frames until the worker's walk ends (arrival or stop).
    int FramesWalking(Worker* w, int maxFrames = 600) {
        // The state is read before each step, so a worker already standing gives 0 and runs no
        // frame. A walk that ends in the very last step still counts as a failure, since nothing
        // reads the state after it.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (!Mover(w)->IsMovement()) return frame;
            rt.Step();
        }
        ADD_FAILURE() << "still walking";
        return maxFrames;
    }
    // Frames until the next walk begins.
    int FramesStanding(Worker* w, int maxFrames = 120) {
        // Call this right where a walk has ended: frames run before the call are not counted, and
        // the pause would measure short.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (Mover(w)->IsMovement()) return frame;
            rt.Step();
        }
        ADD_FAILURE() << "never walked again";
        return maxFrames;
    }
};

TEST_F(Processors, TheFirstWorkerOfAKindOpensItsPileOnceAndLaterScenesReopenItWithoutAReport) {
    EXPECT_FALSE(pile->_visual->gameObject()->activeSelf());
    HireWorking("a", 2, zones[0]);
    EXPECT_TRUE(pile->_visual->gameObject()->activeSelf());
    EXPECT_TRUE(Saving::IsResourcesContainerOpened(ResourceType::SandZone));
    EXPECT_EQ(ZoneReports(), std::vector<std::string>{"af_zone_01_opened"});
    // Levels 2 and 3 both fetch from the sand pile, so this hire on another zone meets a pile
    // already opened.
    HireWorking("b", 3, zones[1]);
    EXPECT_EQ(ZoneReports().size(), 1u) << "a second sand worker opens nothing";

    UnloadPlay();
    LoadPlay();
    EXPECT_TRUE(pile->_visual->gameObject()->activeSelf()) << "the new scene's pile is shown as it joins";
    HireWorking("c", 2, zones[0]);
    EXPECT_EQ(ZoneReports().size(), 1u);
}

TEST_F(Processors, AFetchGoesRoundTheWallToTakeCarriesBackDropsAndPausesBetweenLegs) {
    Worker* w = HireWorking("a", 2, zones[0]);
    const engine::Vector3 spot = zones[0]->CharacterPosition();
    WorkingItem* item = Carried(w);
    ASSERT_NE(item, nullptr) << "the pile's tool replaced the default one";
    EXPECT_EQ(Equipment(w)->ToolEquipments().Equipped().size(), 1u);
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "hidden until the load is taken";
    EXPECT_EQ(item->transform()->parent(), Animator(w)->GetBoneTransform(engine::HumanBodyBones::RightHand));
    EXPECT_TRUE(Animator(w)->GetBool(kRun));

    // The first leg goes to the take point, round the wall's end.
    float widest = 0.0f;
    int frames = 0;
    // The 600-frame limit, ten seconds at 60 frames a second, keeps a lost worker from hanging the
    // test; the distance check after the loop then fails.
    while (Mover(w)->IsMovement() && frames++ < 600) {
        rt.Step();
        widest = std::max(widest, std::abs(Where(w).x));
        // The wall fills x from -4 to 4 and z from 6 to 7. A sample at x 3, z 6.4 fails, while one
        // at x 4.2 passes at the same depth.
        EXPECT_FALSE(std::abs(Where(w).x) < 4.0f && std::abs(Where(w).z - 6.5f) < 0.5f) << "through the wall";
    }
    EXPECT_GE(widest, 4.0f);
    EXPECT_LE(engine::Vector3::Distance(Where(w), kTakePoint), 0.5f + 0.2f);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_TRUE(Animator(w)->GetBool(kCarrySand));
    EXPECT_FALSE(Animator(w)->GetBool(kRun));
    EXPECT_TRUE(pile->_takeParticle->isPlaying()) << "the take effect";
    EXPECT_TRUE(engine::Tweens::IsTweening(pile->_visual)) << "the pile shakes";

    // 0.2 s at 60 frames a second before the carry back.
    EXPECT_NEAR(FramesStanding(w), 12, 1);
    // Called for its stepping: it runs the carry leg to its end, and the frame count is not
    // needed.
    FramesWalking(w);
    EXPECT_LE(engine::Vector3::Distance(Where(w), spot), 0.5f + 0.2f);
    EXPECT_FALSE(Animator(w)->GetBool(kCarrySand));
    EXPECT_EQ(Puffs(), 1);

    // And out again, empty-handed, the item shrinking away on the way.
    EXPECT_NEAR(FramesStanding(w), 12, 1);
    // The item hides some frames after the new leg starts, so the test waits up to 30 frames. The
    // check that follows tells a hidden item from a wait that ran out.
    rt.RunUntil([&] { return !item->gameObject()->activeSelf(); }, 30);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    FramesWalking(w);
    EXPECT_LE(engine::Vector3::Distance(Where(w), kTakePoint), 0.5f + 0.2f);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_TRUE(w->IsWorking());
}

TEST_F(Processors, APickUpInTheMiddleOfALegStopsTheCycleCleanly) {
    Worker* w = HireWorking("a", 2, zones[0]);
    rt.RunFrames(20);
    ASSERT_TRUE(Mover(w)->IsMovement());
    Drag(w)->InteractDown();
    EXPECT_FALSE(w->IsWorking());
    EXPECT_FALSE(Mover(w)->IsMovement());
    EXPECT_FALSE(Animator(w)->GetBool(kRun));
    EXPECT_FALSE(Animator(w)->GetBool(kCarrySand));
    EXPECT_EQ(Carried(w), nullptr);
    // Fatal on purpose, because the next line indexes the first element.
    ASSERT_EQ(Equipment(w)->ToolEquipments().Equipped().size(), 1u);
    EXPECT_EQ(Equipment(w)->ToolEquipments().Equipped()[0]->gameObject()->name(), hammer->name());

    // Stopped in a pause too: the pending leg never starts.
    DropOnNothing(w);
    Land(w);
    ASSERT_TRUE(w->IsWorking());
    // Finishing the leg and running 3 frames puts the pick-up inside the 12-frame pause. The 30
    // frames after it outlast that pause, so a leg left pending would show as movement.
    FramesWalking(w);
    rt.RunFrames(3);
    Drag(w)->InteractDown();
    rt.RunFrames(30);
    EXPECT_FALSE(Mover(w)->IsMovement());
}

TEST_F(Processors, AMergeFromWorkInPlaceToASandLevelSwapsTheWorkAndOneBetweenSandLevelsKeepsIt) {
    Worker* target = HireWorking("a", 1, zones[0]);
    auto* fx = target->Owner()->GetModule<StaticWorkerProcessor>()->_workingFX;
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(Animator(target)->GetBool(kWork));
    EXPECT_FALSE(Mover(target)->IsMovement());

    DropOn(Hire("b", 1, spots[0]), target);
    EXPECT_EQ(target->Level(), 2);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(Animator(target)->GetBool(kWork));
    EXPECT_TRUE(Mover(target)->IsMovement()) << "the fetch starts at once";
    EXPECT_TRUE(pile->_visual->gameObject()->activeSelf());

    // The destination and the item are taken while the fetch is under way. After levels 2 and 2
    // merge into 3, the same item pointer shows that the cycle was carried over and not set up
    // again.
    rt.RunFrames(10);
    const engine::Vector3 heading = Mover(target)->_navMeshAgent->destination();
    WorkingItem* item = Carried(target);
    Worker* other = Hire("c", 2, spots[1]);
    Drag(other)->InteractDown();
    DropOn(other, target);
    EXPECT_EQ(target->Level(), 3);
    EXPECT_TRUE(Mover(target)->IsMovement());
    EXPECT_EQ(Mover(target)->_navMeshAgent->destination().z, heading.z) << "the same leg goes on";
    EXPECT_EQ(Carried(target), item);
}

TEST_F(Processors, WorkInPlaceTurnsToTheHouseAndStoppingHidesTheEffectEvenMidTurn) {
    StaticParameters::HousePosition = {10.0f, 0.0f, 4.0f};
    Worker* w = HireWorking("a", 1, zones[0]);
    rt.RunFrames(19);  // 0.3 s and a frame
    EXPECT_NEAR(w->Owner()->transform()->eulerAngles().y, 90.0f, 0.5f);
    // With the house now on the opposite side, the resumed work has a wide turn to make, and 5
    // frames leave it far from finished at the pick-up.
    StaticParameters::HousePosition = {-10.0f, 0.0f, 4.0f};
    Drag(w)->InteractDown();
    DropOnNothing(w);
    Land(w);
    rt.RunFrames(5);
    Drag(w)->InteractDown();
    auto* fx = w->Owner()->GetModule<StaticWorkerProcessor>()->_workingFX;
    EXPECT_FALSE(fx->activeSelf());
    // Read after the pick-up and compared exactly: the 20 further frames would cover the rest of
    // an 18-frame turn if it were still running.
    const float stopped = w->Owner()->transform()->eulerAngles().y;
    rt.RunFrames(20);
    EXPECT_EQ(w->Owner()->transform()->eulerAngles().y, stopped) << "the turn was killed where it was";
}

TEST_F(Processors, ALevelWithoutItsEntryOrItsPileLogsTheErrorAndStandsOnItsZoneStillWorking) {
    Worker* pipes = HireWorking("a", 4, zones[0]);
    EXPECT_TRUE(log.Contains("Missing ResourcesConteiner with type PipesZone"));
    EXPECT_FALSE(Mover(pipes)->IsMovement());
    EXPECT_TRUE(building->IsAnyWorking());

    log.Clear();
    engine::Template* sandOnly = MakeWorkerTemplate("SandOnlyWorker", true, [this](engine::GameObject& root) {
        AddWork(root, /*withPipes=*/false);
    });
    // HireWorking is not used here because the worker comes from its own template; placing it on
    // the zone and landing it are done by hand.
    Worker* lost = Hire("b", 4, spots[0], {}, sandOnly);
    Drag(lost)->SetToContainableCharacter(zones[1]);
    Land(lost);
    EXPECT_TRUE(lost->IsWorking());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Missing processor data with type PipesZone"));
    EXPECT_FALSE(Mover(lost)->IsMovement());
    Drag(lost)->InteractDown();
    // The log is not cleared after the start, so the total of 2 is one error from starting and one
    // from stopping.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "and again at the stop";
}

}  // namespace
}  // namespace workers_test
