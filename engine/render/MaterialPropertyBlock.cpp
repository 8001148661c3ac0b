// Reading property values with the engine's defaults for unset ones.
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

namespace {
// Looks up with find, because operator[] would insert missing names and cannot run on a const map.
// The fallback's type follows from the map, so only the map decides M.
template <class M>
typename M::mapped_type ValueOr(const M& values, const std::string& name, typename M::mapped_type fallback) {
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}
}  // namespace

float MaterialPropertyBlock::GetFloat(const std::string& name) const { return ValueOr(floats_, name, 0.0f); }
Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    return ValueOr(vectors_, name, Vector4::zero);
}
// Each kind has its own map: a value stored with SetVector is not seen here, even under the same
// name.
Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    return ValueOr(colors_, name, Color::clear);
}
const Texture* MaterialPropertyBlock::GetTexture(const std::string& name) const {
    return ValueOr(textures_, name, static_cast<const Texture*>(nullptr));
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
    colors_.clear();
    textures_.clear();
}

}  // namespace engine
