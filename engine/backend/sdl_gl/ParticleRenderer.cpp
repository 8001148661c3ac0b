// Quads built on the CPU each frame (particles are few and move every frame) into one streamed buffer; the
// fragment stage rounds each into a soft dot. A confetti particle's colour follows from its velocity, which
// it keeps for its whole flight, so it never changes colour and no random draw is spent on looks.
#include "engine/backend/sdl_gl/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl_gl/ShaderLibrary.h"
#include "engine/backend/sdl_gl/WorldView.h"
#include "engine/render/ParticleSystem.h"

namespace engine::sdl_gl {

namespace {

// Draw gathers the visible particles of the given systems into vertices_, four vertices each, then
// uploads them and issues one indexed draw. The constructor records the attribute layout and the
// index buffer binding in the vertex array, so a draw only has to bind it and refill the vertex
// buffer. Reserve grows the index buffer separately, since its contents depend on the quad count
// alone. The constructor, Draw and the destructor all make GL calls, so the context must be
// current for each.
constexpr int kFloatsPerVertex = 9;  // position, colour, corner

const Color& ColorOf(const ParticleSystem& system, const ParticleSystem::Particle& p) {
    const std::vector<Color>& colors = system.main.startColors;
    if (colors.empty()) return system.main.startColor;
    std::uint32_t bits[3];
    // Copies the raw bits of the velocity's first 12 bytes; memcpy avoids reading floats through
    // an integer pointer.
    std::memcpy(bits, &p.velocity, sizeof(bits));
    const std::uint32_t mixed = (bits[0] * 2654435761u) ^ (bits[1] * 2246822519u) ^ (bits[2] * 3266489917u);
    // A product's low bits depend only on the low bits of its input, which are zero in many round
    // floats, so the lowest seven are dropped. A zero velocity mixes to 0 and takes the first
    // colour.
    return colors[(mixed >> 7) % colors.size()];
}

}  // namespace

ParticleRenderer::ParticleRenderer(ShaderLibrary& shaders) : shaders_(shaders) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // 36 bytes per vertex: position at byte 0, colour at 12, corner at 28. The order must match
    // what Draw appends.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
    // The element buffer binding belongs to the vertex array, so it is made while that is bound
    // and stays with it after the unbind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void ParticleRenderer::Reserve(std::size_t quads) {
    if (quads <= capacity_) return;
    // At least doubles, so slowly rising counts seldom rebuild: after 100 quads, asking for 101
    // makes room for 200.
    capacity_ = std::max(quads, capacity_ * 2);
    std::vector<unsigned> indices;
    indices.reserve(capacity_ * 6);
    // Two triangles share a quad's diagonal; quad 1 gives 4, 5, 6 and 4, 6, 7.
    for (unsigned q = 0; q < capacity_; ++q)
        for (unsigned corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

bool ParticleRenderer::Draw(const std::vector<const ParticleSystem*>& systems, const WorldView& view) {
    particlesDrawn_ = 0;
    vertices_.clear();
    const Vector3 right = view.right();
    const Vector3 up = view.up();
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleSystem* system : systems) {
        // Corners run from -1 to 1, so half the size spans the full edge: size 0.2 reaches 0.1
        // each way.
        const float half = 0.5f * system->main.startSize;
        if (half <= 0.0f) continue;
        const Vector3 across = right * half;
        const Vector3 along = up * half;
        for (const ParticleSystem::Particle& p : system->particles()) {
            const Color& c = ColorOf(*system, p);
            if (c.a <= 0.0f) continue;
            for (const auto& k : kCorners) {
                const Vector3 corner = p.position + across * k[0] + along * k[1];
                vertices_.insert(vertices_.end(),
                                 {corner.x, corner.y, corner.z, c.r, c.g, c.b, c.a, k[0], k[1]});
            }
            ++particlesDrawn_;
        }
    }
    if (particlesDrawn_ == 0) return false;
    GlProgram* program = shaders_.Variant("Particle", {});
    if (!program) return false;

    // Must come before the draw, which reads six indices for each particle.
    Reserve(static_cast<std::size_t>(particlesDrawn_));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glUseProgram(program->id());
    glUniformMatrix4fv(program->Location("u_WorldToClip"), 1, GL_FALSE, glm::value_ptr(view.worldToClip()));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles do not hide one another by depth, as they are blended in list order without
    // sorting.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, particlesDrawn_ * 6, GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    return true;
}

}  // namespace engine::sdl_gl
