// A read-back frame without a window: pixels are addressed from the bottom-left as the engine counts, the
// PNG keeps the top row first, and a file that cannot be written says why.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <stdexcept>

#include "engine/backend/sdl_gl/FrameImage.h"

namespace engine::sdl_gl {
namespace {

// 2 × 2: top row red, green; bottom row blue, white.
FrameImage Checker() {
    return FrameImage(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

TEST(FrameImage, PixelsCountFromTheBottomLeft) {
    const FrameImage image = Checker();
    EXPECT_EQ(image.At(0, 0), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(image.At(1, 1), (Rgba8{0, 255, 0, 255}));
    EXPECT_THROW(image.At(2, 0), std::out_of_range);
    EXPECT_THROW(FrameImage(2, 2, {1, 2, 3}), std::invalid_argument);
}

TEST(FrameImage, APngKeepsTheTopRowFirst) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "crew_frame_image";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(Checker().SavePng(dir / "checker.png", error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load((dir / "checker.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + 16), Checker().pixels());
    stbi_image_free(pixels);

    EXPECT_FALSE(Checker().SavePng(dir / "no" / "such" / "folder.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FrameImage().SavePng(dir / "empty.png", error));
    EXPECT_EQ(error, "no frame has been drawn");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::sdl_gl
