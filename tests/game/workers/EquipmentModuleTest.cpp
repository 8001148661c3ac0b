// Equipment: copies hang on their bone with the template's pose, a clear hands them back to the pool, the
// default tool comes back, and a carried item's scale tweens.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "tests/game/workers/WalkingCrew.h"

namespace workers_test {
namespace {

// Fixture with one hired worker and a pointer to its tool container. The pointer is taken after
// the hire, because the container belongs to that worker's equipment module.
class Equip : public WalkingCrew {
protected:
    void SetUp() override {
        BootWithYard();
        w = Hire("a", 1, spots[0]);
        tools = &Equipment(w)->ToolEquipments();
    }
    Worker* w = nullptr;
    Game::Scripts::Runtime::CharacterSystem::Equipment::EquipContainer* tools = nullptr;
};

TEST_F(Equip, PiecesHangOnTheirBoneOrBesideTheSkeletonWithTheTemplatesPose) {
    ASSERT_EQ(tools->Equipped().size(), 1u) << "the default tool is put on at composition";
    // The bone is looked up through the animator, so the check follows the skeleton and not an
    // object name.
    engine::Transform* hand = Animator(w)->GetBoneTransform(engine::HumanBodyBones::RightHand);
    EXPECT_EQ(tools->Equipped()[0]->transform()->parent(), hand);

    EquipObject* copy = tools->SetEquipment(sack);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), hand);
    EXPECT_EQ(copy->transform()->localPosition(), sack->position);
    EXPECT_EQ(copy->transform()->localScale(), sack->scale);

    // This template sets no bone on its EquipObject, which makes it the case for a piece that
    // hangs beside the skeleton.
    engine::Template* hat = engine::Resources::Create<engine::Template>(
        "TestHat", "Hat", [](engine::GameObject& root) { root.AddComponent<EquipObject>(); });
    EquipObject* loose = Equipment(w)->SkinEquipments().SetEquipment(hat);
    EXPECT_EQ(loose->transform()->parent(), Animator(w)->transform()->parent()) << "no bone: beside the model";

    tools->ClearEquipped();
    EXPECT_TRUE(tools->Equipped().empty());
    // The cleared copy is switched off and kept by the pool, not destroyed, so the pointer can
    // still be read and compared below.
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(engine::Pool::CountDespawned(sack), 1);
    EXPECT_EQ(Equipment(w)->SkinEquipments().Equipped().size(), 1u) << "the other container keeps its pieces";

    // A reused copy sits where the first one sat.
    EXPECT_EQ(tools->SetEquipment(sack), copy);
    EXPECT_EQ(copy->transform()->localPosition(), sack->position);
    // The reset has to take the sack off as well as put the tool on, or two pieces would be
    // equipped.
    Equipment(w)->ResetToDefaultTool();
    ASSERT_EQ(tools->Equipped().size(), 1u);
    EXPECT_EQ(tools->Equipped()[0]->gameObject()->name(), hammer->name());
}

TEST_F(Equip, ACarriedItemGrowsFromNothingAndADisabledOneKeepsTheScaleItHad) {
    auto* item = dynamic_cast<WorkingItem*>(tools->SetEquipment(sack));
    ASSERT_NE(item, nullptr);
    item->SetShowing(true);
    // Showing sets the scale to zero at once, before any frame runs, so the item never appears at
    // full size first.
    EXPECT_EQ(item->transform()->localScale(), engine::Vector3::zero);
    rt.RunFrames(30);
    EXPECT_EQ(item->transform()->localScale(), sack->scale) << "the authored scale, recorded on first use";

    item->SetShowing(false);
    // Six frames stop the shrinking partway. The two asserts make sure of it, since a finished or
    // unstarted tween would prove nothing about being interrupted.
    rt.RunFrames(6);
    const engine::Vector3 mid = item->transform()->localScale();
    ASSERT_NE(mid, sack->scale);
    ASSERT_NE(mid, engine::Vector3::zero);
    // Disabling the object ends its tween without running the completion, which would have
    // switched the object off. Enabling it again does not resume the tween, so the scale stays at
    // mid.
    item->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Tweens::IsTweening(item->transform()));
    item->gameObject()->SetActive(true);
    rt.RunFrames(30);
    EXPECT_EQ(item->transform()->localScale(), mid);
    EXPECT_TRUE(item->gameObject()->activeSelf()) << "the hide's completion never ran";

    // The instant forms use no tween: hiding switches the object off within the call, and showing
    // restores the recorded authored scale, not the half-shrunk one it was left with.
    item->SetShowingInstant(false);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    item->SetShowingInstant(true);
    EXPECT_EQ(item->transform()->localScale(), sack->scale);
    item->PlayPoofFX();
    EXPECT_EQ(Puffs(), 1);
}

// A resource worker hides its item at once before it ever shows it, and the pool hands the same copy back
// on the next fetch: both must still grow to the authored scale.
TEST_F(Equip, AnItemHiddenAtOnceBeforeItsFirstShowStillGrowsToTheAuthoredScale) {
    auto* item = dynamic_cast<WorkingItem*>(tools->SetEquipment(sack));
    ASSERT_NE(item, nullptr);
    for (int fetch = 0; fetch < 2; ++fetch) {
        SCOPED_TRACE(fetch == 0 ? "a fresh copy" : "the pooled copy again");
        item->SetShowingInstant(false);
        EXPECT_FALSE(item->gameObject()->activeSelf());
        item->SetShowing(true);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        rt.RunFrames(9);  // 0.15 s: on the way
        EXPECT_GT(item->transform()->localScale().x, 0.0f);
        rt.RunFrames(10);  // past 0.3 s
        EXPECT_EQ(item->transform()->localScale(), sack->scale);

        tools->ClearEquipped();
        ASSERT_EQ(tools->SetEquipment(sack), item) << "the pool hands the same copy back";
    }
}

}  // namespace
}  // namespace workers_test
