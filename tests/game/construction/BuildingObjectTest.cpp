// A clip-plane building element on its own: the damage arithmetic with the bought speed and the tap boost,
// the section point and plane it writes, when it shows and hides, and whose material copies its keyword
// switches, and the section it leaves owed while no window shows the frames.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "construction/ClipBuildingObject.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Game::Scripts::Runtime::Building::BuildingObjects {
namespace {

using engine::Vector3;
using engine::Vector4;
using Reveal = ClipBuildingObject::ProgressType;

// Builds elements around one shared box mesh and wall material. The damage factors and the section
// vectors are global, so tests reset the former and overwrite the latter with marker values before
// they rely on them.
class BuildingObjectTest : public ::testing::Test {
protected:
    // As in a window, so each change of progress writes the section at once.
    BuildingObjectTest() {
        // Done before as well as after each test, so a value left by other code in the process
        // can't scale the damage here.
        Reset();
        rt.SetFramesShown(true);
    }
    ~BuildingObjectTest() override { Reset(); }
    static void Reset() {
        // The neutral factors: with a tap of 1 and a speed upgrade of 0, damage counts as given.
        StaticParameters::TapAjustment = 1;
        StaticParameters::UpgradeSpeedAdjustment = 0;
    }

    // An element whose box is centred on (0, 5, 0) with size (2, 10, 2), placed as content places it.
    ClipBuildingObject* MakeElement(std::vector<engine::Material*> materials, Vector3 direction = Vector3::up,
                                    Reveal reveal = Reveal::Build) {
        engine::GameObject* object = engine::GameObject::Create("Element " + std::to_string(++made));
        // The box is 10 high, so raising its centre to 5 makes it run from y = 0 to y = 10, and a
        // progress of a quarter falls at y = 2.5.
        object->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(&tower);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
        auto* element = object->AddComponent<ClipBuildingObject>();
        // Direction and reveal type are set before OnValidate and Init run, so that both see the
        // final values.
        element->_buildingDirection = direction;
        element->_progressType = reveal;
        element->OnValidate();
        element->Init(nullptr);
        return element;
    }
    static bool ClipOn(const ClipBuildingObject* element, int slot = 0) {
        // Looks at the materials the renderer holds now, which may be the element's own copies and
        // no longer the ones passed to MakeElement. The slot has to exist, as the index isn't
        // checked.
        const auto* renderer = element->GetComponent<engine::MeshRenderer>();
        return renderer->sharedMaterials()[static_cast<std::size_t>(slot)]->IsKeywordEnabled("CLIP_PLANE");
    }
    // Values no case expects. Finding them unchanged later shows that nothing wrote the section in
    // between.
    static void Sentinels() {
        engine::Shader::SetGlobalVector("_SectionPoint", {7, 7, 7, 7});
        engine::Shader::SetGlobalVector("_SectionPlane", {9, 9, 9, 9});
    }
    static Vector4 Point() { return engine::Shader::GetGlobalVector("_SectionPoint"); }
    static Vector4 Plane() { return engine::Shader::GetGlobalVector("_SectionPlane"); }

