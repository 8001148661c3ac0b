// The SDK's settings asset: which services are on, their keys and ids, and the privacy-policy links. The
// values are content (content/assets/Settings.json), which names every field with its type. The bridges read
// and write the service clients' own settings.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/JsonFields.h"
#include "sdk/GameAnalyticsSettings.h"

namespace QuillarySDK {

class Settings : public engine::Asset {
public:
    // Refuses a file that is not an object, leaves a field out, gives one the wrong type or names an unknown
    // one.
    void FromJson(const engine::JsonFields& fields);

    const std::string& AppName() const { return _appName; }
    bool IsDebug() const { return false; }

    bool UseAppMetrica() const { return _useAppMetrica; }
    void SetUseAppMetrica(bool value) { _useAppMetrica = value; }
    bool UseIronSource() const { return _useIronSource; }
    void SetUseIronSource(bool value) { _useIronSource = value; }
    bool UseFirebase() const { return _useFirebase; }
    void SetUseFirebase(bool value) { _useFirebase = value; }
    bool UseAdMob() const { return _useAdMob; }
    void SetUseAdMob(bool value) { _useAdMob = value; }
    bool UseAppsFlyer() const { return _useAppsFlyer; }
    void SetUseAppsFlyer(bool value) { _useAppsFlyer = value; }
    const std::string& IosAppId() const { return _iosAppId; }
    void SetIosAppId(const std::string& value) { _iosAppId = value; }
    const std::string& IOSGameAnalyticsGameKey() const { return _iosGameAnalyticsGameKey; }
    void SetIOSGameAnalyticsGameKey(const std::string& value) { _iosGameAnalyticsGameKey = value; }
    const std::string& IOSGameAnalyticsSecretKey() const { return _iosGameAnalyticsSecretKey; }
    void SetIOSGameAnalyticsSecretKey(const std::string& value) { _iosGameAnalyticsSecretKey = value; }
    const std::string& AndroidGameAnalyticsGameKey() const { return _androidGameAnalyticsGameKey; }
    void SetAndroidGameAnalyticsGameKey(const std::string& value) { _androidGameAnalyticsGameKey = value; }
    const std::string& AndroidGameAnalyticsSecretKey() const { return _androidGameAnalyticsSecretKey; }
    void SetAndroidGameAnalyticsSecretKey(const std::string& value) {
        _androidGameAnalyticsSecretKey = value;
    }
    bool PrivacyPolicy() const { return _privacyPolicy; }
    void SetPrivacyPolicy(bool value) { _privacyPolicy = value; }
    const std::string& IronSourceIosAppKey() const { return _ironSourceIosAppKey; }
    void SetIronSourceIosAppKey(const std::string& value) { _ironSourceIosAppKey = value; }
    const std::string& IronSourceAndroidAppKey() const { return _ironSourceAndroidAppKey; }
    void SetIronSourceAndroidAppKey(const std::string& value) { _ironSourceAndroidAppKey = value; }
    const std::string& ADMobIosAppId() const { return _adMobIosAppId; }
    void SetADMobIosAppId(const std::string& value) { _adMobIosAppId = value; }
    const std::string& ADMobAndroidAppId() const { return _adMobAndroidAppId; }
    void SetADMobAndroidAppId(const std::string& value) { _adMobAndroidAppId = value; }
    const std::string& AppsFlyerDevKey() const { return _appsFlyerDevKey; }
    void SetAppsFlyerDevKey(const std::string& value) { _appsFlyerDevKey = value; }
    const std::string& AppsFlyerAndroidDevKey() const { return _appsFlyerAndroidDevKey; }
    void SetAppsFlyerAndroidDevKey(const std::string& value) { _appsFlyerAndroidDevKey = value; }
    const std::string& AppMetricaApiKey() const { return _appMetricaApiKey; }
    void SetAppMetricaApiKey(const std::string& value) { _appMetricaApiKey = value; }
    const std::string& IOSPrivacyPolicyLink() const { return _iosPrivacyPolicyLinkLink; }
    void SetIOSPrivacyPolicyLink(const std::string& value) { _iosPrivacyPolicyLinkLink = value; }
    const std::string& AndroidPrivacyPolicyLink() const { return _androidPrivacyPolicyLinkLink; }
    void SetAndroidPrivacyPolicyLink(const std::string& value) { _androidPrivacyPolicyLinkLink = value; }

    // Bridges to the social client's own app-id and client-token lists.
    std::string FacebookAppId() const;
    void SetFacebookAppId(const std::string& value);
    std::string FacebookClientToken() const;
    void SetFacebookClientToken(const std::string& value);

    // Bridges to the analytics client's own per-platform keys; platform is the engine's platform name
    // ("Android", "iOS", ...).
    GameAnalyticsSettings GetGameAnalyticsSettings(const std::string& platform) const;
    static void SetGameAnalyticsKeys(const std::string& platform, const std::string& gameKey,
                                     const std::string& secretKey);

private:
    // A text field without a value ("none") holds the empty text.
    std::string _appName;
    bool _useAppMetrica = false;
    std::string _appMetricaApiKey = "";
    std::string _iosGameAnalyticsGameKey;
    std::string _iosGameAnalyticsSecretKey;
    std::string _androidGameAnalyticsGameKey;
    std::string _androidGameAnalyticsSecretKey;
    bool _privacyPolicy = true;
    bool _useFirebase = false;
    bool _useIronSource = true;
    std::string _ironSourceIosAppKey;
    std::string _ironSourceAndroidAppKey;
    bool _useAdMob = false;
    std::string _adMobIosAppId;
    std::string _adMobAndroidAppId;
    bool _useAppsFlyer = true;
    std::string _appsFlyerDevKey;
    std::string _appsFlyerAndroidDevKey;
    std::string _iosAppId;
    std::string _iosPrivacyPolicyLinkLink;
    std::string _androidPrivacyPolicyLinkLink;
};

}  // namespace QuillarySDK
