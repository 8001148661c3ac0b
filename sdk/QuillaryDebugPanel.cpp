/*
 * Connects the panel's buttons to the Quillary facade and the stored preferences. Start hands each
 * label a query for its own ad type, and OpenView switches between the views. The banner display,
 * hide and destroy buttons act only when the settings load and have UseIronSource on. A reset
 * takes two steps, with ConfirmResetSaves doing the wipe.
 */
#include "sdk/QuillaryDebugPanel.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AvailabilityLabel.h"
#include "sdk/Settings.h"

namespace QuillarySDK {

void QuillaryDebugPanel::Start() {
    for (const AvailabilityLabelByAdType& entry : _availabilityLabelsByType) {
        const Quillary::AdType type = entry.AdType;
        // The type is captured by value, so the query stays valid after the loop ends.
        if (entry.Label) entry.Label->Initialize([type] { return Quillary::IsAdAvailable(type); });
    }
}

// An id outside the list matches no index and hides every view.
void QuillaryDebugPanel::OpenView(int id) {
    for (std::size_t i = 0; i < _panels.size(); ++i)
        if (_panels[i]) _panels[i]->SetActive(static_cast<int>(i) == id);
}

void QuillaryDebugPanel::ClosePanel() { engine::Object::Destroy(gameObject()); }

void QuillaryDebugPanel::ShowInterstitial() { Quillary::ShowInterstitialVideo("debug_panel"); }
void QuillaryDebugPanel::ShowRewarded() { Quillary::ShowRewardVideo("debug_panel"); }

void QuillaryDebugPanel::DisplayBanner() {
    if (Settings* settings = Quillary::Settings(); settings && settings->UseIronSource()) Quillary::DisplayBanner();
}
void QuillaryDebugPanel::HiddeBanner() {
    if (Settings* settings = Quillary::Settings(); settings && settings->UseIronSource()) Quillary::HideBanner();
}
void QuillaryDebugPanel::DestroyBanner() {
    if (Settings* settings = Quillary::Settings(); settings && settings->UseIronSource()) Quillary::DestroyBanner();
}
void QuillaryDebugPanel::LoadBanner() { Quillary::Settings(); }
void QuillaryDebugPanel::IronSourceValidation() { Quillary::Settings(); }

// A wipe of every save is one tap away from the other test buttons, so it asks first.
void QuillaryDebugPanel::ResetSaves() {
    if (_resetConfirmation) _resetConfirmation->SetActive(true);
}

void QuillaryDebugPanel::CancelResetSaves() {
    if (_resetConfirmation) _resetConfirmation->SetActive(false);
}

void QuillaryDebugPanel::ConfirmResetSaves() {
    engine::PlayerPrefs::DeleteAll();
    // The wipe is saved before quitting, so that it is on disk when the process ends.
    engine::PlayerPrefs::Save();
    engine::Application::Quit();
}

}  // namespace QuillarySDK