    engine::Runtime rt;
    std::unique_ptr<engine::Mesh> towerMesh = engine::Mesh::Box({2.0f, 10.0f, 2.0f});
    // Refers to the mesh owned by the member above, so it has to stay declared after it.
    engine::Mesh& tower = *towerMesh;
    engine::Material wall;
    int made = 0;
};

TEST_F(BuildingObjectTest, DamageIsScaledByTheBoughtSpeedAndTheTapAndClampedToWhatIsLeft) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float current;  // of 30 target hit points
        float damage;
        float speed;
        float tap;
        BuildingObject::DamageResult expected;
        float currentAfter;
        bool buildingAfter;
    };
    // The amount is damage * (1 + speed) * tap, cut to the hit points left: 10 * 1.5 * 2 = 30, of
    // which an element with 12 left takes 12. isDamaged doesn't simply mean that points were lost:
    // a damage of -5 or a tap factor of 0 takes nothing yet gives true, while a damage of 0 gives
    // false.
    const Case cases[] = {
        {"scaled damage completes it", 30, 10, 0.5f, 2, {30, true, true}, 0, false},
        {"overshoot is clamped", 12, 10, 0.5f, 2, {12, true, true}, 0, false},
        {"partial", 30, 10, 0.5f, 1, {15, true, false}, 15, true},
        {"zero on a half-built element", 15, 0, 0.5f, 2, {0, false, false}, 15, true},
        {"far below any real damage", 15, 1e-44f, 0, 1, {0, false, false}, 15, true},
        {"on a complete element", 0, 10, 0, 1, {0, false, true}, 0, false},
        {"negative takes nothing but counts", 15, -5, 0, 1, {0, true, false}, 15, true},
        {"a tap factor of 0 takes nothing but counts", 15, 10, 0, 0, {0, true, false}, 15, true},
        {"a tap factor that is no number takes nothing", 15, 10, 0, nan, {0, true, false}, 15, true},
        {"infinite damage with a speed upgrade is no damage", 15, inf, 0.5f, 1, {0, false, false}, 15, true},
        {"minus infinity is no damage", 15, -inf, 0.5f, 1, {0, false, false}, 15, true},
        {"damage that is no number is no damage", 15, nan, 0.5f, 1, {0, false, false}, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipBuildingObject* element = MakeElement({&wall});
        // SetupHP takes the points already built, not those left, and changes its argument, so it
        // needs a variable: 30 - 12 = 18 leaves 12 to build.
        float saved = 30 - c.current;
        element->SetupHP(30, saved);
        // An element restored as complete has nothing left to build and is checked without ever
        // being selected.
        if (c.current > 0) element->Select();
        StaticParameters::UpgradeSpeedAdjustment = c.speed;
        StaticParameters::TapAjustment = c.tap;

        const BuildingObject::DamageResult result = element->Damage(c.damage);
        // The result is already held, so the globals can go back to neutral before the checks and
        // before the next case sets up its element.
        Reset();
        EXPECT_FLOAT_EQ(result.damagedOn, c.expected.damagedOn);
        EXPECT_EQ(result.isDamaged, c.expected.isDamaged);
        EXPECT_EQ(result.isCompleted, c.expected.isCompleted);
        EXPECT_FLOAT_EQ(element->CurrentHp(), c.currentAfter);
        EXPECT_EQ(element->IsCompleted(), c.expected.isCompleted);
        EXPECT_EQ(element->IsBuilding(), c.buildingAfter);
        // Holds in each case: an element is visible while it is being built and stays so once
        // complete.
        EXPECT_TRUE(element->gameObject()->activeSelf());
        // The clip is on exactly while the element is being built and not complete.
        EXPECT_EQ(ClipOn(element), c.buildingAfter && c.current > 0);
    }
}

