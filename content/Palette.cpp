/*
 * One table of material names and colours feeds both a palette asset, built on first request and
 * then found again by name, and direct colour lookups for the interface. Building the palette
 * stores colours only; picking it looks the materials up by name and then applies it. Table rows
 * and palette elements are paired by index, so their order must stay the same.
 */
#include "content/Palette.h"

#include <memory>
#include <string>

#include "core/ColorPalette.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace content {

namespace {

using engine::Color;
using namespace Game::Scripts::Runtime::ColorPaletteSystem;

struct Swatch {
    const char* material;
    Color color;
};

// Neighbouring worker levels never share an overall colour; the houses carry their colours in their
// vertices, so their two materials stay white.
const Swatch kSwatches[] = {
    {"WorkerOverall1", {0.96f, 0.56f, 0.16f}},  // orange
    {"WorkerOverall2", {0.3f, 0.68f, 0.32f}},   // green
    {"WorkerOverall3", {0.22f, 0.45f, 0.88f}},  // blue
    {"WorkerOverall4", {0.86f, 0.24f, 0.24f}},  // red
    {"WorkerOverall5", {0.58f, 0.36f, 0.8f}},   // purple
    {"WorkerOverall6", {0.12f, 0.62f, 0.64f}},  // teal
    {"WorkerOverall7", {0.18f, 0.24f, 0.48f}},  // navy
    {"WorkerOverall8", {0.32f, 0.32f, 0.35f}},  // charcoal
    {"WorkerOverall9", {0.94f, 0.94f, 0.9f}},   // white
    {"WorkerOverall10", {1.0f, 0.78f, 0.18f}},  // gold
    {"HousePaint", Color::white},
    {"HouseGlass", Color::white},
};

}  // namespace

ColorPalette* GamePalette() {
    constexpr char kName[] = "GamePalette";
    if (auto* existing = engine::Resources::Load<ColorPalette>(kName)) return existing;
    auto palette = std::make_unique<ColorPalette>();
    for (const Swatch& swatch : kSwatches) {
        auto color = std::make_shared<Overrides::ColorOverrider>();
        color->Property = engine::Material::kColorProperty;
        color->Color = swatch.color;
        PaletteElement element;
        element.Overriders = {color};
        palette->Elements.push_back(std::move(element));
    }
    return engine::Resources::Add(kName, std::move(palette));
}

engine::Color WorkerOverallColor(int level) {
    // Relies on the first ten rows being in level order. Out-of-range levels are clamped: 0 gives
    // row 0 (orange), 4 gives row 3 (red), 12 gives row 9 (gold).
    const int index = level < 1 ? 0 : (level > 10 ? 9 : level - 1);
    return kSwatches[index].color;
}

const std::vector<engine::Color>& ConfettiColors() {
    // Built on the first call and kept, so the returned reference stays valid for callers.
    static const std::vector<engine::Color> colors = {
        WorkerOverallColor(1), WorkerOverallColor(2),  WorkerOverallColor(3), WorkerOverallColor(4),
        WorkerOverallColor(5), WorkerOverallColor(10), {1.0f, 0.45f, 0.68f},  // pink, which no overall wears
    };
    return colors;
}

void PickGamePalette() {
    ColorPalette* palette = GamePalette();
    // Looked up afresh on every pick, so a material created since the last pick is found by
    // picking again.
    for (std::size_t i = 0; i < palette->Elements.size(); ++i)
        palette->Elements[i].Material = engine::Resources::Load<engine::Material>(kSwatches[i].material);
    palette->PickThis();
}

}  // namespace content
