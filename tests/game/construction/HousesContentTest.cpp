// The three houses of the cycle as content builds them, and each one built by a working crew from its
// first element to the level's end, with the section plane and the clip keywords following the element
// being built.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "construction/CompleteEffectContainer.h"
#include "construction/CompleteHouseEffector.h"
#include "construction/CompletePosition.h"
#include "construction/CompleteScaler.h"
#include "construction/Shiner.h"
#include "content/houses/Houses.h"
#include "tests/game/construction/HouseFixture.h"

namespace Game::test {
namespace {

using Runtime::Building::CompleteHouseEffector;
using Runtime::Building::BuildingObjects::DirectedBuildingObject;
using Runtime::Building::CompleteEffects::CompleteEffect;
using Runtime::Building::CompleteEffects::CompleteEffectContainer;
using Runtime::Building::CompleteEffects::CompletePosition;
using Runtime::Building::CompleteEffects::CompleteScaler;
using Runtime::Building::CompleteEffects::Shiner;

// Builds the content's houses on the fixture's observer and event channels, so that their events
// land in the same journal and progress store as those of a hand-made house. The static helpers
// only read elements, which lets the checks below call them on every frame.
class HousesContent : public HouseFixture {
protected:
    std::vector<House*> Build() {
        return content::CreateHouses({houseObserver, elementCompleted, levelEnded, loadNextLevel});
    }
    // Keeps the order of GetAllObjects, so an index here is the element's place in the building
    // order. An element of another type stays in the list as null instead of being dropped, which
    // keeps the indices aligned; callers must check for it before use.
    static std::vector<ClipBuildingObject*> ElementsOf(const ConstructableHouse* built) {
        std::vector<ClipBuildingObject*> out;
        for (BuildingObject* element : built->GetAllObjects())
            out.push_back(dynamic_cast<ClipBuildingObject*>(element));
        return out;
    }
    // Not the opposite of AllClip: with two materials and the keyword on one of them, both this is
    // true and AllClip is false. So "not clipped" is tested with AnyClip and "clipped" with
    // AllClip.
    static bool AnyClip(const ClipBuildingObject* element) {
        for (const engine::Material* m : element->GetComponent<engine::MeshRenderer>()->sharedMaterials())
            if (m->IsKeywordEnabled(ClipBuildingObject::CLIP_KEYWORD)) return true;
        return false;
    }
    // Bounds that merely touch count as overlapping, since every comparison is inclusive: a box
    // from y 0 to 1 overlaps one from y 1 to 2 if they also meet in x and z.
    static bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
        const engine::Vector3 lo = a.min(), hi = a.max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && blo.x <= hi.x && lo.y <= bhi.y && blo.y <= hi.y && lo.z <= bhi.z &&
               blo.z <= hi.z;
    }
    static bool AllClip(const ClipBuildingObject* element) {
        for (const engine::Material* m : element->GetComponent<engine::MeshRenderer>()->sharedMaterials())
            if (!m->IsKeywordEnabled(ClipBuildingObject::CLIP_KEYWORD)) return false;
        return true;
    }
};

TEST_F(HousesContent, TheCycleHoldsThreeHousesOfTwentyToFortyElementsInACrewsOrder) {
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
        // The curve has to reach 1 at its end for the elements' shares to add up to the whole
        // total.
        EXPECT_FLOAT_EQ(built->_hpDistribution.Evaluate(1), 1);

        const auto elements = ElementsOf(built);
        EXPECT_GE(elements.size(), 20u);
        EXPECT_LE(elements.size(), 40u);
        std::set<std::string> directions;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const ClipBuildingObject* element = elements[i];
            ASSERT_NE(element, nullptr);
            SCOPED_TRACE(element->gameObject()->name());
            const auto* renderer = element->GetComponent<engine::MeshRenderer>();
            EXPECT_EQ(element->_renderer, renderer);
            EXPECT_EQ(element->Bounds(), renderer->bounds());
            EXPECT_GT(element->_buildingDirection.Magnitude(), 0.5f);
            // An assertion rather than an expectation, because the shader check on the next line
            // looks at one material only and speaks for the element only if there is no other.
            ASSERT_EQ(renderer->materialCount(), 1);
            EXPECT_EQ(renderer->sharedMaterial()->shader(), "ClipLit");
            EXPECT_FALSE(AnyClip(element));
            const engine::Vector3 d = element->_buildingDirection;
            // The key holds the direction rounded to two decimals plus the progress type, so two
            // elements with the same direction but different progress types count as two ways of
            // revealing.
            directions.insert(fmt::format("{:.2f} {:.2f} {:.2f} {}", d.x, d.y, d.z,
                                          static_cast<int>(element->_progressType)));
            // Built in a crew's order: everything stands on the ground or on something built before it.
            engine::Bounds box = element->Bounds();
            // Grows a copy of the bounds, so small gaps between neighbours still count as contact.
            box.Expand(0.05f);
            bool supported = box.min().y <= 0.05f;
            // Looks only at elements with a smaller index and stops at the first contact. Element
            // 0 has none before it, so it must reach the ground itself.
            for (std::size_t j = 0; j < i && !supported; ++j) supported = Overlap(box, elements[j]->Bounds());
            EXPECT_TRUE(supported) << "element " << i << " floats over what is built before it";
        }
        EXPECT_GE(directions.size(), 4u) << "elements reveal in their own directions";
    }
}

