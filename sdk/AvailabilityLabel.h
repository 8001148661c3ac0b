// One ad type's availability on the debug panel: green "available" or red "not available", asked again
// every frame and repainted only when the answer changes.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace QuillarySDK {

class AvailabilityLabel : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::Image* _availabilityImage = nullptr;
    engine::ui::Text* _availabilityText = nullptr;

    void Initialize(std::function<bool()> availabilityCheckerAction);
    void Update() override;

private:
    std::optional<bool> AvailabilityStatus() const { return _availabilityStatus; }
    void SetAvailabilityStatus(std::optional<bool> status);

    std::function<bool()> _availabilityCheckerAction;
    std::optional<bool> _availabilityStatus;
};

}  // namespace QuillarySDK
