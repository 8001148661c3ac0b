// Materials keep their values and keywords, and a copy is independent of its original.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Reading an unset name gives a zero of its type, so a read alone cannot tell unset from a stored
// zero; HasProperty can. It is asked after GetFloat on the same name, which also shows that a read
// does not add the property. The colour counts as a property from the start.
TEST(Material, StartsWhiteWithNoKeywordAndReadsUnsetValuesAsZero) {
    Material material;
    EXPECT_EQ(material.shader(), "ClipLit");
    EXPECT_EQ(material.color(), Color::white);
    EXPECT_TRUE(material.shaderKeywords().empty());
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(material.GetVector("_Offset"), Vector4::zero);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::clear);
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(material.HasProperty("_Glossiness"));
    EXPECT_TRUE(material.HasProperty("_Color"));
}

TEST(Material, KeywordsSwitchOnAndOffByName) {
    Material material;
    material.EnableKeyword("CLIP_PLANE");
    material.SetKeyword("SHINE_ENABLE", true);
    EXPECT_TRUE(material.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"CLIP_PLANE", "SHINE_ENABLE"}));
    material.SetKeyword("CLIP_PLANE", false);
    // Switching off a keyword that was never on is harmless and leaves the list as it was.
    material.DisableKeyword("NEVER_ON");
    EXPECT_FALSE(material.IsKeywordEnabled("CLIP_PLANE"));
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"SHINE_ENABLE"}));
}

TEST(Material, CloneCopiesEverythingAndThenGoesItsOwnWay) {
    Texture bricks("Bricks", 64, 64);
    Material original("Shine");
    original.SetName("Wall");
    original.SetColor({0.5f, 0.25f, 0.0f, 1.0f});
    original.SetFloat("_Width", 0.3f);
    original.SetVector("_Offset", {1, 2, 3, 4});
    original.SetTexture("_MainTex", &bricks);
    original.EnableKeyword("SHINE_ENABLE");

    // Textures are compared by address: the copy points at the same texture as the original, it
    // does not duplicate it.
    const auto copy = original.Clone();
    EXPECT_EQ(copy->name(), "Wall");
    EXPECT_EQ(copy->shader(), "Shine");
    EXPECT_EQ(copy->color(), Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(copy->GetFloat("_Width"), 0.3f);
    EXPECT_EQ(copy->GetVector("_Offset"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(copy->GetTexture("_MainTex"), &bricks);
    EXPECT_TRUE(copy->IsKeywordEnabled("SHINE_ENABLE"));

    // Both sides are changed after the copy, one keyword removed from the copy and another added
    // to the original, so storage shared in either direction would show up.
    copy->DisableKeyword("SHINE_ENABLE");
    copy->SetFloat("_Width", 1.0f);
    original.EnableKeyword("CLIP_PLANE");
    EXPECT_TRUE(original.IsKeywordEnabled("SHINE_ENABLE"));
    EXPECT_EQ(original.GetFloat("_Width"), 0.3f);
    EXPECT_FALSE(copy->IsKeywordEnabled("CLIP_PLANE"));
}

}  // namespace
}  // namespace engine
