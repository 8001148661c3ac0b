// Material values, keywords and copies.
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) { SetColor(Color::white); }

// Asks whether a value was set under any kind, not what it is: a float of 0 or a null texture
// still counts.
bool Material::HasProperty(const std::string& name) const {
    return properties_.HasFloat(name) || properties_.HasVector(name) || properties_.HasColor(name) ||
           properties_.HasTexture(name);
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
    if (enabled)
        EnableKeyword(keyword);
    else
        DisableKeyword(keyword);
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(shader_);
    copy->SetName(name());
    // Replaces the white set by the constructor. Texture pointers are copied, so both materials
    // use the same textures.
    copy->properties_ = properties_;
    copy->keywords_ = keywords_;
    return copy;
}

}  // namespace engine
