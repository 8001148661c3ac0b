// The game's colour palette: the materials whose colours a designer tunes in one place (each worker level's
// overall, the houses' paint and glass), written into them whenever they are made.
#pragma once

namespace Game::Scripts::Runtime::ColorPaletteSystem {
class ColorPalette;
}

namespace content {

// Made once per run; each element names its material, found when the palette is picked.
Game::Scripts::Runtime::ColorPaletteSystem::ColorPalette* GamePalette();
// Finds the palette's materials that exist by now and writes their colours into them.
void PickGamePalette();

}  // namespace content
