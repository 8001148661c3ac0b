// A colour palette: for each listed material, the colour and texture values its shader properties should
// have; picking the palette writes them all. It keeps a scene's colours consistent from one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PaletteOverrider.h"
#include "engine/core/Asset.h"

namespace engine {
class Material;
}

namespace Game::Scripts::Runtime::ColorPaletteSystem {

class PaletteElement {
public:
    engine::Material* Material = nullptr;
    // Held by pointer, so each keeps its own kind.
    std::vector<std::shared_ptr<Overrides::PaletteOverrider>> Overriders;

    // Every overrider gets the element's material, then writes its value, in list order.
    void Pick();
    // The material's name, or "null".
    std::string MaterialName() const;

private:
    void OnChangedMaterial();
    void AddOverrider() {}
};

class ColorPalette : public engine::Asset {
public:
    std::vector<PaletteElement> Elements;

    void PickThis();
};

}  // namespace Game::Scripts::Runtime::ColorPaletteSystem
