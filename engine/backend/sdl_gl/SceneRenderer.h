// The forward renderer of the 3D scene: what the main camera sees of every active renderer, lit by one
// directional light with a sky and ground ambient. Each material slot draws its sub-mesh with its material's
// shader variant and the slot's property overrides; slots beyond the sub-mesh count draw the last sub-mesh
// again on top. Materials of the "Shine" shader add their light over what lies below; particles come after
// the opaque.
#pragma once

#include <set>
#include <string>

#include "engine/backend/sdl_gl/MeshCache.h"
#include "engine/backend/sdl_gl/ParticleRenderer.h"
#include "engine/backend/sdl_gl/ShaderLibrary.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace engine::sdl_gl {

class SceneRenderer {
public:
    // The scene model has no lights or sky yet, so the look is set here: a warm sun from the upper left
    // behind the camera, a cool sky ambient from above and a warmer bounce from the grass below, so faces
    // turned from the sun keep their colour and nothing goes black; a clear sky behind.
    struct Lighting {
        Vector3 direction{0.34f, -0.77f, 0.54f};  // where the light travels, world space
        Color color{0.80f, 0.72f, 0.60f, 1.0f};
        Color ambient{0.50f, 0.56f, 0.66f, 1.0f};
        Color groundAmbient{0.38f, 0.38f, 0.30f, 1.0f};
        Color background{0.62f, 0.80f, 0.93f, 1.0f};
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the bound framebuffer (width × height pixels) and draws the current runtime's scene through its
    // main camera; with no camera only the background shows.
    void Draw(int width, int height);

    Lighting lighting;

    ShaderLibrary& shaders() { return shaders_; }
    const MeshCache& meshes() const { return meshes_; }
    const ParticleRenderer& particles() const { return particles_; }
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }

private:
    struct Queued;
    void DrawOne(const Queued& draw);

    ShaderLibrary shaders_;
    MeshCache meshes_;
    ParticleRenderer particles_;
    unsigned whiteTexture_ = 0;
    int drawCalls_ = 0;
    std::set<std::string> warned_;  // shaders already reported missing
};

}  // namespace engine::sdl_gl
