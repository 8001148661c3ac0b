// How the main camera sees the world, in the matrices the renderers share: object to world from a
// transform chain, world to clip for the camera on a screen of a given size, and clip to window pixels.
#pragma once

#include <glm/glm.hpp>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace engine::sdl_gl {

class WorldView {
public:
    WorldView(const Camera& camera, int width, int height);

    static glm::mat4 ObjectToWorld(const Transform* transform);

    const glm::mat4& worldToClip() const { return worldToClip_; }
    Vector3 eye() const { return eye_; }
    // The camera's axes in the world, for things that face it.
    Vector3 right() const { return right_; }
    Vector3 up() const { return up_; }
    Vector3 forward() const { return forward_; }
    float nearClipPlane() const { return near_; }

    // Pixels from the top-left of a clip-space point in front of the camera (w > 0).
    glm::vec2 ClipToPixels(const glm::vec4& clip) const;

private:
    glm::mat4 worldToClip_;
    Vector3 eye_, right_, up_, forward_;
    float near_;
    float width_, height_;
};

}  // namespace engine::sdl_gl
