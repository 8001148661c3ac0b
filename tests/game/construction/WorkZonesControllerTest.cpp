// Work zones and their controller on the work area as content builds it: which zones open for the bought
// spots, what the level passes touch (they stop below P), the markers, the despawn release, the rebuild
// requests and the play-test hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pool/Pool.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "tests/game/workers/WorkAreaWorld.h"

namespace work_area_test {
namespace {

// Stores a count of bought spots, boots the work area, then drives the zones, their controller and
// the mesh builder directly and reads the result back zone by zone. Opened, shown and active are
// separate states, read as parallel vectors in zone order, because a zone can lose its marker and
// still take a worker. The count goes into the prefs before Boot, so the opening at scene start
// sees it. Tests that need workers hire them, let them land and then drag them from the bench,
// since a worker still in flight has not settled anywhere yet.
class WorkZones : public WorkAreaWorld {
protected:
    void BootWithSpots(int purchased) {
        engine::PlayerPrefs::SetInt(Saving::kPurchasedSpotsKey, purchased);
        Boot();
        rt.RunFrames(40);  // the opening tweens are done
    }
    std::vector<bool> Opened() const {
        std::vector<bool> out;
        for (WorkZone* zone : zones->_workZones) out.push_back(zone->IsOpened());
        return out;
    }
    // Markers at full size (true) or shrunk away (false).
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // A marker part way through its tween matches neither size and reads as false, so call
        // this after enough frames for the tween to end.
        for (WorkZone* zone : zones->_workZones)
            out.push_back(zone->_icon->transform()->localScale() == zone->ZoneSize());
        return out;
    }
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (WorkZone* zone : zones->_workZones) out.push_back(zone->gameObject()->activeSelf());
        return out;
    }
};

TEST_F(WorkZones, ANewGameOpensZoneZeroOnlyAndTheLevelPassesLeaveItAlone) {
    BootWithSpots(0);
    // One zone is open before anything is bought, so N bought spots open N + 1 zones: 0 gives zone
    // 0 alone, 3 gives zones 0 to 3.
    const std::vector<bool> first{true, false, false, false, false, false};
    EXPECT_EQ(Opened(), first);
    EXPECT_EQ(Shown(), first);
    EXPECT_TRUE(Zone(0)->_navMeshModifier->activeSelf());
    EXPECT_FALSE(Zone(1)->_navMeshModifier->activeSelf());
    EXPECT_FALSE(zones->IsAllOpened());

    // The hiding and deactivating passes cover the indices below the bought count. With 0 bought
    // that range is empty, so even the open zone 0 keeps its marker and stays active.
    zones->HideZones();
    zones->DeactivateAll();
    zones->DeactAfterEnd();
    zones->ActivateAll();
    // Gives a shrink tween started by mistake the time to show in the marker sizes.
    rt.RunFrames(40);
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(Active(), std::vector<bool>(6, true));
    EXPECT_EQ(zones->GetGameTestResult(), "Spots: 1;");
}

TEST_F(WorkZones, ThreeBoughtSpotsOpenFourZonesAndHidingStopsBelowTheFourth) {
    BootWithSpots(3);
    EXPECT_EQ(Opened(), (std::vector<bool>{true, true, true, true, false, false}));
    zones->HideZones();
    rt.RunFrames(40);
    // The passes cover indices 0 to 2 here. Zone 3 is open too, but its index equals the bought
    // count, so it keeps its marker.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_TRUE(Zone(0)->IsCanInteract()) << "a hidden zone still takes a worker";

    zones->DeactAfterEnd();
    // Zones 4 and 5 were never opened, yet they stay active: the pass goes by index, not by
    // whether a zone is open.
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(zones->GetGameTestResult(), "Spots: 4;");
}