TEST_F(BuildingObjectTest, SectionPointAndPlaneFollowProgressAlongTheDirection) {
    struct Case {
        const char* name;
        Vector3 direction;
        Reveal reveal;
        float damaged;  // of 40 target hit points
        Vector4 point;
        Vector4 plane;
    };
    // The point runs through the box from one side to the other by the share built. Sideways, 30
    // of 40 gives x = -1 + 0.75 * 2 = 0.5. Removal starts at the far end and comes back with the
    // plane turned round: 10 - 0.25 * 10 = 7.5. The slanted case at one half lies midway between
    // (-1, 0) and (1, 10), at (0, 5).
    const Case cases[] = {
        {"up, at the start", Vector3::up, Reveal::Build, 0, {0, 0, 0, 0}, {0, 1, 0, 0}},
        {"up, a quarter built", Vector3::up, Reveal::Build, 10, {0, 2.5f, 0, 0}, {0, 1, 0, 0}},
        {"removal, at the start", Vector3::up, Reveal::Remove, 0, {0, 10, 0, 0}, {0, -1, 0, 0}},
        {"removal, a quarter built", Vector3::up, Reveal::Remove, 10, {0, 7.5f, 0, 0}, {0, -1, 0, 0}},
        {"a direction of length 2 keeps its length in the plane",
         {0, 2, 0},
         Reveal::Build,
         10,
         {0, 2.5f, 0, 0},
         {0, 2, 0, 0}},
        {"a zero direction stays at the centre",
         Vector3::zero,
         Reveal::Build,
         10,
         {0, 5, 0, 0},
         {0, 0, 0, 0}},
        {"a slanted direction runs corner to corner",
         {1, 1, 0},
         Reveal::Build,
         20,
         {0, 5, 0, 0},
         {1, 1, 0, 0}},
        {"sideways", Vector3::right, Reveal::Build, 30, {0.5f, 5, 0, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so a section left by the case before can't pass for this one's.
        Sentinels();
        ClipBuildingObject* element = MakeElement({&wall}, c.direction, c.reveal);
        float saved = c.damaged;
        element->SetupHP(40, saved);
        // Selecting is what writes the section; as frames count as shown, the checks need no step
        // first.
        element->Select();
        EXPECT_EQ(Point(), c.point);
        EXPECT_EQ(Plane(), c.plane);
    }
}

TEST_F(BuildingObjectTest, TheSectionMovesWithEachDamage) {
    ClipBuildingObject* element = MakeElement({&wall});
    float saved = 0;
    element->SetupHP(40, saved);
    element->Select();
    // 20 of 40 puts the section at y = 5; the next 10 make it 30 of 40, so y = 7.5.
    element->Damage(20);
    EXPECT_EQ(Point(), Vector4(0, 5, 0, 0));
    element->Damage(10);
    EXPECT_EQ(Point(), Vector4(0, 7.5f, 0, 0));

    // Completing switches the clip off and leaves the globals where the last building step put them.
    Sentinels();
    // More than the 10 points left, so this completes the element.
    element->Damage(100);
    EXPECT_TRUE(element->IsCompleted());
    EXPECT_FALSE(ClipOn(element));
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));
    EXPECT_EQ(Plane(), Vector4(9, 9, 9, 9));
}

TEST_F(BuildingObjectTest, AWaitingElementIsHiddenAndWritesNoGlobals) {
    Sentinels();
    ClipBuildingObject* element = MakeElement({&wall});
    float saved = 10;
    // A quarter is already built, and still the element stays hidden until it is selected.
    element->SetupHP(40, saved);
    EXPECT_FALSE(element->gameObject()->activeSelf());
    EXPECT_FALSE(element->IsBuilding());
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));
    // Comparing addresses shows that the renderer still holds the shared material itself and not
    // an equal copy.
    EXPECT_EQ(Plane(), Vector4(9, 9, 9, 9));
    // Its materials are still the authored ones: nothing was switched or copied.
    EXPECT_EQ(element->GetComponent<engine::MeshRenderer>()->sharedMaterial(), &wall);

    element->Select();
    EXPECT_TRUE(element->gameObject()->activeSelf());
    EXPECT_TRUE(ClipOn(element));
    // Unselecting an unfinished element hides it again.
    element->Unselect();
    EXPECT_FALSE(element->gameObject()->activeSelf());
}

TEST_F(BuildingObjectTest, UnshownTheSectionIsOwedAndTheLastElementToMoveItWritesItOnceShown) {
    rt.SetFramesShown(false);
    Sentinels();
    ClipBuildingObject* first = MakeElement({&wall});
    // A different direction from the first, so the vectors tell whose section was written: the
    // plane is (0, 1, 0) for the first and (1, 0, 0) for this one.
    ClipBuildingObject* second = MakeElement({&wall}, Vector3::right);
    float saved = 0;
    first->SetupHP(40, saved);
    second->SetupHP(40, saved);
    first->Select();
    first->Damage(10);
    // Even a whole frame writes nothing while frames aren't shown.
    rt.Step();
    EXPECT_TRUE(ClipOn(first));  // the keyword is the element's own state, set whether shown or not
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));
    EXPECT_EQ(Plane(), Vector4(9, 9, 9, 9));

    // The second moved its section last, so its section is the one a window would hold; the first, still
    // clipped and shown, writes nothing over it.
    second->Select();
    // Half of the way from x = -1 to x = 1 is x = 0, so the point expected below is the box's
    // centre. The first element would give y = 2.5.
    second->Damage(20);
    rt.SetFramesShown(true);
    // The owed section has to be in place by the end of the first shown frame.
    rt.Step();
    EXPECT_EQ(Point(), Vector4(0, 5, 0, 0));
    EXPECT_EQ(Plane(), Vector4(1, 0, 0, 0));

    // Paid once: a later shown frame leaves what was written since alone.
    Sentinels();
    rt.Step();
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));

    // An element completed while unshown owes nothing: no clipped element is left to show the section.
    rt.SetFramesShown(false);
    // This damage makes a section owed again, so the completing one after it has a debt to drop.
    // Without it the check would pass even if completing left an older debt standing.
    second->Damage(5);
    second->Damage(100);
    EXPECT_TRUE(second->IsCompleted());
    rt.SetFramesShown(true);
    rt.Step();
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));
    EXPECT_EQ(Plane(), Vector4(9, 9, 9, 9));
}

