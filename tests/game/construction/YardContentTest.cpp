// The building site as content lays it out: every pile's take point is a walk away from every work zone,
// round the house lot and never across the bench; every pile stands on ground of its own, clear of the booth
// and the zone pads; and every level the balance gives a resource has a pile and a processor entry to fetch
// it with.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "construction/ResourcesContainer.h"
#include "content/SiteProps.h"
#include "content/WorkerAnimator.h"
#include "content/WorkerSkins.h"
#include "content/site/Yard.h"
#include "core/WorkerStats.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/game/workers/WorkAreaWorld.h"
#include "workers/AnimationModule.h"
#include "workers/EquipmentModule.h"
#include "workers/NavMeshMover.h"
#include "workers/ResourceWorkerProcessor.h"
#include "workers/WorkingItem.h"

namespace work_area_test {
namespace {

using Game::Scripts::Runtime::BalanceSystem::WorkerStats;
using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::NavMeshMover;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipmentModule;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipObject;
using Game::Scripts::Runtime::CharacterSystem::Equipment::WorkingItem;
using Game::Scripts::Runtime::CharacterSystem::Processors::ResourceWorkerProcessor;
using Game::Scripts::Runtime::WorkZones::ResourcesContainer;
using ResourceType = ResourcesContainer::ResourceType;

// Boots the work area, lays the yard on it, builds the walking mesh and gathers the piles by
// searching the runtime's objects. The mesh is built after the yard so that it takes in the
// obstacles the yard brings. The tests then compare this one site with the mesh, with the ground
// taken by zones and booth, and with the worker table. A derived fixture reuses the setup with a
// saved worker and follows a pipe on its way from the pile.
class YardContent : public WorkAreaWorld {
protected:
    void SetUp() override {
        Boot();
        content::BuildYard();
        surface->BuildNavMesh();
        for (engine::GameObject* object : rt.AllObjects())
            if (auto* pile = object->GetComponent<ResourcesContainer>()) piles.push_back(pile);
    }
    std::vector<ResourcesContainer*> piles;
};

TEST_F(YardContent, EveryTakePointIsAWalkFromEveryZoneAndTheHouseAndBenchAreKeptClear) {
    ASSERT_EQ(piles.size(), 2u);
    for (ResourcesContainer* pile : piles) {
        for (WorkZone* zone : zones->_workZones) {
            EXPECT_TRUE(surface->IsReachable(zone->CharacterPosition(), pile->TakePosition()))
                << zone->gameObject()->name() << " to " << pile->gameObject()->name();
        }
    }
    // The search box is kept small so that a hit means mesh at the point itself and not a polygon
    // some way off.
    const engine::Vector3 close{0.2f, 0.5f, 0.2f};
    // FindNearest fills these two in; the test looks at its return value alone.
    std::uint64_t polygon = 0;
    engine::Vector3 point;
    for (const engine::Vector3 blocked : {engine::Vector3{0, 0, 0}, engine::Vector3{3, 0, -2.5f},
                                          engine::Vector3{0, 0, -7}, engine::Vector3{-5, 0, -7}})
        EXPECT_FALSE(surface->FindNearest(blocked, close, polygon, point)) << blocked.x << ", " << blocked.z;
    // The same small box must find mesh under each zone, which shows that the misses above come
    // from blocked ground and not from too tight a search.
    for (WorkZone* zone : zones->_workZones)
        EXPECT_TRUE(surface->FindNearest(zone->CharacterPosition(), close, polygon, point))
            << zone->gameObject()->name() << " stands on the mesh";
}

TEST_F(YardContent, EveryPileStandsOnGroundOfItsOwn) {
    content::BuildSiteProps();
    struct Ground {
        std::string name;
        float x, z, halfX, halfZ;
    };
    std::vector<Ground> others;
    for (engine::GameObject* object : rt.AllObjects())
        if (object->name() == "Booth") {
            const engine::Vector3 at = object->transform()->position();
            others.push_back({"the booth", at.x, at.z, 1.3f, 1.3f});  // its roof's overhang
        }
    // The booth is found by name, so without this count a renamed one would drop out of the
    // comparison unnoticed.
    ASSERT_EQ(others.size(), 1u);
    for (WorkZone* zone : zones->_workZones) {
        const engine::Vector3 at = zone->transform()->position();
        others.push_back({zone->gameObject()->name(), at.x, at.z, 1.1f, 1.1f});
    }
    for (ResourcesContainer* pile : piles) {
        const engine::Vector3 at = pile->transform()->position();
        const auto* obstacle = pile->gameObject()->GetComponent<engine::NavMeshModifier>();
        ASSERT_NE(obstacle, nullptr);
        for (const Ground& other : others) {
            // Two rectangles along the world axes are apart once they clear each other on either x
            // or z. An obstacle 2 wide beside a zone pad of half width 1.1 needs centres 0.5 * 2 +
            // 1.1 = 2.1 apart; touching edges pass.
            const bool apart = std::abs(at.x - other.x) >= 0.5f * obstacle->size.x + other.halfX ||
                               std::abs(at.z - other.z) >= 0.5f * obstacle->size.z + other.halfZ;
            EXPECT_TRUE(apart) << pile->gameObject()->name() << " stands on " << other.name;
        }
    }
}

TEST_F(YardContent, EveryResourceTheBalanceNamesHasAPileAndAProcessorEntry) {
    content::RegisterWorkerSkins();  // the stats name them
    auto* stats = engine::Resources::Load<WorkerStats>("WorkerStats");
    ASSERT_NE(stats, nullptr);
    engine::GameObject* worker = content::WorkerTemplate()->Instantiate();
    auto* processor = worker->GetComponent<ResourceWorkerProcessor>();
    ASSERT_NE(processor, nullptr);
    // A set, because several levels may fetch the same resource and each type needs checking once.
    std::set<ResourceType> used;
    for (const WorkerStats::Stats& row : stats->LevelStats)
        if (row.IsUseResource) used.insert(row.Resource);
    // Pins the expected types, so the loop below cannot pass by having nothing to check. A new
    // resource in the table fails here first.
    EXPECT_EQ(used, (std::set<ResourceType>{ResourceType::SandZone, ResourceType::PipesZone}));
    for (ResourceType type : used) {
        bool entry = false;
        for (const auto& data : processor->_processorDatas) entry |= data.resourceType == type;
        EXPECT_TRUE(entry) << static_cast<int>(type);
        int withPile = 0;
        // A pile counts when it has the right type and also an object to hand out. Two such piles
        // for one type fail just as none does.
        for (ResourcesContainer* pile : piles)
            withPile += pile->Type() == type && pile->EquipObject() ? 1 : 0;
        EXPECT_EQ(withPile, 1) << static_cast<int>(type);
    }
}

// A saved level-5 worker, the first that fetches pipes, on the site as content builds it, with its frames
// shown as a window shows them.
class PipeCarrier : public YardContent {
protected:
    void SetUp() override {
        // The saved worker and the extra module must be in place before the base SetUp, which
        // boots the scene from them.
        Store({5});
        moreModules = {content::ResourcesModule()};
        YardContent::SetUp();
        rt.SetFramesShown(true);
    }
    static WorkingItem* Carried(Worker* w) {
        // Other tools may be equipped as well, so the cast picks the first piece that is a working
        // item; with none in hand the result is null.
        for (EquipObject* piece : w->Owner()->GetModule<EquipmentModule>()->ToolEquipments().Equipped())
            if (auto* item = dynamic_cast<WorkingItem*>(piece)) return item;
        return nullptr;
    }
};

TEST_F(PipeCarrier, TheCarriedPipeHasItsAuthoredScaleAllTheWayBack) {
    ResourcesContainer* pipes = nullptr;
    for (ResourcesContainer* pile : piles)
        if (pile->Type() == ResourceType::PipesZone) pipes = pile;
    ASSERT_NE(pipes, nullptr);
    // The expected scale is read from a throwaway copy of the pile's own object, so the test
    // follows the content if its size changes.
    engine::GameObject* sample = pipes->EquipObject()->Instantiate();
    const engine::Vector3 authored = sample->transform()->localScale();
    engine::Object::Destroy(sample);
    // With an authored scale of zero, a pipe that never grew in the hand would still match.
    ASSERT_GT(authored.x, 0.0f);

    ASSERT_EQ(Bench().size(), 1u);
    Worker* worker = Bench()[0];
    ASSERT_EQ(worker->Level(), 5);
    DragTo(worker, Zone(0)->CharacterPosition());
    LandAll();
    ASSERT_TRUE(worker->IsWorking());
    WorkingItem* pipe = Carried(worker);
    ASSERT_NE(pipe, nullptr) << "the pile's tool is in the hand";

    engine::Animator* animator = worker->Owner()->GetModule<AnimationModule>()->Animator();
    auto* mover = worker->Owner()->GetModule<NavMeshMover>();
    // Carrying means both the carry animation and actual movement, which leaves out standing at
    // the pile with the load. Being a lambda, it reads the current state at each call.
    auto carrying = [&] { return animator->GetBool(content::kCarryAnimation) && mover->IsMovement(); };
    // Gives up after 60 * 30 = 1800 frames, so a worker that never fetches fails the test instead
    // of hanging it.
    ASSERT_TRUE(rt.RunUntil(carrying, 60 * 30)) << "never set off with a load";
    rt.RunFrames(30);  // past the growth into the hand
    // Checked again after the wait, so the scale below is measured on a pipe still under way and
    // not after it was put down.
    ASSERT_TRUE(carrying());
    EXPECT_TRUE(pipe->gameObject()->activeInHierarchy());
    EXPECT_EQ(pipe->transform()->localScale(), authored);
}

}  // namespace
}  // namespace work_area_test
