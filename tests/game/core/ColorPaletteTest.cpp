// The colour palette: picking writes each element's colour and texture into its material, element by
// element; an element without a material changes nothing; overriders list only properties of their kind.
#include "core/ColorPalette.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

namespace Game::test {
namespace {

using namespace Scripts::Runtime::ColorPaletteSystem;
using Overrides::ColorOverrider;
using Overrides::TextureOverrider;

TEST(ColorPalette, PickingWritesEveryElementsValuesIntoItsMaterial) {
    engine::Material walls("ClipLit"), roof("ClipLit");
    walls.SetName("Walls");
    const engine::Texture bricks("Bricks", 64, 64);
    ColorPalette palette;
    // The cast gives all three list entries one pointer type, since a bare nullptr would stop the
    // compiler deducing the list. The third pass builds an element without a material.
    for (engine::Material* material : {&walls, &roof, static_cast<engine::Material*>(nullptr)}) {
        PaletteElement element;
        element.Material = material;
        auto color = std::make_shared<ColorOverrider>();
        color->Property = "_Color";
        // Only the wall element gets the first colour; the roof and the null element share the
        // second. Different colours show that each material receives its own element's values.
        color->Color = material == &walls ? engine::Color(0.8f, 0.3f, 0.2f, 1) : engine::Color(0.2f, 0.3f, 0.8f, 1);
        auto texture = std::make_shared<TextureOverrider>();
        texture->Property = "_MainTex";
        texture->Texutre = &bricks;
        element.Overriders = {color, texture};
        palette.Elements.push_back(element);
    }
    // The pick has to get past the third element, whose material is null, and return normally.
    palette.PickThis();
    EXPECT_EQ(walls.GetColor("_Color"), engine::Color(0.8f, 0.3f, 0.2f, 1));
    EXPECT_EQ(walls.GetTexture("_MainTex"), &bricks);
    EXPECT_EQ(roof.GetColor("_Color"), engine::Color(0.2f, 0.3f, 0.8f, 1));
    // The name comes from the material, and a missing material reads as the text "null" instead of
    // failing.
    EXPECT_EQ(palette.Elements[0].MaterialName(), "Walls");
    EXPECT_EQ(palette.Elements[2].MaterialName(), "null");
}

TEST(ColorPalette, PropertyChoicesListOnlyTheOverridersKind) {
    // The shader declares one property of each kind, so each overrider has exactly one entry to
    // list and one to leave out.
    engine::ShaderProperties::Declare("PaletteTestShader", {{"_Tint", "Tint", engine::ShaderPropertyType::Color},
                                                            {"_Albedo", "Albedo", engine::ShaderPropertyType::Texture}});
    engine::Material material("PaletteTestShader");
    ColorOverrider color;
    TextureOverrider texture;
    EXPECT_TRUE(color.PropertyValues().empty()) << "no material, no choices";
    // Both look at the same material, so their lists can differ only by the kind of overrider.
    color.PaletteMaterial = texture.PaletteMaterial = &material;
    using Choices = std::vector<std::pair<std::string, std::string>>;
    // A choice pairs the label shown with the value stored: "_Tint" described as "Tint" gives the
    // label "_Tint | Tint" and the value "_Tint".
    EXPECT_EQ(color.PropertyValues(), (Choices{{"_Tint | Tint", "_Tint"}}));
    EXPECT_EQ(texture.PropertyValues(), (Choices{{"_Albedo | Albedo", "_Albedo"}}));
    EXPECT_EQ(texture.TextureName(), "null");
}

}  // namespace
}  // namespace Game::test
