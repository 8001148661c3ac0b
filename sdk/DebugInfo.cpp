/*
 * Fills one row of the debug panel from the SDK settings. When the row is enabled it raises its
 * two content-bound events, handing over its own text and marker; the setter bound there reads the
 * current settings and passes the value to Show. Switches go to the marker and strings to the
 * text, with keys and tokens masked on the way. Settings are looked up again on each call, so a
 * row shows the values as they were when it was last enabled.
 */
#include "sdk/DebugInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/services/CallRecorder.h"
#include "engine/ui/Text.h"
#include "sdk/BoolData.h"
#include "sdk/ISData.h"
#include "sdk/Quillary.h"
#include "sdk/Settings.h"

namespace QuillarySDK {

namespace {

// The settings as the row reads them: a missing asset shows as defaults (off, empty).
const Settings& Current() {
    // Static because the function returns a reference: the defaults have to outlive the call.
    static const Settings defaults;
    const Settings* settings = Quillary::Settings();
    return settings ? *settings : defaults;
}

// The two Show overloads take the null check for all setters, so a row without the matching marker
// or text is skipped quietly.
void Show(BoolData* data, bool value) {
    if (data) data->Init(value);
}
void Show(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string DebugInfo::Masked(const std::string& value) { return engine::services::CallRecorder::Mask(value); }

// An unbound event is skipped, so a row needs only the one that suits its value.
void DebugInfo::OnEnable() {
    if (!SetTextEvent.Empty()) SetTextEvent(_text);
    if (!SetBoolEvent.Empty()) SetBoolEvent(_data);
}

void DebugInfo::PrivacyPolicy(BoolData* data) { Show(data, Current().PrivacyPolicy()); }
void DebugInfo::AppMetricaEnabled(BoolData* data) { Show(data, Current().UseAppMetrica()); }
void DebugInfo::FirebaseEnabled(BoolData* data) { Show(data, Current().UseFirebase()); }
void DebugInfo::IronSourceEnabled(BoolData* data) { Show(data, Current().UseIronSource()); }
void DebugInfo::AdMobEnabled(BoolData* data) { Show(data, Current().UseAdMob()); }
void DebugInfo::AppsFlyerEnabled(BoolData* data) { Show(data, Current().UseAppsFlyer()); }

// These four are app ids and are shown in full, even where the setter's name says key.
void DebugInfo::FacebookAppId(engine::ui::Text* text) { Show(text, Current().FacebookAppId()); }
void DebugInfo::iOSAppId(engine::ui::Text* text) { Show(text, Current().IosAppId()); }
void DebugInfo::AdMobiOSAppKey(engine::ui::Text* text) { Show(text, Current().ADMobIosAppId()); }
void DebugInfo::AdMobAndroidAppKey(engine::ui::Text* text) { Show(text, Current().ADMobAndroidAppId()); }

// From here on the value is masked before it reaches Show, so the text component never holds the
// full key. A setter added for another key or token needs the same Masked call.
void DebugInfo::FacebookClientToken(engine::ui::Text* text) { Show(text, Masked(Current().FacebookClientToken())); }
void DebugInfo::AppMetricaApiKey(engine::ui::Text* text) { Show(text, Masked(Current().AppMetricaApiKey())); }
void DebugInfo::iOSGAGameKey(engine::ui::Text* text) { Show(text, Masked(Current().IOSGameAnalyticsGameKey())); }
void DebugInfo::iOSGASecretKey(engine::ui::Text* text) {
    Show(text, Masked(Current().IOSGameAnalyticsSecretKey()));
}
void DebugInfo::AndroidGAGameKey(engine::ui::Text* text) {
    Show(text, Masked(Current().AndroidGameAnalyticsGameKey()));
}
void DebugInfo::AndroidGASecretKey(engine::ui::Text* text) {
    Show(text, Masked(Current().AndroidGameAnalyticsSecretKey()));
}
void DebugInfo::IronSourceiOSAppKey(engine::ui::Text* text) { Show(text, Masked(Current().IronSourceIosAppKey())); }
void DebugInfo::IronSourceAndroidAppKey(engine::ui::Text* text) {
    Show(text, Masked(Current().IronSourceAndroidAppKey()));
}
void DebugInfo::AppsFlyerDevKey(engine::ui::Text* text) { Show(text, Masked(Current().AppsFlyerDevKey())); }
void DebugInfo::AppsFlyerAndroidDevKey(engine::ui::Text* text) {
    Show(text, Masked(Current().AppsFlyerAndroidDevKey()));
}

// Adds one title and value row under the content transform. Without a template nothing is created;
// a template without an ISData component still yields a row, but an unfilled one.
void DebugInfo::CreateISPanel(const std::string& title, const std::string& value) {
    if (!_ironSourceDataPanel) return;
    engine::GameObject* row = _ironSourceDataPanel->Instantiate(_IronSourceContent);
    if (auto* data = row->GetComponent<ISData>()) data->Init(title, value);
}

}  // namespace QuillarySDK
