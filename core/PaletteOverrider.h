// One property value a colour palette writes into a material: a colour or a texture, under a shader
// property's name. The property choices list only the shader's properties of the overrider's kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Game::Scripts::Runtime::ColorPaletteSystem::Overrides {

class PaletteOverrider {
public:
    virtual ~PaletteOverrider() = default;

    engine::Material* PaletteMaterial = nullptr;
    std::string Property;

    virtual void Pick() = 0;

    // The editor's choices for Property: (label "name | description", value name); none without a material.
    std::vector<std::pair<std::string, std::string>> PropertyValues() const;

protected:
    virtual bool IsValidProperty(int index) const = 0;
};

class ColorOverrider : public PaletteOverrider {
public:
    engine::Color Color = engine::Color::white;

    void Pick() override;

protected:
    bool IsValidProperty(int index) const override;
};

class TextureOverrider : public PaletteOverrider {
public:
    const engine::Texture* Texutre = nullptr;

    void Pick() override;
    // The texture's name, or "null".
    std::string TextureName() const;

protected:
    bool IsValidProperty(int index) const override;
};

}  // namespace Game::Scripts::Runtime::ColorPaletteSystem::Overrides
