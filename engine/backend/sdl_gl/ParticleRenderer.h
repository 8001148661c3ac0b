// Particles in the window: every live particle of the playing systems as a small square facing the camera,
// in its system's colour and size, tested against the scene's depth without writing it, blended over it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace engine::sdl_gl {

class ShaderLibrary;
class WorldView;

class ParticleRenderer {
public:
    explicit ParticleRenderer(ShaderLibrary& shaders);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // One draw for all of them; false when there was nothing to draw.
    bool Draw(const std::vector<const ParticleSystem*>& systems, const WorldView& view);
    int particlesDrawn() const { return particlesDrawn_; }

private:
    void Reserve(std::size_t quads);

    ShaderLibrary& shaders_;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t capacity_ = 0;  // quads the index buffer holds
    std::vector<float> vertices_;
    int particlesDrawn_ = 0;
};

}  // namespace engine::sdl_gl
