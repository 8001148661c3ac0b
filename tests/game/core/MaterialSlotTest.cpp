// A material slot handle: values go into its renderer's overrides for that slot only, keywords onto the
// renderer's own copy or, on purpose, the shared material, and CreateInstance gives the slot its own.
#include <gtest/gtest.h>

#include "core/MaterialSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Scripts::Runtime::Materials {
namespace {

using engine::Color;
using Slot = MaterialSlot<engine::MeshRenderer>;

// The two materials are members of the fixture, so a test can compare addresses to tell whether a
// renderer still uses the shared material or has a copy of its own.
class MaterialSlotTest : public ::testing::Test {
protected:
    engine::MeshRenderer* MakeRenderer(std::vector<engine::Material*> materials) {
        auto* renderer = engine::GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    engine::Runtime rt;
    engine::Material wall, trim;
};

TEST_F(MaterialSlotTest, ValuesStayInTheirSlotAndBesideEachOther) {
    engine::MeshRenderer* renderer = MakeRenderer({&wall, &trim});
    Slot first{0, renderer};
    Slot second{1, renderer};

    // Three kinds of value go to the same slot, so a write that replaced the slot's earlier
    // overrides would lose the first two.
    second.SetFloat(0.5f, "_Glow");
    second.SetColor(Color::red, "_Tint");
    second.SetVector({1, 2, 3, 4}, "_Offset");
    EXPECT_EQ(second.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(second.GetColor("_Tint"), Color::red);
    EXPECT_EQ(second.GetVector("_Offset"), engine::Vector4(1, 2, 3, 4));

    // The other slot reads as unset: 0 for a float and a clear colour.
    EXPECT_EQ(first.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(first.GetColor("_Tint"), Color::clear);
    // The materials themselves are untouched: the values live in the renderer's overrides.
    EXPECT_FALSE(trim.HasProperty("_Glow"));
    // The list still holds the original pointers, so writing values made no material copies.
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<engine::Material*>{&wall, &trim}));
}

TEST_F(MaterialSlotTest, SetAlphaKeepsTheColourOrStartsFromTheDefault) {
    struct Case {
        const char* name;
        bool stored;
        Color expected;
    };
    // With nothing stored, the default white supplies the colour and takes alpha 0.5. With red
    // stored, red keeps its channels and the white default is ignored.
    const Case cases[] = {{"no value yet", false, {1, 1, 1, 0.5f}}, {"red stored", true, {1, 0, 0, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot slot{0, MakeRenderer({&wall})};
        if (c.stored) slot.SetColor(Color::red, "_Tint");
        slot.SetAlpha(0.5f, Color::white, "_Tint");
        EXPECT_EQ(slot.GetColor("_Tint"), c.expected);
    }
}

TEST_F(MaterialSlotTest, KeywordsGoOnTheRenderersOwnCopyUnlessShared) {
    engine::MeshRenderer* one = MakeRenderer({&wall});
    engine::MeshRenderer* other = MakeRenderer({&wall});
    // Both renderers start on wall. This call gives the first one a copy and sets the keyword
    // there, so neither wall nor the second renderer sees it.
    Slot{0, one}.SetKeyword(true, "CLIP_PLANE");
    EXPECT_TRUE(one->sharedMaterial()->IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(wall.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_FALSE(other->sharedMaterial()->IsKeywordEnabled("CLIP_PLANE"));

    // The second renderer still uses wall itself, so the keyword lands on the shared material. The
    // first left wall earlier with its copy and does not pick it up.
    Slot{0, other}.SetSharedKeyword(true, "FOG");
    EXPECT_TRUE(wall.IsKeywordEnabled("FOG"));
    EXPECT_FALSE(one->sharedMaterial()->IsKeywordEnabled("FOG"));
}

TEST_F(MaterialSlotTest, CreateInstanceGivesTheSlotAMaterialOfItsOwn) {
    engine::MeshRenderer* one = MakeRenderer({&trim, &wall});
    engine::MeshRenderer* other = MakeRenderer({&wall});
    // Slot 1 is used, not 0, so the test also shows that the neighbouring material stays in place
    // when the copy is put in.
    Slot slot{1, one};
    engine::Material* copy = slot.CreateInstance();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &wall);
    EXPECT_EQ(one->sharedMaterials(), (std::vector<engine::Material*>{&trim, copy}));

    // After CreateInstance the slot's shared material is the copy, so even the shared call reaches
    // this slot alone and the other user of wall is untouched.
    slot.SetSharedKeyword(true, "SHINE_ENABLE");
    EXPECT_TRUE(copy->IsKeywordEnabled("SHINE_ENABLE"));
    EXPECT_FALSE(wall.IsKeywordEnabled("SHINE_ENABLE"));
    EXPECT_FALSE(other->sharedMaterial()->IsKeywordEnabled("SHINE_ENABLE"));
}

TEST_F(MaterialSlotTest, ASlotOutsideTheMaterialListDoesNothingButSaySo) {
    engine::LogCapture log;
    engine::MeshRenderer* renderer = MakeRenderer({&wall});
    // Index 3 on a renderer with a single material. A handle can be made with such an index; the
    // range is checked when it is used.
    Slot outside{3, renderer};
    outside.SetFloat(1.0f, "_Glow");
    outside.SetKeyword(true, "CLIP_PLANE");
    EXPECT_EQ(outside.CreateInstance(), nullptr);
    EXPECT_EQ(outside.GetFloat("_Glow"), 0.0f);
    // One error for each of the four calls: SetFloat, SetKeyword, CreateInstance and GetFloat.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    // The refused write must not leave even an empty set of overrides behind.
    EXPECT_FALSE(renderer->HasPropertyBlock());
    EXPECT_EQ(renderer->sharedMaterial(), &wall);
    EXPECT_FALSE(wall.IsKeywordEnabled("CLIP_PLANE"));
}

}  // namespace
}  // namespace Game::Scripts::Runtime::Materials
