// Drag and drop by pointer on the work area as content builds it: picking, the drag along the ground, and
// drops on a free zone, on a worker of the same or another level, and on nothing; the lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/workers/WorkAreaWorld.h"

namespace work_area_test {
namespace {

using Journal = std::vector<std::string>;

class InteractorTest : public WorkAreaWorld {};

TEST_F(InteractorTest, ABenchWorkerDraggedOntoAFreeZoneWorksFromItsLanding) {
    Boot();
    Hire();
    LandAll();
    ASSERT_EQ(Bench().size(), 1u);
    Worker* worker = Bench()[0];
    FollowWorkingStates();

    Press(AtWorker(worker));
    EXPECT_TRUE(Drag(worker)->IsGrabbed());
    EXPECT_EQ(interactor->HoldInteract(), Drag(worker));
    // Each physics step puts the held worker where the pointer meets the ground.
    const engine::Vector3 halfway =
        (worker->Owner()->Rigidbody()->position() + Zone(0)->CharacterPosition()) * 0.5f;
    Move(halfway);
    EXPECT_NEAR(engine::Vector3::Distance(worker->Owner()->Rigidbody()->position(), halfway), 0.0f, 1e-3f);

    Release(Zone(0)->CharacterPosition());
    EXPECT_FALSE(Drag(worker)->IsGrabbed());
    EXPECT_EQ(Drag(worker)->CurrentContainable(), Zone(0));
    EXPECT_EQ(On(Zone(0)), worker);
    EXPECT_TRUE(Bench().empty());
    EXPECT_TRUE(TakeEvents().empty()) << "not before the landing";
    LandAll();
    EXPECT_EQ(TakeEvents(), Journal{"1 works"});
    EXPECT_EQ(worker->Owner()->Rigidbody()->position(), Zone(0)->CharacterPosition());
}

TEST_F(InteractorTest, ADropOnAWorkerOfTheSameLevelMergesAndFreesTheDraggedOnesSpot) {
    Boot();
    Hire();
    Hire();
    LandAll();
    ASSERT_EQ(Bench().size(), 2u);
    Worker* target = Bench()[0];
    Worker* dragged = Bench()[1];
    auto* draggedSpot = Drag(dragged)->CurrentContainable();

    DragTo(dragged, AtWorker(target));
    EXPECT_EQ(target->Level(), 2);
    EXPECT_EQ(roster->Workers(), std::vector<Worker*>{target});
    EXPECT_EQ(roster->BackstageCount(), 0);
    EXPECT_EQ(draggedSpot->CharacterInside(), nullptr);
    EXPECT_FALSE(dragged->gameObject()->activeSelf());
    EXPECT_FALSE(Flight(target)->IsFlying()) << "the target stays where it is";
}

TEST_F(InteractorTest, ADropOnAWorkerOfAnotherLevelSwapsTheirPlaces) {
    Store({2, 1});
    Boot();
    LandAll();
    std::vector<Worker*> bench = Bench();
    ASSERT_EQ(bench.size(), 2u);
    Worker* low = bench[0]->Level() == 1 ? bench[0] : bench[1];
    Worker* high = bench[0]->Level() == 2 ? bench[0] : bench[1];
    auto* lowSpot = Drag(low)->CurrentContainable();
    auto* highSpot = Drag(high)->CurrentContainable();

    DragTo(low, AtWorker(high));
    EXPECT_EQ(Drag(low)->CurrentContainable(), highSpot);
    EXPECT_EQ(Drag(high)->CurrentContainable(), lowSpot);
    EXPECT_EQ(highSpot->CharacterInside(), low->Owner());
    EXPECT_EQ(lowSpot->CharacterInside(), high->Owner());
    LandAll();
    EXPECT_EQ(low->Owner()->Rigidbody()->position(), highSpot->CharacterPosition());
    EXPECT_EQ(high->Owner()->Rigidbody()->position(), lowSpot->CharacterPosition());
}

TEST_F(InteractorTest, ADropOnNothingFliesTheWorkerBackAndAWorkingOneResumesAtItsLanding) {
    Boot();
    Hire();
    LandAll();
    Worker* worker = Bench()[0];
    auto* spot = Drag(worker)->CurrentContainable();
    // Far off to the side: no place and no worker there.
    const engine::Vector3 nowhere{9.0f, 0.0f, -12.0f};
    DragTo(worker, nowhere);
    EXPECT_EQ(Drag(worker)->CurrentContainable(), spot);
    EXPECT_TRUE(Flight(worker)->IsFlying());
    LandAll();
    EXPECT_EQ(worker->Owner()->Rigidbody()->position(), spot->CharacterPosition());

    // A working worker is picked although its zone lies under it; released over its own (occupied) zone
    // it flies back and works again from the landing.
    DragTo(worker, Zone(0)->CharacterPosition());
    LandAll();
    FollowWorkingStates();
    Press(AtWorker(worker));
    EXPECT_EQ(TakeEvents(), Journal{"1 stops"});
    Move(Zone(0)->CharacterPosition() + engine::Vector3(0.5f, 0.0f, 0.5f));
    Release(Zone(0)->CharacterPosition() + engine::Vector3(0.5f, 0.0f, 0.5f));
    EXPECT_TRUE(TakeEvents().empty());
    LandAll();
    EXPECT_EQ(TakeEvents(), Journal{"1 works"});
    EXPECT_EQ(On(Zone(0)), worker);
}

TEST_F(InteractorTest, PlacesHeldByAPressAreRefusedOnReleaseAndAReleaseWithNothingHeldDoesNothing) {
    Boot();
    Hire();
    LandAll();
    Worker* worker = Bench()[0];
    SpawningSpot* empty = Spot(0)->IsEmpty() ? Spot(0) : Spot(1);

    Press(empty->CharacterPosition());
    EXPECT_EQ(interactor->HoldInteract(), empty);
    Release(Zone(0)->CharacterPosition());
    EXPECT_EQ(interactor->HoldInteract(), nullptr);
    EXPECT_EQ(On(Zone(0)), nullptr);

    // Nothing held: the worker under the pointer gets InteractUp(none) and refuses.
    Release(AtWorker(worker));
    EXPECT_FALSE(Drag(worker)->IsGrabbed());
    EXPECT_EQ(roster->WorkersCount(), 1);
}

TEST_F(InteractorTest, LockingSendsTheHeldWorkerBackAndLockedPointersDoNothing) {
    Boot();
    Hire();
    LandAll();
    Worker* worker = Bench()[0];
    auto* spot = Drag(worker)->CurrentContainable();

    Press(AtWorker(worker));
    Move(Zone(0)->CharacterPosition());
    interactor->SetForceLock(true);
    EXPECT_FALSE(Drag(worker)->IsGrabbed());
    EXPECT_EQ(interactor->HoldInteract(), nullptr);
    EXPECT_TRUE(Flight(worker)->IsFlying()) << "back to its spot at once";
    interactor->SetForceLock(false);
    Release(Zone(0)->CharacterPosition());
    EXPECT_EQ(Drag(worker)->CurrentContainable(), spot);
    LandAll();

    interactor->SetForceLock(true);
    DragTo(worker, Zone(0)->CharacterPosition());
    EXPECT_FALSE(Drag(worker)->IsGrabbed());
    EXPECT_EQ(Drag(worker)->CurrentContainable(), spot);
    EXPECT_EQ(interactor->HoldInteract(), nullptr);
}

// The held worker's object goes away mid-drag (its scene unloads): the release or the lock that follows
// must not reach the freed worker (the sanitizer build checks), and the next press holds again.
class HeldWorkerDestroyed : public InteractorTest, public testing::WithParamInterface<bool> {};

TEST_P(HeldWorkerDestroyed, ReadsAsNothingHeld) {
    const bool byLock = GetParam();
    Boot();
    Hire();
    Hire();
    LandAll();
    ASSERT_EQ(Bench().size(), 2u);
    Worker* doomed = Bench()[0];
    Worker* other = Bench()[1];
    Press(AtWorker(doomed));
    ASSERT_EQ(interactor->HoldInteract(), Drag(doomed));

    engine::Object::Destroy(doomed->Owner()->gameObject());
    rt.Step();
    rt.Step();  // its memory is gone by now
    EXPECT_EQ(interactor->HoldInteract(), nullptr);
    if (byLock) {
        interactor->SetForceLock(true);
        interactor->SetForceLock(false);
    }
    Release(Zone(0)->CharacterPosition());
    EXPECT_EQ(interactor->HoldInteract(), nullptr);

    DragTo(other, Zone(0)->CharacterPosition());
    EXPECT_EQ(On(Zone(0)), other) << "the hand works as before";
}

INSTANTIATE_TEST_SUITE_P(ThenReleasedOrLocked, HeldWorkerDestroyed, testing::Bool());

TEST_F(InteractorTest, PointingAboveTheHorizonLeavesTheDraggedWorkerWhereItWas) {
    Boot();
    Hire();
    LandAll();
    Worker* worker = Bench()[0];
    Press(AtWorker(worker));
    const engine::Vector3 there{1.0f, 0.0f, -4.0f};
    Move(there);
    const engine::Vector3 screen = ScreenOf(there);
    engine::Input::FeedPointer(screen.x, static_cast<float>(engine::Camera::main()->pixelHeight()) * 4.0f,
                               true);
    rt.Step();
    EXPECT_NEAR(engine::Vector3::Distance(worker->Owner()->Rigidbody()->position(), there), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace work_area_test
