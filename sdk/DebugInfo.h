// One settings row of the debug panel: content binds the row to exactly one setter, which shows a switch as
// a two-state marker, an id in full, or a key masked to its last four characters.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace QuillarySDK {

class BoolData;

class DebugInfo : public engine::Behaviour {
public:
    // Set in content.
    const engine::Template* _ironSourceDataPanel = nullptr;
    engine::Transform* _IronSourceContent = nullptr;
    engine::Callback<engine::ui::Text*> SetTextEvent;
    engine::Callback<BoolData*> SetBoolEvent;
    engine::ui::Text* _text = nullptr;
    BoolData* _data = nullptr;

    // Every character but the last four as "*"; four or fewer all as "*"; empty stays empty.
    static std::string Masked(const std::string& value);

    void PrivacyPolicy(BoolData* data);
    void AppMetricaEnabled(BoolData* data);
    void FirebaseEnabled(BoolData* data);
    void IronSourceEnabled(BoolData* data);
    void AdMobEnabled(BoolData* data);
    void AppsFlyerEnabled(BoolData* data);
    void FacebookAppId(engine::ui::Text* text);
    void iOSAppId(engine::ui::Text* text);
    void AdMobiOSAppKey(engine::ui::Text* text);
    void AdMobAndroidAppKey(engine::ui::Text* text);
    void FacebookClientToken(engine::ui::Text* text);
    void AppMetricaApiKey(engine::ui::Text* text);
    void iOSGAGameKey(engine::ui::Text* text);
    void iOSGASecretKey(engine::ui::Text* text);
    void AndroidGAGameKey(engine::ui::Text* text);
    void AndroidGASecretKey(engine::ui::Text* text);
    void IronSourceiOSAppKey(engine::ui::Text* text);
    void IronSourceAndroidAppKey(engine::ui::Text* text);
    void AppsFlyerDevKey(engine::ui::Text* text);
    void AppsFlyerAndroidDevKey(engine::ui::Text* text);

    void OnEnable() override;

private:
    void CreateISPanel(const std::string& title, const std::string& value);
};

}  // namespace QuillarySDK
