// Draws the frame's developer gizmos as coloured lines over the scene, before the interface. Nothing is
// collected or drawn while gizmos are off.
#pragma once

#include <memory>

namespace engine::sdl_gl {

class GlProgram;

class GizmoRenderer {
public:
    GizmoRenderer();
    ~GizmoRenderer();
    GizmoRenderer(const GizmoRenderer&) = delete;
    GizmoRenderer& operator=(const GizmoRenderer&) = delete;

    void Draw(int width, int height);
    int linesDrawn() const { return linesDrawn_; }

private:
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    int linesDrawn_ = 0;
};

}  // namespace engine::sdl_gl
