// Pixel access and the PNG writer of a read-back frame.
#include "engine/backend/sdl_gl/FrameImage.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine::sdl_gl {

FrameImage::FrameImage(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // Signs are tested before the casts, which would turn a negative size into a huge one. A 2 × 3
    // image needs 24 bytes; a zero size needs none.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("frame image: pixel count does not match its size");
}

Rgba8 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("frame image: pixel outside");
    // The stored rows start at the top while y counts from the bottom: with height 4, y = 0 reads
    // row 3.
    const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
    const std::size_t i = (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

Color FrameImage::ColorAt(int x, int y) const {
    const Rgba8 p = At(x, y);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

bool FrameImage::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (empty()) {
        error = "no frame has been drawn";
        return false;
    }
    // The writer returns only zero on failure, so errno is cleared first to keep an older error
    // out of the message.
    errno = 0;
    if (stbi_write_png(file.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) return true;
    error = errno ? std::strerror(errno) : "the PNG could not be written";
    return false;
}

}  // namespace engine::sdl_gl
