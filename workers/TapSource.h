// Where taps come from: every press of the pointer on the game view is a tap, unless something else owns
// the press. Content binds the tap boost to onTap and tells the source what blocks a tap (a worker under the
// pointer, which the drag takes, or an element of the interface). Disabling the source stops the taps.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"

class TapSource : public engine::Behaviour {
public:
    // Set in content: true when a press at this screen position (pixels, origin bottom-left) is not a tap.
    // Without one every press is a tap.
    std::function<bool(const engine::Vector3& screenPosition)> isBlocked;
    // Once per tap, in the input phase of the frame, before any Update of that frame.
    engine::Callback<> onTap;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPointer(const engine::PointerEvent& event);
};
