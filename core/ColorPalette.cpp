/*
 * Picking a palette goes down element by element to the overriders, and each is handed its
 * element's current material just before its own pick, so a material swapped since the last pick
 * is respected.
 */
#include "core/ColorPalette.h"

#include "engine/render/Material.h"

namespace Game::Scripts::Runtime::ColorPaletteSystem {

void PaletteElement::Pick() {
    for (const auto& overrider : Overriders) {
        overrider->PaletteMaterial = Material;
        overrider->Pick();
    }
}

void PaletteElement::OnChangedMaterial() {
    for (const auto& overrider : Overriders) overrider->PaletteMaterial = Material;
}

std::string PaletteElement::MaterialName() const { return Material ? Material->name() : "null"; }

void ColorPalette::PickThis() {
    for (PaletteElement& element : Elements) element.Pick();
}

}  // namespace Game::Scripts::Runtime::ColorPaletteSystem