TEST_F(HousesContent, EveryHouseHopsSwellsAndShinesAndSettlesBack) {
    const std::vector<House*> houses = Build();
    const CompleteEffectContainer* effects =
        houses[0]->GetComponent<CompleteHouseEffector>()->_completeEffectContainer;
    ASSERT_NE(effects, nullptr);
    for (House* house : houses)
        EXPECT_EQ(house->GetComponent<CompleteHouseEffector>()->_completeEffectContainer, effects);
    // Must hold before the entries are indexed below. The casts then fix the order too: shift,
    // scale, shine.
    ASSERT_EQ(effects->Effects.size(), 3u);
    const auto* shift = dynamic_cast<const CompletePosition*>(effects->Effects[0].get());
    const auto* scale = dynamic_cast<const CompleteScaler*>(effects->Effects[1].get());
    const auto* shine = dynamic_cast<const Shiner*>(effects->Effects[2].get());
    ASSERT_TRUE(shift && scale && shine);
    // Their curves end at 0, so a level of completions leaves the house where it stands.
    for (const CompleteEffect* pop :
         {static_cast<const CompleteEffect*>(shift), static_cast<const CompleteEffect*>(scale)}) {
        // Without this flag the named ease would shape the run and the curve checked next would
        // say nothing about it. Each completion replays the effects on all earlier elements, so a
        // shift that ended above 0 would pile up: at 0.75 a run, the first of three elements would
        // finish 2.25 too high.
        EXPECT_TRUE(pop->_isUseCurve);
        EXPECT_FLOAT_EQ(pop->_easeCurve.Evaluate(1), 0);
        EXPECT_GT(pop->_easeCurve.Evaluate(0.3f), 0.9f);
    }
    ASSERT_NE(shine->_refMaterial, nullptr);
    EXPECT_EQ(shine->_refMaterial->shader(), "Shine");
    EXPECT_FALSE(shine->_refMaterial->IsKeywordEnabled(Shiner::ENABLE_KEYWORD));
}

class HouseBuilt : public HousesContent, public ::testing::WithParamInterface<int> {};

TEST_P(HouseBuilt, ByACrewElementByElementToTheLevelEnd) {
    const std::vector<House*> houses = Build();
    House* chosen = houses[static_cast<std::size_t>(GetParam())];
    auto* built = chosen->GetComponent<ConstructableHouse>();
    const auto elements = ElementsOf(built);
    // The fixture adds this listener only in MakeHouse, and its IndexOf searches a list that stays
    // empty here, so the index comes from the local elements. They are captured by reference and
    // must outlive every step that can complete one.
    built->onAnyCompleted.Add([&](BuildingObject* element) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == element) journal.push_back("completed " + std::to_string(i));
    });
    chosen->gameObject()->SetActive(true);
    rt.SetFramesShown(true);  // the section plane is only written for frames a window shows
    rt.Step();
    ASSERT_TRUE(chosen->HasModule<CompleteHouseEffector>());
    EXPECT_FLOAT_EQ(built->TargetHouseHP(), 1000);
    // Together 3000 hit points a second, or about 50 a frame at 60 frames a second, so the 1000 of
    // the house take at least some 20 frames and the loop below sees many states in between.
    StartCrew({2000, 1000});

    Journal expected;
    int frames = 0;
    // The frame limit keeps a stalled house from hanging the test; the missing entries then show
    // in the journal comparison.
    while (std::count(journal.begin(), journal.end(), "LevelEnded") == 0 && frames < 3000) {
        rt.Step();
        ++frames;
        // Finds the first element not yet completed, stopping at the last index. Once all of 20
        // are done it stays at 19, which is why the first branch below also asks IsCompleted.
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
                // An element that reveals by removal has its plane turned round: direction (0, 1,
                // 0) gives the normal (0, -1, 0). The plane is a shader global, so it can describe
                // only the element being built.
                const bool removal = element->_progressType == DirectedBuildingObject::ProgressType::Remove;
                const engine::Vector3 normal =
                    removal ? -element->_buildingDirection : element->_buildingDirection;
                EXPECT_EQ(Global("_SectionPlane"), engine::Vector4(normal, 0));
                engine::Bounds around = element->Bounds();
                // The section point may lie right on a face of the bounds, where rounding could
                // put it just outside.
                around.Expand(1e-3f);
                EXPECT_TRUE(around.Contains(engine::Vector3(Global("_SectionPoint"))));
            } else {
                EXPECT_FALSE(element->gameObject()->activeSelf());
                EXPECT_FALSE(AnyClip(element));
            }
        }
    }
    // For each element the channel's entry comes before the house's own callback. Comparing the
    // whole journal also rules out repeats, skipped elements and a LoadNextLevel that comes too
    // early.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        expected.push_back("HouseElementCompleted");
        expected.push_back("completed " + std::to_string(i));
    }
    expected.push_back("LevelEnded");
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(built->_fullCompleteParticle->isPlaying());
    // The curve ends at 1, so the elements add up to the total and the progress bar ends full.
    EXPECT_NEAR(houseObserver->NormalizedProgress(), 1.0f, 1e-4f);

    // Six seconds at 60 frames a second, within which the next level must be asked for exactly
    // once.
    for (int i = 0; i < 360; ++i) rt.Step();
    expected.push_back("LoadNextLevel");
    EXPECT_EQ(journal, expected);
}

// The parameter indexes this array directly, so the names must follow the order of CreateHouses
// and cover every value given to the suite.
std::string HouseName(const ::testing::TestParamInfo<int>& house) {
    const char* names[] = {"Hotel", "House", "Hospital"};
    return names[house.param];
}

INSTANTIATE_TEST_SUITE_P(Cycle, HouseBuilt, ::testing::Values(0, 1, 2), HouseName);

}  // namespace
}  // namespace Game::test
