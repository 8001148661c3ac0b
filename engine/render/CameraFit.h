// Keeps the play field in view on any screen: the main camera slides along its own view line (and across it)
// until a sphere round the field fits the part of the screen the interface leaves free, so a phone turned
// on its side frames the same field beside its shop instead of under it, and a notch or a raised shop
// pushes it back into what the safe area leaves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class CameraFit final : public Behaviour {
public:
    // The part of the screen the field may fill: its size as shares of the screen's width and height, and
    // where its centre lies (-1..1 each way, 0 the middle, y up).
    struct Window {
        Vector2 share{1, 1};
        Vector2 centre{0, 0};
        float radius = 5.0f;  // round the focus, that must stay in view
    };

    // The field's centre.
    Vector3 focus;
    Window portrait;
    Window landscape;  // used while the screen is wider than tall

    // The distance from the focus at which the sphere fits a window of these shares of a camera of this
    // vertical field of view (degrees) on a screen of this aspect (width over height).
    static float FitDistance(float radius, float fieldOfView, float aspect, Vector2 share);
    // A window of the whole screen as it lies within the safe area of a screen of this size.
    static Window InSafeArea(const Window& window, float width, float height, const Rect& safe);

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    void Fit();
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    Rect fittedSafe_;
    const Camera* fitted_ = nullptr;
};

}  // namespace engine
