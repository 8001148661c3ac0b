// The backend in the frame loop: it draws in the runtime's render phase while attached, a screenshot is the
// last frame drawn with its top row first, and frames are held to the target frame rate.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/window/WindowFixture.h"

namespace engine::sdl_gl {
namespace {

using WindowBackendTest = WindowFixture;

TEST_F(WindowBackendTest, DrawsInTheRenderPhaseOnlyWhileAttached) {
    runtime_->Step();
    runtime_->Step();
    EXPECT_EQ(backend_->framesDrawn(), 2);
    backend_->Detach();
    runtime_->Step();
    EXPECT_EQ(backend_->framesDrawn(), 2);
}

TEST_F(WindowBackendTest, AScreenshotIsTheLastFrameTopRowFirst) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "crew_window_screenshot";
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    std::string error;
    EXPECT_FALSE(backend_->SaveScreenshot(file, error));
    EXPECT_EQ(error, "no frame has been drawn");

    // A red band along the top of the screen, over the sky.
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<ui::Canvas>()->referenceResolution = {1080, 1920};
    GameObject* band = GameObject::Create("Band", root->transform());
    auto* rect = band->AddComponent<ui::RectTransform>();
    rect->anchorMin = {0, 0.95f};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    band->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
    runtime_->Step();
    ASSERT_TRUE(backend_->SaveScreenshot(file, error)) << error;

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    auto at = [&](int x, int row) { return pixels + (static_cast<std::size_t>(row) * w + x) * 4; };
    EXPECT_EQ(at(w / 2, 2)[0], 255);  // the first row of the file is the top of the screen
    EXPECT_EQ(at(w / 2, 2)[1], 0);
    EXPECT_NE(at(w / 2, h - 3)[1], 0);  // the bottom is sky
    EXPECT_EQ(at(w / 2, h - 3)[3], 255);
    stbi_image_free(pixels);

    EXPECT_FALSE(backend_->SaveScreenshot(dir / "missing" / "shot.png", error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(WindowBackendTest, FramesAreHeldToTheTargetFrameRate) {
    Application::SetTargetFrameRate(20);
    EXPECT_EQ(backend_->frameRateCap(), 20);
    const auto start = std::chrono::steady_clock::now();
    float total = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const std::optional<float> elapsed = backend_->BeginFrame();
        ASSERT_TRUE(elapsed.has_value());
        if (i > 0) total += *elapsed;
        runtime_->Step(*elapsed);
    }
    const auto wall = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    Application::SetTargetFrameRate(-1);
    EXPECT_GE(wall, 4 * 0.05f - 0.005f);
    EXPECT_GE(total, 4 * 0.05f - 0.005f);  // the frame times the game sees add up to the wall clock's
    EXPECT_EQ(backend_->frameRateCap(), backend_->window().vsync() ? 0 : WindowBackend::kFallbackFrameRate);
}

}  // namespace
}  // namespace engine::sdl_gl
