// The left-handed scene's matrices as GL wants them.
#include "engine/backend/sdl_gl/WorldView.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::sdl_gl {

namespace {

// Builds the matrices that carry a point from an object's own space to the world, then to clip
// space, then to window pixels. The constructor fixes the camera's pose, projection and screen
// size once, so a view does not follow a camera that moves later. ObjectToWorld needs no camera
// and can be called without a view.
glm::mat4 LocalMatrix(const Transform& t) {
    const Vector3 p = t.localPosition();
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
    m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

}  // namespace

glm::mat4 WorldView::ObjectToWorld(const Transform* t) {
    glm::mat4 m(1.0f);
    // Each parent multiplies from the left, so the child's own transform applies first; a null
    // transform gives the identity.
    for (; t; t = t->parent()) m = LocalMatrix(*t) * m;
    return m;
}

WorldView::WorldView(const Camera& camera, int width, int height)
    : near_(camera.nearClipPlane), width_(float(std::max(1, width))), height_(float(std::max(1, height))) {
    const float aspect = width_ / height_;
    const Transform* t = camera.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    eye_ = p;
    right_ = t->right();
    up_ = t->up();
    forward_ = t->forward();
    // The camera looks down its +z in a left-handed world; GL looks down -z, hence the flip after the view.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z)) *
                                    glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    // The camera's scale is left out of cameraToWorld, so a scaled camera object does not distort
    // the view.
    const glm::mat4 view =
        glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
    glm::mat4 projection;
    if (camera.orthographic) {
        // Half the visible height: size 5 at aspect 2 shows 10 units up and 20 across.
        const float h = camera.orthographicSize;
        projection = glm::ortho(-h * aspect, h * aspect, -h, h, camera.nearClipPlane, camera.farClipPlane);
    } else {
        projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane,
                                      camera.farClipPlane);
    }
    worldToClip_ = projection * view;
}

glm::vec2 WorldView::ClipToPixels(const glm::vec4& clip) const {
    // On an 800x600 screen, clip (1, 1, 0, 2) divides to (0.5, 0.5) and lands on pixel (600, 150),
    // since y is flipped.
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    return {(x + 1.0f) * 0.5f * width_, (1.0f - y) * 0.5f * height_};
}

}  // namespace engine::sdl_gl
