// The base of the interface's data components (rect transforms, images, labels, buttons, groups, layouts):
// they hold what the backend draws and the event system hit-tests, and take no part in the frame, so the
// runtime never calls them. They can still be switched off, and read as live only while enabled on an active
// object.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class UiComponent : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in its hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

protected:
    UiComponent() = default;

private:
    bool enabled_ = true;
};

}  // namespace engine::ui
