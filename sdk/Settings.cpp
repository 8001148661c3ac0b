// Reading the SDK settings from content, and the bridges to the clients' own settings.
#include "sdk/Settings.h"

#include <algorithm>
#include <iterator>

#include "engine/services/Clients.h"

namespace QuillarySDK {

using engine::services::Clients;

namespace {

// Every field of the asset is set in content; the file names each one with its type, in any order.
struct TextField {
    const char* name;
    // A pointer to member names the field without an object; FromJson applies it to the instance
    // being read.
    std::string Settings::*member;
};
struct SwitchField {
    const char* name;
    bool Settings::*member;
};

}  // namespace

// Works in three passes: the root must be an object, then every name must be known, and only then
// are values written. A file with an unknown name is therefore refused before any field changes.
void Settings::FromJson(const engine::JsonFields& fields) {
    // The tables serve both as the list of accepted names and as the map to the members. A new
    // field needs a row here, or its name in the asset is refused as unknown.
    static const TextField kTexts[] = {
        {"_appName", &Settings::_appName},
        {"_appMetricaApiKey", &Settings::_appMetricaApiKey},
        {"_iosGameAnalyticsGameKey", &Settings::_iosGameAnalyticsGameKey},
        {"_iosGameAnalyticsSecretKey", &Settings::_iosGameAnalyticsSecretKey},
        {"_androidGameAnalyticsGameKey", &Settings::_androidGameAnalyticsGameKey},
        {"_androidGameAnalyticsSecretKey", &Settings::_androidGameAnalyticsSecretKey},
        {"_ironSourceIosAppKey", &Settings::_ironSourceIosAppKey},
        {"_ironSourceAndroidAppKey", &Settings::_ironSourceAndroidAppKey},
        {"_adMobIosAppId", &Settings::_adMobIosAppId},
        {"_adMobAndroidAppId", &Settings::_adMobAndroidAppId},
        {"_appsFlyerDevKey", &Settings::_appsFlyerDevKey},
        {"_appsFlyerAndroidDevKey", &Settings::_appsFlyerAndroidDevKey},
        {"_iosAppId", &Settings::_iosAppId},
        {"_iosPrivacyPolicyLinkLink", &Settings::_iosPrivacyPolicyLinkLink},
        {"_androidPrivacyPolicyLinkLink", &Settings::_androidPrivacyPolicyLinkLink},
    };
    static const SwitchField kSwitches[] = {
        {"_useAppMetrica", &Settings::_useAppMetrica}, {"_privacyPolicy", &Settings::_privacyPolicy},
        {"_useFirebase", &Settings::_useFirebase},     {"_useIronSource", &Settings::_useIronSource},
        {"_useAdMob", &Settings::_useAdMob},           {"_useAppsFlyer", &Settings::_useAppsFlyer},
    };
    if (!fields.json().is_object()) fields.Fail("expected an object");
    // A misspelt switch would otherwise leave its default in place without a word.
    for (const auto& [name, value] : fields.json().items()) {
        // The parameter is generic so that one test serves both kinds of row.
        const auto named = [&](const auto& f) { return name == f.name; };
        if (std::none_of(std::begin(kTexts), std::end(kTexts), named) &&
            std::none_of(std::begin(kSwitches), std::end(kSwitches), named))
            throw engine::AssetError("field '" + name + "': unknown field");
    }
    // A refused file leaves no asset behind, so the fields may be written as they are read.
    for (const TextField& f : kTexts) this->*f.member = fields.String(f.name);
    for (const SwitchField& f : kSwitches) this->*f.member = fields.Bool(f.name);
}

// Only the first id in the client's list is used; an empty list gives an empty string.
std::string Settings::FacebookAppId() const {
    const auto& ids = Clients::Facebook().settings().appIds;
    return ids.empty() ? std::string() : ids.front();
}

// Ids and labels are parallel lists, so the first label is set to the app name along with the
// first id. Further entries are kept: ids {1, 2} with no labels become {value, 2} with one label.
void Settings::SetFacebookAppId(const std::string& value) {
    auto& facebook = Clients::Facebook().settings();
    if (!facebook.appIds.empty()) {
        facebook.appIds.front() = value;
        if (facebook.appLabels.empty())
            facebook.appLabels.push_back(_appName);
        else
            facebook.appLabels.front() = _appName;
    } else {
        // With no id to pair with, any labels left in the list are replaced as a whole.
        facebook.appIds = {value};
        facebook.appLabels = {_appName};
    }
}

std::string Settings::FacebookClientToken() const {
    const auto& tokens = Clients::Facebook().settings().clientTokens;
    return tokens.empty() ? std::string() : tokens.front();
}

// Replaces the first token and keeps any others, or starts the list when it is empty, so
// FacebookClientToken reads back the value just set.
void Settings::SetFacebookClientToken(const std::string& value) {
    auto& tokens = Clients::Facebook().settings().clientTokens;
    if (!tokens.empty())
        tokens.front() = value;
    else
        tokens = {value};
}

// Returns copies of the keys from the first entry whose platform matches exactly. An unknown
// platform gives a default-constructed result rather than an error, so the caller has to check for
// that.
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
    // An unknown platform gets a new entry at the end. The iterator is taken from insert because
    // growing the vector can invalidate the old one. A second call for the same platform finds
    // that entry and overwrites its keys instead of adding another.
    if (it == platforms.end()) it = platforms.insert(platforms.end(), {platform, "", ""});
    it->gameKey = gameKey;
    it->secretKey = secretKey;
}

}  // namespace QuillarySDK
