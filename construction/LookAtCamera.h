// Keeps an object (a sign, a label) turned to the main camera, after everything else has moved this frame.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace Game::Scripts::Runtime {

class LookAtCamera : public engine::Behaviour {
public:
    // Set in content: under an orthographic camera, face the way the camera looks instead of back at it.
    bool _isRevert = false;
    // The main camera, taken again at every enable.
    engine::Camera* _camera = nullptr;

protected:
    void OnEnable() override;
    void LateUpdate() override { Rotate(); }

private:
    void Rotate();

    bool faced_ = false;
    engine::Vector3 lastForward_;
    engine::Quaternion lastRotation_;
    // What the last turn was worked out from; all the same, nothing can have moved.
    const engine::Camera* facedCamera_ = nullptr;
    bool facedOrthographic_ = false;
    bool facedRevert_ = false;
    std::uint32_t facedEyeStamp_ = 0;
    std::uint32_t facedOwnStamp_ = 0;
};

}  // namespace Game::Scripts::Runtime
