// The three houses of the cycle as content builds them, and each one built by a working crew from its
// first element to the level's end, with the section plane and the clip keywords following the element
// being built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/CompleteHouseEffector.h"
#include "content/houses/Houses.h"
#include "tests/game/construction/HouseFixture.h"

namespace Game::test {
namespace {

using Runtime::Building::CompleteHouseEffector;
using Runtime::Building::BuildingObjects::DirectedBuildingObject;

class HousesContent : public HouseFixture {
protected:
    std::vector<House*> Build() {
        return content::CreateHouses({houseObserver, elementCompleted, levelEnded, loadNextLevel});
    }
    static std::vector<ClipBuildingObject*> ElementsOf(const ConstructableHouse* built) {
        std::vector<ClipBuildingObject*> out;
        for (BuildingObject* element : built->GetAllObjects())
            out.push_back(dynamic_cast<ClipBuildingObject*>(element));
        return out;
    }
    static bool AnyClip(const ClipBuildingObject* element) {
        for (const engine::Material* m : element->GetComponent<engine::MeshRenderer>()->sharedMaterials())
            if (m->IsKeywordEnabled(ClipBuildingObject::CLIP_KEYWORD)) return true;
        return false;
    }
    static bool AllClip(const ClipBuildingObject* element) {
        for (const engine::Material* m : element->GetComponent<engine::MeshRenderer>()->sharedMaterials())
            if (!m->IsKeywordEnabled(ClipBuildingObject::CLIP_KEYWORD)) return false;
        return true;
    }
};

TEST_F(HousesContent, TheCycleHoldsThreeHousesOfElementsBuiltBottomToTop) {
    const std::vector<House*> houses = Build();
    ASSERT_EQ(houses.size(), 3u);
    const char* names[] = {"Hotel", "House", "Hospital"};
    for (std::size_t h = 0; h < houses.size(); ++h) {
        SCOPED_TRACE(names[h]);
        EXPECT_EQ(houses[h]->gameObject()->name(), names[h]);
        EXPECT_FALSE(houses[h]->gameObject()->activeSelf());
        auto* built = houses[h]->GetComponent<ConstructableHouse>();
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(built->_isBalancerHp);
        EXPECT_NE(built->_houseLevelBalance, nullptr);
        EXPECT_NE(built->_fullCompleteParticle, nullptr);
        EXPECT_FLOAT_EQ(built->_hpDistribution.Evaluate(1), 1);

        const auto elements = ElementsOf(built);
        ASSERT_GE(elements.size(), 5u);
        float lastBase = -1;
        for (const ClipBuildingObject* element : elements) {
            SCOPED_TRACE(element->gameObject()->name());
            ASSERT_NE(element, nullptr);
            const auto* renderer = element->GetComponent<engine::MeshRenderer>();
            EXPECT_EQ(element->_renderer, renderer);
            EXPECT_EQ(element->Bounds(), renderer->bounds());
            EXPECT_GT(element->_buildingDirection.Magnitude(), 0.5f);
            ASSERT_EQ(renderer->materialCount(), 1);
            EXPECT_EQ(renderer->sharedMaterial()->shader(), "ClipLit");
            EXPECT_FALSE(AnyClip(element));
            EXPECT_GE(element->Bounds().min().y, lastBase - 1e-4f);
            lastBase = element->Bounds().min().y;
        }
    }
}

class HouseBuilt : public HousesContent, public ::testing::WithParamInterface<int> {};

TEST_P(HouseBuilt, ByACrewElementByElementToTheLevelEnd) {
    const std::vector<House*> houses = Build();
    House* chosen = houses[static_cast<std::size_t>(GetParam())];
    auto* built = chosen->GetComponent<ConstructableHouse>();
    const auto elements = ElementsOf(built);
    built->onAnyCompleted.Add([&](BuildingObject* element) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == element) journal.push_back("completed " + std::to_string(i));
    });
    chosen->gameObject()->SetActive(true);
    rt.Step();
    ASSERT_TRUE(chosen->HasModule<CompleteHouseEffector>());
    EXPECT_FLOAT_EQ(built->TargetHouseHP(), 1000);
    StartCrew({2000, 1000});

    Journal expected;
    int frames = 0;
    while (std::count(journal.begin(), journal.end(), "LevelEnded") == 0 && frames < 3000) {
        rt.Step();
        ++frames;
        std::size_t current = 0;
        while (current + 1 < elements.size() && elements[current]->IsCompleted()) ++current;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frames) + ", element " + std::to_string(i));
            const ClipBuildingObject* element = elements[i];
            if (i < current || element->IsCompleted()) {
                EXPECT_TRUE(element->gameObject()->activeSelf());
                EXPECT_FALSE(AnyClip(element));
            } else if (i == current) {
                EXPECT_TRUE(element->IsBuilding());
                EXPECT_TRUE(AllClip(element));
                const bool removal = element->_progressType == DirectedBuildingObject::ProgressType::Remove;
                const engine::Vector3 normal =
                    removal ? -element->_buildingDirection : element->_buildingDirection;
                EXPECT_EQ(Global("_SectionPlane"), engine::Vector4(normal, 0));
                engine::Bounds around = element->Bounds();
                around.Expand(1e-3f);
                EXPECT_TRUE(around.Contains(engine::Vector3(Global("_SectionPoint"))));
            } else {
                EXPECT_FALSE(element->gameObject()->activeSelf());
                EXPECT_FALSE(AnyClip(element));
            }
        }
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        expected.push_back("HouseElementCompleted");
        expected.push_back("completed " + std::to_string(i));
    }
    expected.push_back("LevelEnded");
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(built->_fullCompleteParticle->isPlaying());
    // The curve ends at 1, so the elements add up to the total and the progress bar ends full.
    EXPECT_NEAR(houseObserver->NormalizedProgress(), 1.0f, 1e-4f);

    for (int i = 0; i < 360; ++i) rt.Step();
    expected.push_back("LoadNextLevel");
    EXPECT_EQ(journal, expected);
}

std::string HouseName(const ::testing::TestParamInfo<int>& house) {
    const char* names[] = {"Hotel", "House", "Hospital"};
    return names[house.param];
}

INSTANTIATE_TEST_SUITE_P(Cycle, HouseBuilt, ::testing::Values(0, 1, 2), HouseName);

}  // namespace
}  // namespace Game::test
