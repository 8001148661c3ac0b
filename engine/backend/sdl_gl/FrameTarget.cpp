// An RGBA8 colour and 24-bit depth framebuffer object the size of the window's drawable area.
#include "engine/backend/sdl_gl/FrameTarget.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>

namespace engine::sdl_gl {

FrameTarget::~FrameTarget() { Release(); }

// Zeroing the ids makes a second call do nothing and makes the next Bind build afresh. Deleting
// needs the GL context that owns the objects to be current.
void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void FrameTarget::Bind(int width, int height) {
    // Storage is remade only when the size changes, and the old frame's pixels are lost with it.
    if (width != width_ || height != height_ || !framebuffer_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // Releasing before the throw leaves no half-built framebuffer for a later Bind to reuse.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            throw std::runtime_error("the GL driver refused an RGBA8 + depth24 framebuffer");
        }
        width_ = width;
        height_ = height;
    }
    // Bound on every call, since the size may be unchanged while another framebuffer is current.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void FrameTarget::BlitToWindow() const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal rectangles mean no scaling, and only colour is copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Points both reading and drawing back at the offscreen frame, so later draws do not land in
    // the window.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

FrameImage FrameTarget::Read() const {
    if (!framebuffer_) return {};
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Alignment 1 leaves no padding between rows, so they lie exactly `row` bytes apart as the
    // flip below expects. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; image files from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // With height 3, top row 0 is copied from GL row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    // Every fourth byte is alpha; whatever drawing left there would otherwise show as transparency
    // in the saved image.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return FrameImage(width_, height_, std::move(topDown));
}

}  // namespace engine::sdl_gl
