// The eye the scene is seen through, and the way between screen pixels and the world: the ray through a
// pointer position, the screen position of a world point and back. Perspective or orthographic; it fills
// the whole screen, so its aspect is the screen's.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)

    float aspect() const;  // width over height of the screen
    int pixelWidth() const;
    int pixelHeight() const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera, else none.
    // "First" is the order the cameras were enabled in.
    static Camera* main();

    // Screen points are pixels from the bottom-left corner; their z is the distance in front of the camera
    // along its forward. Viewport points run from 0 to 1 across the screen instead.
    // The ray starts on the near plane: from the camera's position outward for a perspective camera, along
    // the camera's forward for an orthographic one.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    Camera() { SkipFrameCallbacks(); }
    ~Camera() override;

private:
    // Half the view's height at one unit in front (perspective) or in world units (orthographic).
    float HalfHeight() const;

    static inline std::vector<Camera*> enabled_;
};

}  // namespace engine
