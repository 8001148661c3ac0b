// The game's colour palette: the materials whose colours a designer tunes in one place (each worker level's
// overall, the houses' paint and glass), written into them whenever they are made.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Game::Scripts::Runtime::ColorPaletteSystem {
class ColorPalette;
}

namespace content {

// Made once per run; each element names its material, found when the palette is picked.
Game::Scripts::Runtime::ColorPaletteSystem::ColorPalette* GamePalette();
// Finds the palette's materials that exist by now and writes their colours into them.
void PickGamePalette();
// The overall's colour of a worker level (1 to 10), for pictures of workers in the interface.
engine::Color WorkerOverallColor(int level);
// The level end's confetti: the palette's brightest colours.
const std::vector<engine::Color>& ConfettiColors();

}  // namespace content
