// The game's palette is where the workers' overall colours live: making the skins writes them into their
// materials, and a colour changed in the palette reaches its material at the next pick.
#include <gtest/gtest.h>

#include "content/Palette.h"
#include "content/WorkerSkins.h"
#include "core/ColorPalette.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"

namespace Game::test {
namespace {

using Scripts::Runtime::ColorPaletteSystem::Overrides::ColorOverrider;

TEST(PaletteContent, TheWorkersOverallColoursComeFromThePalette) {
    engine::Runtime rt;  // the skins' equipment templates
    content::RegisterWorkerSkins();
    auto* blue = engine::Resources::Load<engine::Material>("WorkerOverall3");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->color(), engine::Color(0.22f, 0.45f, 0.88f));
    EXPECT_NE(engine::Resources::Load<engine::Material>("WorkerOverall2")->color(), blue->color());

    auto& element = content::GamePalette()->Elements[2];
    auto* overrider = static_cast<ColorOverrider*>(element.Overriders.at(0).get());
    const engine::Color before = overrider->Color;
    overrider->Color = engine::Color(0.1f, 0.2f, 0.3f);
    content::PickGamePalette();
    EXPECT_EQ(blue->color(), engine::Color(0.1f, 0.2f, 0.3f));
    overrider->Color = before;  // the palette lives for the run
    content::PickGamePalette();
}

}  // namespace
}  // namespace Game::test
