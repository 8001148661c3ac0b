// The trailing puddle: its tail collapses onto the head whenever it appears or hides, lags behind a moving
// head (less with a faster follow modifier), shows its stretch in blend shape 0 up to 100, turns toward its
// movement only beyond a small step, and a chain without rest length shows no stretch.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "workers/PuddleDeformTrail.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Scripts::Runtime::PuddleDeformTrail;

class PuddleDeformTrailTest : public testing::Test {
protected:
    // A puddle whose head is bone 0 on the puddle itself and whose tail is authored `spacing` behind it.
    PuddleDeformTrail* MakePuddle(int bones = 3, float spacing = 0.5f) {
        auto shaped = std::make_unique<engine::Mesh>("Puddle");
        shaped->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        shaped->AddBlendShape("stretch", {{0, 0, 0}, {0, 0, -1}, {0, 0, -1}});
        engine::Mesh* mesh =
            engine::Resources::Add("TestTrailMesh" + std::to_string(count++), std::move(shaped));

        engine::GameObject* object = engine::GameObject::Create("Puddle", nullptr, false);
        auto* trail = object->AddComponent<PuddleDeformTrail>();
        trail->_renderer = object->AddComponent<engine::SkinnedMeshRenderer>();
        trail->_renderer->SetSharedMesh(mesh);
        trail->_bones.push_back(object->transform());
        for (int i = 1; i < bones; ++i) {
            engine::GameObject* bone = engine::GameObject::Create("Bone", nullptr);
            bone->transform()->SetPosition({0, 0, -spacing * float(i)});
            trail->_bones.push_back(bone->transform());
        }
        object->SetActive(true);
        return trail;
    }
    static float Stretch(const PuddleDeformTrail* trail) { return trail->_renderer->GetBlendShapeWeight(0); }
    // Walks the puddle along +x at `speed` units a second for `frames` frames.
    void Walk(PuddleDeformTrail* trail, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->Translate({speed / 60.0f, 0, 0});
            rt.Step();
        }
    }

    engine::LogCapture log;
    engine::Runtime rt;
    int count = 0;
};

TEST_F(PuddleDeformTrailTest, TheFirstVisibleFrameCollapsesTheTailOntoTheHead) {
    PuddleDeformTrail* trail = MakePuddle();
    rt.Step();
    EXPECT_NEAR(trail->StartDistance(), 1.0f, 1e-5f);
    EXPECT_EQ(Stretch(trail), 0.0f);
    for (std::size_t i = 1; i < trail->_bones.size(); ++i)
        EXPECT_TRUE(trail->_bones[i]->position() == trail->_bones[0]->position()) << "bone " << i;
}

TEST_F(PuddleDeformTrailTest, AFasterModifierStretchesNoMoreAndAStandingPuddleDrawsBackIn) {
    float stretch[2] = {};
    for (int m = 0; m < 2; ++m) {
        PuddleDeformTrail* trail = MakePuddle();
        trail->_currentFollowingModifier = float(m);
        rt.Step();
        Walk(trail, 3.0f, 40);
        stretch[m] = Stretch(trail);
        EXPECT_GT(stretch[m], 0.0f) << "modifier " << m;
        for (int i = 0; i < 120; ++i) rt.Step();
        EXPECT_LT(Stretch(trail), stretch[m] / 10) << "modifier " << m;
        trail->gameObject()->SetActive(false);
    }
    EXPECT_LE(stretch[1], stretch[0]);
}

TEST_F(PuddleDeformTrailTest, AChainStretchedBeyondItsRestLengthShowsAHundred) {
    PuddleDeformTrail* trail = MakePuddle();
    rt.Step();
    Walk(trail, 60.0f, 20);  // a unit a frame: far more than the 1-unit rest length behind
    EXPECT_EQ(Stretch(trail), 100.0f);
}

TEST_F(PuddleDeformTrailTest, ItTurnsTowardItsMovementOnlyBeyondAHundredthOfAUnit) {
    PuddleDeformTrail* trail = MakePuddle();
    rt.Step();
    trail->transform()->Translate({0.01f, 0, 0});
    rt.Step();
    EXPECT_TRUE(trail->transform()->rotation() == engine::Quaternion::identity);
    Walk(trail, 3.0f, 60);
    // Facing +x after a second of walking that way.
    EXPECT_NEAR(trail->transform()->forward().x, 1.0f, 0.01f);
}

TEST_F(PuddleDeformTrailTest, HidingAndShowingAgainResetsTheTail) {
    PuddleDeformTrail* trail = MakePuddle();
    rt.Step();
    Walk(trail, 3.0f, 20);
    ASSERT_GT(Stretch(trail), 0.0f);
    trail->transform()->SetLocalScale({0.0f, 1.0f, 0.0f});
    rt.Step();
    const Vector3 head = trail->_bones[0]->position();
    for (std::size_t i = 1; i < trail->_bones.size(); ++i)
        EXPECT_TRUE(trail->_bones[i]->position() == head) << "bone " << i;
    trail->transform()->Translate({1, 0, 0});  // moved while hidden: nothing follows
    rt.Step();
    EXPECT_TRUE(trail->_bones[1]->position() == head);
    trail->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    rt.Step();
    EXPECT_EQ(Stretch(trail), 0.0f);
}

TEST_F(PuddleDeformTrailTest, ChainsWithoutRestLengthOrBonesShowNoStretch) {
    PuddleDeformTrail* flat = MakePuddle(3, 0.0f);
    PuddleDeformTrail* headOnly = MakePuddle(1);
    PuddleDeformTrail* empty = MakePuddle(1);
    empty->_bones.clear();
    rt.Step();
    Walk(flat, 3.0f, 10);
    EXPECT_EQ(flat->StartDistance(), 0.0f);
    EXPECT_EQ(Stretch(flat), 0.0f);
    EXPECT_EQ(Stretch(headOnly), 0.0f);
    EXPECT_EQ(Stretch(empty), 0.0f);
}

}  // namespace
}  // namespace Game::test
