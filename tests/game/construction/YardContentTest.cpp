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
#include "content/WorkerSkins.h"
#include "content/site/Yard.h"
#include "core/WorkerStats.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/game/workers/WorkAreaWorld.h"
#include "workers/ResourceWorkerProcessor.h"

namespace work_area_test {
namespace {

using Game::Scripts::Runtime::BalanceSystem::WorkerStats;
using Game::Scripts::Runtime::CharacterSystem::Processors::ResourceWorkerProcessor;
using Game::Scripts::Runtime::WorkZones::ResourcesContainer;
using ResourceType = ResourcesContainer::ResourceType;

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
    const engine::Vector3 close{0.2f, 0.5f, 0.2f};
    std::uint64_t polygon = 0;
    engine::Vector3 point;
    for (const engine::Vector3 blocked : {engine::Vector3{0, 0, 0}, engine::Vector3{3, 0, -2.5f},
                                          engine::Vector3{0, 0, -7}, engine::Vector3{-5, 0, -7}})
        EXPECT_FALSE(surface->FindNearest(blocked, close, polygon, point)) << blocked.x << ", " << blocked.z;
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
    std::set<ResourceType> used;
    for (const WorkerStats::Stats& row : stats->LevelStats)
        if (row.IsUseResource) used.insert(row.Resource);
    EXPECT_EQ(used, (std::set<ResourceType>{ResourceType::SandZone, ResourceType::PipesZone}));
    for (ResourceType type : used) {
        bool entry = false;
        for (const auto& data : processor->_processorDatas) entry |= data.resourceType == type;
        EXPECT_TRUE(entry) << static_cast<int>(type);
        int withPile = 0;
        for (ResourcesContainer* pile : piles)
            withPile += pile->Type() == type && pile->EquipObject() ? 1 : 0;
        EXPECT_EQ(withPile, 1) << static_cast<int>(type);
    }
}

}  // namespace
}  // namespace work_area_test