TEST_F(BuildingObjectTest, AnElementRestoredCompleteShowsWholeAndNeverClips) {
    Sentinels();
    ClipBuildingObject* element = MakeElement({&wall});
    // More than the target of 40: the element takes 40 and leaves 55 - 40 = 15 in the variable, so
    // the caller can pass the rest on to another element.
    float saved = 55;
    element->SetupHP(40, saved);
    EXPECT_FLOAT_EQ(saved, 15);
    EXPECT_TRUE(element->IsCompleted());
    EXPECT_TRUE(element->gameObject()->activeSelf());
    EXPECT_EQ(element->GetComponent<engine::MeshRenderer>()->sharedMaterial(), &wall);
    EXPECT_EQ(Point(), Vector4(7, 7, 7, 7));
}

TEST_F(BuildingObjectTest, TheKeywordGoesOnTheElementsOwnCopiesOfEverySlot) {
    engine::Material trim;
    ClipBuildingObject* building = MakeElement({&wall, &trim});
    ClipBuildingObject* neighbour = MakeElement({&wall});
    float none = 0;
    building->SetupHP(40, none);
    neighbour->SetupHP(40, none);
    neighbour->Select();
    // Completes the neighbour first, so its clip is off. It shares the wall material, and a
    // keyword set on that material itself would show up on it below.
    neighbour->Damage(100);

    building->Select();
    EXPECT_TRUE(ClipOn(building, 0));
    EXPECT_TRUE(ClipOn(building, 1));
    EXPECT_FALSE(wall.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(trim.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(ClipOn(neighbour));

    building->Damage(100);
    EXPECT_FALSE(ClipOn(building, 0));
    EXPECT_FALSE(ClipOn(building, 1));
}

TEST_F(BuildingObjectTest, ClipMaterialsCountTheSlotsAfreshAtEachIteration) {
    engine::Material trim;
    ClipBuildingObject* element = MakeElement({&wall, &trim});
    // The returned object is kept by reference through a change of materials, so it has to read
    // the renderer at each loop and not hold a list of slots.
    const auto& slots = element->ClipMaterials();
    EXPECT_EQ(&slots, &element->ClipMaterials());

    std::vector<int> indexes;
    for (const auto slot : slots) {
        EXPECT_EQ(slot.Renderer, element->GetComponent<engine::MeshRenderer>());
        indexes.push_back(slot.SlotIndex);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1}));

    // The wall appears twice and still gives three entries: slots are counted, not distinct
    // materials.
    element->GetComponent<engine::MeshRenderer>()->SetSharedMaterials({&wall, &trim, &wall});
    indexes.clear();
    for (const auto slot : slots) indexes.push_back(slot.SlotIndex);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
}

TEST_F(BuildingObjectTest, ProgressIsNotANumberForAZeroTarget) {
    ClipBuildingObject* element = MakeElement({&wall});
    float none = 0;
    element->SetupHP(0, none);
    element->Select();
    // The share built is 0 / 0 here. NaN compares unequal to itself, so isnan is needed where
    // EXPECT_EQ would fail.
    EXPECT_TRUE(std::isnan(element->Progress()));
    EXPECT_FALSE(element->IsCompleted());
    // With a target of zero there is nothing to take, so the damage neither counts nor completes
    // the element.
    const auto result = element->Damage(10);
    EXPECT_FALSE(result.isDamaged);
    EXPECT_FALSE(result.isCompleted);

    // A negative target leaves nothing to build: complete at once.
    ClipBuildingObject* negative = MakeElement({&wall});
    negative->SetupHP(-5, none);
    EXPECT_TRUE(negative->IsCompleted());
}

}  // namespace
}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
