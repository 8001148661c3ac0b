// The shine sweep: the front's way across the completed elements' box, the extra material slot each run
// appends and takes off again in order, overlapping runs, an element without a mesh renderer, and runs
// whose scene goes away or whose tween is killed before they end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "construction/Shiner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {
namespace {

using engine::Material;
using engine::Vector3;
using engine::Vector4;

// Makes OnEffectStarted callable from a test, which can then hold the processor and call
// onProgress and onComplete by hand, with exact values and no frames stepped.
class Exposed : public Shiner {
public:
    using Shiner::OnEffectStarted;
};

// Holds the assets that the tests share. Tests using Exposed drive a run by hand, while those
// using a plain Shiner call StartEffect and let Seconds or rt.Step advance the run.
class ShinerTest : public ::testing::Test {
protected:
    ShinerTest() {
        shine = engine::Resources::Create<Material>("Shine");
        shine->SetShader("Shine");
        // Two units along each axis, so the box reaches 1 from its centre. Element lifts it by 1,
        // which puts its bottom face at y = 0.
        box = engine::Resources::Add("Box", engine::Mesh::Box({2, 2, 2}));
        wall = engine::Resources::Create<Material>("Wall");
        trim = engine::Resources::Create<Material>("Trim");
    }

    // An element whose world bounds run from (-1, 0, -1) to (1, 2, 1), moved by offset.
    engine::MeshRenderer* Element(std::vector<Material*> slots, Vector3 offset = Vector3::zero) {
        engine::GameObject* object = engine::GameObject::Create("Element");
        object->transform()->SetPosition(Vector3(0, 1, 0) + offset);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(box);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(slots));
        return renderer;
    }
    static Vector4 Global(const char* name) { return engine::Shader::GetGlobalVector(name); }
    void Seconds(float seconds) {
        // Counts 60 steps to the second. Adding 0.5 before the cast rounds to the nearest whole
        // step, so a product just under a whole number does not lose a frame: 0.4 s gives 24
        // steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) rt.Step();
    }

    // As a member it is constructed before the fixture's constructor body runs, so the runtime
    // already exists when the assets are created there.
    engine::Runtime rt;
    Material* shine = nullptr;
    Material* wall = nullptr;
    Material* trim = nullptr;
    engine::Mesh* box = nullptr;
};

// x, y and z may be off by rounding, but w has to match exactly; every expected vector here has it
// at 0.
void ExpectNear(const Vector4& actual, const Vector4& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_EQ(actual.w, expected.w);
}

