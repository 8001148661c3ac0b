/*
 * Turns the collected gizmo lines into a flat vertex array, two vertices per line, and draws it
 * with one call. The constructor builds the program and the vertex layout once; Draw refills the
 * same buffer whenever there are lines, taking its matrix from a WorldView of the main camera. If
 * the program does not build, Draw returns early and the GL names stay 0, which the destructor
 * checks. Construction, drawing and destruction need the GL context to be current.
 */
#include "engine/backend/sdl_gl/GizmoRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/backend/sdl_gl/GlProgram.h"
#include "engine/backend/sdl_gl/WorldView.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"

namespace engine::sdl_gl {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 worldToClip;
out vec4 lineColor;
void main() {
    lineColor = color;
    gl_Position = worldToClip * vec4(position, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 lineColor;
out vec4 fragColor;
void main() { fragColor = lineColor; }
)";

// The attribute offsets in the constructor rely on this order: seven packed floats, 28 bytes, with
// the colour starting at byte 12.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
};

}  // namespace

GizmoRenderer::GizmoRenderer() {
    std::string error;
    program_ = GlProgram::Build(kVertex, kFragment, error);
    if (!program_) {
        Log::Error("Gizmo lines will not be drawn: {}", error);
        return;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

GizmoRenderer::~GizmoRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GizmoRenderer::Draw(int width, int height) {
    // Reset ahead of the early returns, so linesDrawn() gives 0 after a frame that drew nothing.
    linesDrawn_ = 0;
    if (!Gizmos::enabled() || !program_) return;
    Gizmos::Collect();
    Camera* camera = Camera::main();
    const std::vector<Gizmos::Line>& lines = Gizmos::Lines();
    if (!camera || lines.empty()) return;

    std::vector<Vertex> vertices;
    vertices.reserve(lines.size() * 2);
    for (const Gizmos::Line& line : lines) {
        const Color& c = line.color;
        vertices.push_back({line.from.x, line.from.y, line.from.z, c.r, c.g, c.b, c.a});
        vertices.push_back({line.to.x, line.to.y, line.to.z, c.r, c.g, c.b, c.a});
    }
    const WorldView view(*camera, width, height);
    glUseProgram(program_->id());
    glUniformMatrix4fv(program_->Location("worldToClip"), 1, GL_FALSE, glm::value_ptr(view.worldToClip()));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The store is replaced as a whole, so it can grow or shrink freely; the attribute pointers
    // refer to the buffer's name and stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Over everything of the scene, so an outline shows through what hides its object.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glUseProgram(0);
    linesDrawn_ = static_cast<int>(lines.size());
}

}  // namespace engine::sdl_gl
