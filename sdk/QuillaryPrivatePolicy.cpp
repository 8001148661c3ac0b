// Consent and the policy link.
#include "sdk/QuillaryPrivatePolicy.h"

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/Quillary.h"
#include "sdk/Settings.h"

namespace QuillarySDK {

void QuillaryPrivatePolicy::AcceptPrivatePolicy() {
    engine::PlayerPrefs::SetInt(Quillary::GDPR_KEY, 1);
    engine::PlayerPrefs::SaveAtEndOfFrame();  // a kill right after must not ask again at the next start
}

void QuillaryPrivatePolicy::OpenPrivatePolicyLink() {
    engine::Application::OpenURL(Quillary::GetPrivatePolicyLink());
}

}  // namespace QuillarySDK