// The growth of 0.5 is shared between both sides of an axis, 0.25 each, so the lowest x goes from
// -1 to -1.25 and the highest y from 2 to 2.25.
TEST_F(ShinerTest, TheFrontCrossesTheGrownBoxFromCornerToCorner) {
    struct Case {
        float value;
        Vector4 position;
    };
    // The box (-1, 0, -1)..(1, 2, 1) grown by 0.5 is (-1.25, -0.25, -1.25)..(1.25, 2.25, 1.25); values
    // beyond 0..1 hold the front at its ends.
    const Case cases[] = {
        {0.0f, {-1.25f, -0.25f, -1.25f, 0}},  {0.5f, {0, 1, 0, 0}},
        {1.0f, {1.25f, 2.25f, 1.25f, 0}},     {1.7f, {1.25f, 2.25f, 1.25f, 0}},
        {-0.3f, {-1.25f, -0.25f, -1.25f, 0}},
    };
    engine::MeshRenderer* element = Element({wall});
    Exposed shiner;
    shiner._refMaterial = shine;
    CompleteEffect::EffectProcessor processor;
    shiner.OnEffectStarted({element->gameObject()}, processor);
    // 0.57735 is 1/√3: with _direction left at its default, the normal is the unit diagonal with
    // equal parts on all three axes.
    ExpectNear(Global(Shiner::SHINE_NORMAL), {0.57735f, 0.57735f, 0.57735f, 0});
    // The front must already stand at its start when the run begins, before any progress call;
    // otherwise a position left by an earlier run would show.
    ExpectNear(Global(Shiner::SHINE_POSITION), cases[0].position);
    // The values go past 1 and then back below 0 on one processor, so the position has to follow
    // from the value passed in, not from the calls before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        processor.onProgress(c.value);
        ExpectNear(Global(Shiner::SHINE_POSITION), c.position);
    }

    // Straight up runs from the bottom face's centre to the top face's; no direction stays at the centre.
    const struct {
        Vector3 direction;
        // For straight up, the centre (0, 1, 0) moves by the grown half height 1.25 along y only:
        // 1 - 1.25 = -0.25 at the start and 1 + 1.25 = 2.25 at the end.
        Vector4 start, end, normal;
    } directions[] = {
        {Vector3::up, {0, -0.25f, 0, 0}, {0, 2.25f, 0, 0}, {0, 1, 0, 0}},
        {Vector3::zero, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& d : directions) {
        SCOPED_TRACE(d.direction.y);
        shiner._direction = d.direction;
        CompleteEffect::EffectProcessor run;
        shiner.OnEffectStarted({element->gameObject()}, run);
        ExpectNear(Global(Shiner::SHINE_NORMAL), d.normal);
        ExpectNear(Global(Shiner::SHINE_POSITION), d.start);
        run.onProgress(1);
        ExpectNear(Global(Shiner::SHINE_POSITION), d.end);
    }
}

TEST_F(ShinerTest, ARunAddsItsOwnCopyAsOneMoreSlotAndTakesItOffInOrder) {
    engine::MeshRenderer* element = Element({wall, trim});
    Shiner shiner;
    shiner._refMaterial = shine;
    shiner.StartEffect({element->gameObject()});

    const std::vector<Material*>& slots = element->sharedMaterials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], wall);
    EXPECT_EQ(slots[1], trim);
    // A Ref tests false once its material is destroyed, so the check after the run is possible; a
    // raw pointer would dangle.
    const engine::Ref<Material> copy = slots[2];
    EXPECT_NE(copy.get(), shine);
    EXPECT_EQ(copy->shader(), "Shine");
    EXPECT_TRUE(copy->IsKeywordEnabled(Shiner::ENABLE_KEYWORD));
    // The keyword is switched on in the copy alone. Enabling it on the shared reference material
    // would change an asset that outlives the run.
    EXPECT_FALSE(shine->IsKeywordEnabled(Shiner::ENABLE_KEYWORD));
    // The extra slot draws the last sub-mesh once more.
    const auto items = element->DrawList();
    ASSERT_EQ(items.size(), 3u);
    // The box's last sub-mesh is number 0, so the third slot draws the same geometry again with
    // the copy's material.
    EXPECT_EQ(items[2].subMesh, 0);
    EXPECT_EQ(items[2].material, copy.get());

    // The run is still going after 0.5 s and over by 0.8 s; the timings in the tests below rely on
    // that.
    Seconds(0.5f);
    EXPECT_EQ(element->sharedMaterials().size(), 3u);
    Seconds(0.3f);
    EXPECT_EQ(element->sharedMaterials(), (std::vector<Material*>{wall, trim}));
    EXPECT_FALSE(copy) << "the run's copy is destroyed";
    // Ending a run does not reset the global position: the front stays at the far corner.
    ExpectNear(Global(Shiner::SHINE_POSITION), {1.25f, 2.25f, 1.25f, 0});
}

