/*
 * Writes a palette's colour or texture into a material and lists the shader properties that can
 * receive it. The base class walks the shader's properties and asks the subclass, through
 * IsValidProperty, which ones fit; both subclasses answer with one shared type check. Picking does
 * nothing without a material, and it passes on the property name without checking it against that
 * list.
 */
#include "core/PaletteOverrider.h"

#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

namespace Game::Scripts::Runtime::ColorPaletteSystem::Overrides {

namespace {

// False for a missing material or an index outside the shader's property list, so callers need no
// checks of their own.
bool PropertyIs(const engine::Material* material, int index, engine::ShaderPropertyType type) {
    if (!material) return false;
    const auto& properties = engine::ShaderProperties::Of(material->shader());
    return index >= 0 && index < static_cast<int>(properties.size()) &&
           properties[static_cast<std::size_t>(index)].type == type;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PaletteOverrider::PropertyValues() const {
    std::vector<std::pair<std::string, std::string>> choices;
    if (!PaletteMaterial) return choices;
    const auto& properties = engine::ShaderProperties::Of(PaletteMaterial->shader());
    for (int i = 0; i < static_cast<int>(properties.size()); ++i) {
        if (!IsValidProperty(i)) continue;
        const engine::ShaderProperty& p = properties[static_cast<std::size_t>(i)];
        // A property "_Tint" described as "Main tint" gives the label "_Tint | Main tint" and the
        // value "_Tint".
        choices.emplace_back(p.name + " | " + p.description, p.name);
    }
    return choices;
}

void ColorOverrider::Pick() {
    if (PaletteMaterial) PaletteMaterial->SetColor(Property, Color);
}

bool ColorOverrider::IsValidProperty(int index) const {
    return PropertyIs(PaletteMaterial, index, engine::ShaderPropertyType::Color);
}

void TextureOverrider::Pick() {
    if (PaletteMaterial) PaletteMaterial->SetTexture(Property, Texutre);
}

bool TextureOverrider::IsValidProperty(int index) const {
    return PropertyIs(PaletteMaterial, index, engine::ShaderPropertyType::Texture);
}

std::string TextureOverrider::TextureName() const { return Texutre ? Texutre->name() : "null"; }

}  // namespace Game::Scripts::Runtime::ColorPaletteSystem::Overrides