TEST_F(WorkZones, ShowingAgainOpensOnlyNewlyBoughtZonesAndAnimatesNothingAlreadyOpen) {
    BootWithSpots(1);
    zones->ShowZones();
    EXPECT_FALSE(engine::Tweens::IsTweening(Zone(0)->_icon)) << "no colour tween restarted";
    EXPECT_EQ(Opened(), (std::vector<bool>{true, true, false, false, false, false}));

    engine::PlayerPrefs::SetInt(Saving::kPurchasedSpotsKey, 2);
    // Raising the tap channel is enough to open the third zone; ShowZones is not called again, and
    // the flag changes without a frame in between.
    content::Channel(content::channels::kSpotButtonTap)->Raise();
    EXPECT_EQ(Opened(), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(WorkZones, AWorkerComingInFlashesTheMarkerAndLeavingSoonAfterKeepsItShown) {
    BootWithSpots(0);
    Hire();
    LandAll();
    Worker* worker = Bench()[0];
    Drag(worker)->SetToContainableCharacter(Zone(0));
    rt.RunFrames(10);
    EXPECT_NE(Zone(0)->IconColor(), engine::Color::white) << "flashing towards the punch colour";
    EXPECT_FALSE(Zone(0)->IsCanInteract());

    // Out again within 0.5 s: the pending hide never comes.
    Drag(worker)->SetToContainableCharacter(Spot(0));
    // These frames outlast the pending hide, so a marker still at full size shows that leaving
    // cancelled it and did not merely come first.
    rt.RunFrames(60);
    EXPECT_EQ(Zone(0)->IconColor(), engine::Color::white);
    EXPECT_EQ(Shown()[0], true);
    EXPECT_TRUE(Zone(0)->IsCanInteract());

    // Staying: flashed green, then shrunk away.
    Drag(worker)->SetToContainableCharacter(Zone(0));
    rt.RunFrames(90);
    EXPECT_EQ(Zone(0)->IconColor(), zones->PunchColor());
    EXPECT_EQ(Shown()[0], false);
}

TEST_F(WorkZones, ADespawnedOrMergedAwayWorkerFreesItsZone) {
    BootWithSpots(1);
    Hire();
    Hire();
    LandAll();
    // Both pointers are taken while the two are on the bench, because Bench() no longer lists a
    // worker once it stands in a zone.
    Worker* a = Bench()[0];
    Worker* b = Bench()[1];
    Drag(a)->SetToContainableCharacter(Zone(0));
    Drag(b)->SetToContainableCharacter(Zone(1));
    LandAll();
    // Nobody drags the worker out first, so the release has to come from the despawn itself.
    engine::Pool::Despawn(a->gameObject());
    EXPECT_EQ(On(Zone(0)), nullptr);
    EXPECT_TRUE(Zone(0)->IsCanInteract());

    // The worker merged away must be the one in the zone, so a third is hired as the target and b
    // goes into it straight from zone 1.
    Hire();
    LandAll();
    Worker* c = Bench()[0];
    c->Merge(b);  // b's record leaves with it; its zone opens again
    EXPECT_EQ(On(Zone(1)), nullptr);
    EXPECT_TRUE(Zone(1)->IsCanInteract());
}

TEST_F(WorkZones, FreeZoneIsTheFirstOpenEmptyOne) {
    BootWithSpots(1);
    WorkZone* zone = nullptr;
    ASSERT_TRUE(zones->TryGetFreeZone(zone));
    EXPECT_EQ(zone, Zone(0));
    Hire();
    Hire();
    LandAll();
    Drag(Bench()[0])->SetToContainableCharacter(Zone(0));
    ASSERT_TRUE(zones->TryGetFreeZone(zone));
    EXPECT_EQ(zone, Zone(1));
    // The first worker has left the bench, so index 0 now names the second one.
    Drag(Bench()[0])->SetToContainableCharacter(Zone(1));
    EXPECT_FALSE(zones->TryGetFreeZone(zone));
    // The variable still held zone 1 from the call before, so null here proves that a failed
    // search clears it.
    EXPECT_EQ(zone, nullptr);
}

TEST_F(WorkZones, RebuildRequestsOfOneFrameCoalesceIntoOneRebuildAtItsEnd) {
    BootWithSpots(5);
    EXPECT_EQ(surface->buildCount(), 1) << "the scene start and six openings in one frame: one rebuild";
    EXPECT_EQ(surface->builtModifiers().size(), 6u);

    Hire();
    Hire();
    LandAll();
    Worker* a = Bench()[0];
    Worker* b = Bench()[1];
    Drag(a)->SetToContainableCharacter(Zone(0));
    Drag(b)->SetToContainableCharacter(Zone(1));
    rt.Step();
    // Read after a step, so rebuilds asked for while the workers moved in are already counted and
    // cannot blur the difference below.
    const int before = surface->buildCount();
    // Both leave in one frame (each zone asks), a third in the next frame.
    Drag(a)->SetToContainableCharacter(nullptr);
    Drag(b)->SetToContainableCharacter(nullptr);
    EXPECT_TRUE(NavMeshBuilder::Instance()->IsInProgress());
    rt.Step();
    EXPECT_EQ(surface->buildCount(), before + 1);
    EXPECT_FALSE(NavMeshBuilder::Instance()->IsInProgress());
    // Zone 2 has been open since the start, yet activating it again still asks for a rebuild.
    // Coming a frame later, it gets one of its own.
    Zone(2)->Activate();
    rt.Step();
    EXPECT_EQ(surface->buildCount(), before + 2);
}

TEST_F(WorkZones, ARequestToAnInactiveBuilderIsDroppedAndLaterRequestsStillRebuild) {
    BootWithSpots(0);
    NavMeshBuilder* builder = NavMeshBuilder::Instance();
    ASSERT_NE(builder, nullptr);
    const int before = surface->buildCount();
    builder->gameObject()->SetActive(false);
    builder->SendRequestForBake();
    // A flag left set here would make the builder look busy with a rebuild that nothing is going
    // to finish.
    EXPECT_FALSE(builder->IsInProgress()) << "no routine runs for it";
    rt.Step();
    EXPECT_EQ(surface->buildCount(), before);

    builder->gameObject()->SetActive(true);
    Zone(1)->Activate();
    EXPECT_TRUE(builder->IsInProgress());
    rt.Step();
    EXPECT_EQ(surface->buildCount(), before + 1);
    EXPECT_FALSE(builder->IsInProgress());
}

TEST_F(WorkZones, ThePlayTestPutsTheLowestFreeWorkerIntoAFreeZoneOrSwapsItWithALowerOccupant) {
    Store({3, 2});
    BootWithSpots(0);
    LandAll();
    EXPECT_EQ(zones->TestingOrder(), 100);

    // With nothing bought there is just zone 0 to fill, and of the free levels 3 and 2 the lower
    // goes first.
    zones->TryDoGameTest();  // the level-2 worker into the free zone 0
    ASSERT_NE(On(Zone(0)), nullptr);
    Worker* two = On(Zone(0));
    EXPECT_EQ(two->Level(), 2);
    LandAll();

    // The only free worker now is the level-3 one; the occupant is lower, so they swap.
    Worker* three = Bench()[0];
    // Noted before the swap, since afterwards the level-3 worker's place is the zone and this spot
    // should hold the other one.
    auto* benchSpot = Drag(three)->CurrentContainable();
    zones->TryDoGameTest();
    EXPECT_EQ(On(Zone(0)), three);
    EXPECT_EQ(Drag(two)->CurrentContainable(), benchSpot);
    LandAll();
    EXPECT_TRUE(three->IsWorking());
    EXPECT_FALSE(two->IsWorking());

    // Nothing qualifies: the lowest free worker (2) finds no free zone and no lower occupant.
    zones->TryDoGameTest();
    EXPECT_EQ(On(Zone(0)), three);
}

TEST_F(WorkZones, TheControllerAndTheBuilderAreForgottenWhenTheirSceneGoes) {
    BootWithSpots(0);
    ASSERT_NE(WorkZonesController::Instance(), nullptr);
    // Both statics must read null after the unload, or later code would reach objects of a scene
    // that is gone.
    engine::SceneManager::UnloadScene("TestPlay");
    EXPECT_EQ(WorkZonesController::Instance(), nullptr);
    EXPECT_EQ(NavMeshBuilder::Instance(), nullptr);

    // A zone with no builder in its scene opens without a rebuild.
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<WorkZone>()->Activate();
    EXPECT_TRUE(lone->GetComponent<WorkZone>()->IsOpened());

    // A controller without zones has none left closed, so it counts as fully opened.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<WorkZonesController>();
    EXPECT_TRUE(empty->IsAllOpened());
}

}  // namespace
}  // namespace work_area_test
