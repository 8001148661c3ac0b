// A drawn frame read back from the GPU: 8-bit RGBA pixels, top row first as image files store them.
// Screenshots are written from it; window tests read pixels from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::sdl_gl {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class FrameImage {
public:
    FrameImage() = default;
    // pixels: width × height RGBA, top row first.
    FrameImage(int width, int height, std::vector<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // In screen pixels as the engine counts them: from the bottom-left corner.
    Rgba8 At(int x, int y) const;
    Color ColorAt(int x, int y) const;

    // False with the reason in error when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine::sdl_gl