// The second run starts 0.4 s into the first. At 0.9 s the first is over and the second is 0.5 s
// old, so still going; at 1.4 s both are over.
TEST_F(ShinerTest, OverlappingRunsEachTakeOffOnlyTheirOwnCopy) {
    engine::MeshRenderer* first = Element({wall}, {-3, 0, 0});
    engine::MeshRenderer* second = Element({wall}, {3, 0, 0});
    Shiner shiner;
    shiner._refMaterial = shine;
    shiner.StartEffect({first->gameObject()});
    Seconds(0.4f);
    const engine::Ref<Material> earlier = first->sharedMaterials()[1];
    shiner.StartEffect({first->gameObject(), second->gameObject()});
    const engine::Ref<Material> later = second->sharedMaterials()[1];
    // One run puts the same copy on each of its elements, so the material read from the second
    // element is also found on the first, behind the earlier run's copy.
    EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{wall, earlier.get(), later.get()}));

    Seconds(0.5f);  // the first run has ended, the second goes on
    EXPECT_FALSE(earlier);
    // The ended run's copy sat in the middle of the list, so it has to be found by identity;
    // dropping the last slot would take the wrong one.
    EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{wall, later.get()}));
    EXPECT_EQ(second->sharedMaterials(), (std::vector<Material*>{wall, later.get()}));

    Seconds(0.5f);
    EXPECT_FALSE(later);
    EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{wall}));
    EXPECT_EQ(second->sharedMaterials(), (std::vector<Material*>{wall}));
}

TEST_F(ShinerTest, AnObjectWithoutAMeshRendererIsSkipped) {
    engine::GameObject* bare = engine::GameObject::Create("Marker");
    bare->transform()->SetPosition({40, 40, 40});
    engine::MeshRenderer* element = Element({wall});
    Exposed shiner;
    shiner._refMaterial = shine;
    shiner._direction = Vector3::up;
    CompleteEffect::EffectProcessor processor;
    // The bare object comes first in the list, so the box must start from the first element that
    // has a renderer, not simply from the first element.
    shiner.OnEffectStarted({bare, element->gameObject()}, processor);
    EXPECT_EQ(element->sharedMaterials().size(), 2u);
    // The box is the element's alone: the marker far away does not stretch it.
    ExpectNear(Global(Shiner::SHINE_POSITION), {0, -0.25f, 0, 0});
    processor.onComplete();
    EXPECT_EQ(element->sharedMaterials(), (std::vector<Material*>{wall}));
}

TEST_F(ShinerTest, ARunOutlivingItsSceneTouchesNoDestroyedRendererAndStillDestroysItsCopy) {
    engine::MeshRenderer* kept = Element({wall});
    engine::MeshRenderer* gone = nullptr;
    // The callback fills gone when the scene is loaded, so LoadScene has to come before the
    // pointer is used.
    engine::SceneManager::Register("Play", [&](engine::Scene&) { gone = Element({wall, trim}); });
    engine::SceneManager::LoadScene("Play");
    Shiner shiner;
    shiner._refMaterial = shine;
    shiner.StartEffect({kept->gameObject(), gone->gameObject()});
    // Read from the kept element, whose renderer is still there to check after the other scene is
    // unloaded.
    const engine::Ref<Material> copy = kept->sharedMaterials()[1];
    Seconds(0.2f);

    // Only 0.2 s in, so both the remaining steps and the ending of the run happen with one of its
    // two renderers destroyed.
    ASSERT_TRUE(engine::SceneManager::UnloadScene("Play"));
    Seconds(1);  // the sanitizer build catches any step or ending that reaches the freed renderer
    EXPECT_FALSE(copy);
    EXPECT_EQ(kept->sharedMaterials(), (std::vector<Material*>{wall}));
}

TEST_F(ShinerTest, AKilledRunStillTakesItsCopyOff) {
    engine::MeshRenderer* element = Element({wall});
    Shiner shiner;
    shiner._refMaterial = shine;
    shiner.StartEffect({element->gameObject()});
    const engine::Ref<Material> copy = element->sharedMaterials()[1];
    rt.Step();
    engine::Tweens::KillAll();
    // The kill comes one frame into the run, far from its normal end, and by the end of the next
    // step the copy must be off the element and destroyed.
    rt.Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(element->sharedMaterials(), (std::vector<Material*>{wall}));
}

}  // namespace
}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
