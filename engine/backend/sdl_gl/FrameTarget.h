// The offscreen frame everything is drawn into before it goes to the window. Keeping it lets a screenshot
// read the last finished frame at any time, whatever the window's swap did to its own buffers.
#pragma once

#include "engine/backend/sdl_gl/FrameImage.h"

namespace engine::sdl_gl {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds it for drawing at this size (made or remade as needed) and sets the viewport.
    void Bind(int width, int height);
    // Copies it onto the window's own framebuffer.
    void BlitToWindow() const;
    // Its pixels, opaque, top row first; empty before the first Bind.
    FrameImage Read() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::sdl_gl
