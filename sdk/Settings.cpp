// Reading the SDK settings from content, and the bridges to the clients' own settings.
#include "sdk/Settings.h"

#include <algorithm>

#include "engine/services/Clients.h"

namespace QuillarySDK {

using engine::services::Clients;

void Settings::FromJson(const engine::JsonFields& fields) {
    _appName = fields.String("_appName", _appName);
    _useAppMetrica = fields.Bool("_useAppMetrica", _useAppMetrica);
    _appMetricaApiKey = fields.String("_appMetricaApiKey", _appMetricaApiKey);
    _iosGameAnalyticsGameKey = fields.String("_iosGameAnalyticsGameKey", _iosGameAnalyticsGameKey);
    _iosGameAnalyticsSecretKey = fields.String("_iosGameAnalyticsSecretKey", _iosGameAnalyticsSecretKey);
    _androidGameAnalyticsGameKey =
        fields.String("_androidGameAnalyticsGameKey", _androidGameAnalyticsGameKey);
    _androidGameAnalyticsSecretKey =
        fields.String("_androidGameAnalyticsSecretKey", _androidGameAnalyticsSecretKey);
    _privacyPolicy = fields.Bool("_privacyPolicy", _privacyPolicy);
    _useFirebase = fields.Bool("_useFirebase", _useFirebase);
    _useIronSource = fields.Bool("_useIronSource", _useIronSource);
    _ironSourceIosAppKey = fields.String("_ironSourceIosAppKey", _ironSourceIosAppKey);
    _ironSourceAndroidAppKey = fields.String("_ironSourceAndroidAppKey", _ironSourceAndroidAppKey);
    _useAdMob = fields.Bool("_useAdMob", _useAdMob);
    _adMobIosAppId = fields.String("_adMobIosAppId", _adMobIosAppId);
    _adMobAndroidAppId = fields.String("_adMobAndroidAppId", _adMobAndroidAppId);
    _useAppsFlyer = fields.Bool("_useAppsFlyer", _useAppsFlyer);
    _appsFlyerDevKey = fields.String("_appsFlyerDevKey", _appsFlyerDevKey);
    _appsFlyerAndroidDevKey = fields.String("_appsFlyerAndroidDevKey", _appsFlyerAndroidDevKey);
    _iosAppId = fields.String("_iosAppId", _iosAppId);
    _iosPrivacyPolicyLinkLink = fields.String("_iosPrivacyPolicyLinkLink", _iosPrivacyPolicyLinkLink);
    _androidPrivacyPolicyLinkLink =
        fields.String("_androidPrivacyPolicyLinkLink", _androidPrivacyPolicyLinkLink);
}

std::string Settings::FacebookAppId() const {
    const auto& ids = Clients::Facebook().settings().appIds;
    return ids.empty() ? std::string() : ids.front();
}

void Settings::SetFacebookAppId(const std::string& value) {
    auto& facebook = Clients::Facebook().settings();
    if (!facebook.appIds.empty()) {
        facebook.appIds.front() = value;
        if (facebook.appLabels.empty())
            facebook.appLabels.push_back(_appName);
        else
            facebook.appLabels.front() = _appName;
    } else {
        facebook.appIds = {value};
        facebook.appLabels = {_appName};
    }
}

std::string Settings::FacebookClientToken() const {
    const auto& tokens = Clients::Facebook().settings().clientTokens;
    return tokens.empty() ? std::string() : tokens.front();
}

void Settings::SetFacebookClientToken(const std::string& value) {
    auto& tokens = Clients::Facebook().settings().clientTokens;
    if (!tokens.empty())
        tokens.front() = value;
    else
        tokens = {value};
}

GameAnalyticsSettings Settings::GetGameAnalyticsSettings(const std::string& platform) const {
    GameAnalyticsSettings result;
    for (const auto& keys : Clients::GameAnalytics().settings().platforms) {
        if (keys.platform != platform) continue;
        result.GameKey = keys.gameKey;
        result.SecretKey = keys.secretKey;
        break;
    }
    return result;
}

void Settings::SetGameAnalyticsKeys(const std::string& platform, const std::string& gameKey,
                                    const std::string& secretKey) {
    auto& platforms = Clients::GameAnalytics().settings().platforms;
    auto it = std::find_if(platforms.begin(), platforms.end(),
                           [&](const auto& k) { return k.platform == platform; });
    if (it == platforms.end()) it = platforms.insert(platforms.end(), {platform, "", ""});
    it->gameKey = gameKey;
    it->secretKey = secretKey;
}

}  // namespace QuillarySDK
