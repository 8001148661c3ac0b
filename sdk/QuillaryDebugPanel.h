// The SDK's debug panel: tabbed views of ad availability with test buttons, the settings, the console, the
// frame rate and versions, and a reset that wipes every stored key after the developer confirms it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "sdk/Quillary.h"

namespace engine {
class GameObject;
}

namespace QuillarySDK {

class AvailabilityLabel;

class QuillaryDebugPanel : public engine::Behaviour {
public:
    struct AvailabilityLabelByAdType {
        Quillary::AdType AdType = Quillary::AdType::Banner;
        AvailabilityLabel* Label = nullptr;
    };

    // Set in content.
    std::vector<engine::GameObject*> _panels;
    std::vector<AvailabilityLabelByAdType> _availabilityLabelsByType;
    // Asks before the reset wipes everything; its yes button calls ConfirmResetSaves.
    engine::GameObject* _resetConfirmation = nullptr;

    // Bound in content to the panel's buttons.
    void OpenView(int id);
    void ClosePanel();
    void ShowInterstitial();
    void ShowRewarded();
    void DisplayBanner();
    void HiddeBanner();
    void DestroyBanner();
    void LoadBanner();
    void IronSourceValidation();
    // Shows the confirmation; without one in content, nothing is wiped.
    void ResetSaves();
    void ConfirmResetSaves();
    void CancelResetSaves();

    void Start() override;
};

}  // namespace QuillarySDK
