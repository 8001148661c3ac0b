/*
 * Polls a caller-supplied check and paints its answer on an image and a text, either of which may
 * be missing. Until Initialize supplies a check, Update does nothing.
 */
#include "sdk/AvailabilityLabel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuillarySDK {

void AvailabilityLabel::Initialize(std::function<bool()> availabilityCheckerAction) {
    _availabilityCheckerAction = std::move(availabilityCheckerAction);
    if (_availabilityCheckerAction) SetAvailabilityStatus(_availabilityCheckerAction());
}

void AvailabilityLabel::Update() {
    if (_availabilityCheckerAction) SetAvailabilityStatus(_availabilityCheckerAction());
}

void AvailabilityLabel::SetAvailabilityStatus(std::optional<bool> status) {
    // The stored status starts empty, so the first real answer always differs from it and gets
    // painted.
    if (!status || status == _availabilityStatus) return;
    _availabilityStatus = status;
    if (_availabilityImage)
        _availabilityImage->color = *status ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    if (_availabilityText) _availabilityText->SetText(*status ? "available" : "not available");
}

}  // namespace QuillarySDK
