// The SDK settings asset: its defaults, the game's content file, and the bridges to the social and
// analytics clients' own settings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/services/Clients.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_test {
namespace {

using QuillarySDK::Quillary;
using QuillarySDK::Settings;

// Checks the settings asset from three sides: a newly built object, JSON read through the resource
// loader, and the accessors that pass through to the social and analytics clients. File cases
// start from the shipped JSON, change it, and go through Read, which gives null for a refused
// file. Bridge cases fill a Settings object directly and then look into the recording clients,
// where those values are really kept. A refused file must also leave exactly one logged error.
TEST(SdkSettings, ANewAssetAsksForConsentAndHasOnlyAttributionAndMediationOn) {
    const Settings fresh;
    EXPECT_TRUE(fresh.PrivacyPolicy());
    EXPECT_TRUE(fresh.UseIronSource());
    EXPECT_TRUE(fresh.UseAppsFlyer());
    EXPECT_FALSE(fresh.UseAppMetrica());
    EXPECT_FALSE(fresh.UseFirebase());
    EXPECT_FALSE(fresh.UseAdMob());
    EXPECT_EQ(fresh.AppMetricaApiKey(), "");
    EXPECT_FALSE(fresh.IsDebug());
}

// The shipped settings file as JSON, for cases that change one thing in it.
nlohmann::json ShippedSettings() {
    // Parsed anew on each call, so a case can edit its copy without affecting the next. A missing
    // or malformed file makes the parse throw, which fails the test.
    std::ifstream in(engine::Resources::AssetPath("Settings"));
    return nlohmann::json::parse(in);
}

class SdkSettingsFile : public testing::Test {
protected:
    // In a folder of this test's own: the cases of this fixture run side by side.
    std::unique_ptr<Settings> Read(const std::string& json) {
        const std::filesystem::path file = folder.Path() / "sdk-settings-test.json";
        // The stream is a temporary, closed at the end of this statement, so the text is fully
        // written before the loader opens the file.
        std::ofstream(file) << json;
        auto settings = engine::Resources::LoadFile<Settings>(file);
        // Removed after loading so that the next Read in the same test starts without the old file
        // under the shared name.
        std::filesystem::remove(file);
        return settings;
    }
    engine::test::TempFolder folder;
    engine::Runtime rt;
    engine::LogCapture log;
};

TEST_F(SdkSettingsFile, AFileNamesEveryFieldAndCannotSwitchDebugOn) {
    nlohmann::json json = ShippedSettings();
    json["_useAppsFlyer"] = false;
    json["_appMetricaApiKey"] = "k";
    auto settings = Read(json.dump());
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->UseAppsFlyer());
    EXPECT_EQ(settings->AppMetricaApiKey(), "k");
    EXPECT_TRUE(settings->PrivacyPolicy());
    EXPECT_FALSE(settings->IsDebug());

    // The JSON was accepted a moment ago with the same other edits, so the refusal can only come
    // from this added key.
    json["IsDebug"] = true;
    EXPECT_FALSE(Read(json.dump()));
    EXPECT_TRUE(log.Contains("'IsDebug': unknown field"));
}

// Each shape the game cannot start from is one error naming the field, and no key of the file is logged.
TEST_F(SdkSettingsFile, AFileOfTheWrongShapeIsOneErrorNamingTheField) {
    // Both helpers edit a fresh copy of the shipped settings, so each resulting text has just the
    // one fault its row names.
    const auto without = [](const char* field) {
        nlohmann::json json = ShippedSettings();
        json.erase(field);
        return json.dump();
    };
    const auto with = [](const char* field, nlohmann::json value) {
        nlohmann::json json = ShippedSettings();
        json[field] = std::move(value);
        return json.dump();
    };
    struct Case {
        std::string json;
        const char* fault;
    };
    // The bare "': missing" for {} matches whichever field is named, and the count below still
    // demands a single error although every field is absent. Types are strict: 1 is no boolean,
    // and null is no empty string. The misspelt _useAppsFlyr is added beside the correct key, so
    // it is refused as unknown and not because something is missing.
    const Case cases[] = {
        {"[]", "(root)': expected an object"},
        {"\"settings\"", "(root)': expected an object"},
        {"{}", "': missing"},
        {without("_useAdMob"), "'_useAdMob': missing"},
        {without("_androidPrivacyPolicyLinkLink"), "'_androidPrivacyPolicyLinkLink': missing"},
        {with("_privacyPolicy", "yes"), "'_privacyPolicy': expected true or false"},
        {with("_useAppsFlyer", 1), "'_useAppsFlyer': expected true or false"},
        {with("_appName", 5), "'_appName': expected a string"},
        {with("_appMetricaApiKey", nullptr), "'_appMetricaApiKey': expected a string"},
        {with("_useAppsFlyr", false), "'_useAppsFlyr': unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 60));
        // A capture per case keeps the count to that case's own errors, where the fixture's log
        // would add up over the loop.
        engine::LogCapture caught;
        EXPECT_FALSE(Read(c.json));
        ASSERT_EQ(caught.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(caught.Contains("sdk-settings-test.json"));
        EXPECT_TRUE(caught.Contains(c.fault)) << caught.Lines().at(0).text;
        // The shipped keys begin with this text, so an error message that quoted the file's values
        // would be caught here.
        EXPECT_FALSE(caught.Contains("dev-placeholder")) << caught.Lines().at(0).text;
    }
}

TEST_F(SdkSettingsFile, TheGamesSettingsAskForConsentAndHoldOnlyPlaceholders) {
    Settings* settings = Quillary::Settings();
    ASSERT_TRUE(settings) << "content/assets/Settings.json";
    // Pointer equality shows that the SDK hands out the loaded asset itself, not a copy of it.
    EXPECT_EQ(settings, engine::Resources::Load<Settings>("Settings"));
    EXPECT_TRUE(settings->PrivacyPolicy());
    EXPECT_TRUE(settings->UseAppsFlyer());
    // rfind with position 0 can match only at the start, so a result of 0 means the key begins
    // with the prefix; an empty key fails too.
    for (const std::string& key :
         {settings->AppMetricaApiKey(), settings->AppsFlyerAndroidDevKey(), settings->AppsFlyerDevKey(),
          settings->AndroidGameAnalyticsGameKey(), settings->AndroidGameAnalyticsSecretKey(),
          settings->IOSGameAnalyticsGameKey(), settings->IOSGameAnalyticsSecretKey(), settings->IosAppId(),
          settings->IronSourceAndroidAppKey(), settings->IronSourceIosAppKey(), settings->ADMobAndroidAppId(),
          settings->ADMobIosAppId()})
        EXPECT_EQ(key.rfind("dev-placeholder-", 0), 0u) << key;
    EXPECT_EQ(settings->AndroidPrivacyPolicyLink().rfind("https://", 0), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class SdkSettingsBridges : public testing::Test {
protected:
    SdkSettingsBridges() {
        nlohmann::json json = ShippedSettings();
        // A known name lets the tests recognise it as the label written next to the social app id.
        json["_appName"] = "crew";
        settings.FromJson(engine::JsonFields(json));
    }
    engine::services::ScopedClients clients;
    Settings settings;
};

TEST_F(SdkSettingsBridges, TheSocialAppIdOfAnEmptyListIsEmptyAndWritingItMakesOneEntryLists) {
    EXPECT_EQ(settings.FacebookAppId(), "");
    // Writing to empty lists creates one entry in each, the id "123" and the label "crew". Later
    // writes replace index 0 and keep the rest, so "second" survives the change to "456".
    settings.SetFacebookAppId("123");
    EXPECT_EQ(clients.facebook.settings().appIds, std::vector<std::string>{"123"});
    EXPECT_EQ(clients.facebook.settings().appLabels, std::vector<std::string>{"crew"});
    EXPECT_EQ(settings.FacebookAppId(), "123");

    clients.facebook.settings().appIds.push_back("second");
    settings.SetFacebookAppId("456");
    EXPECT_EQ(clients.facebook.settings().appIds, (std::vector<std::string>{"456", "second"}));
}

TEST_F(SdkSettingsBridges, TheClientTokenReplacesOnlyTheFirstEntry) {
    EXPECT_EQ(settings.FacebookClientToken(), "");
    // The list goes from [t1] to [t1, t2] by the direct push, and then to [t3, t2], because the
    // setter touches index 0 alone.
    settings.SetFacebookClientToken("t1");
    clients.facebook.settings().clientTokens.push_back("t2");
    settings.SetFacebookClientToken("t3");
    EXPECT_EQ(clients.facebook.settings().clientTokens, (std::vector<std::string>{"t3", "t2"}));
    EXPECT_TRUE(clients.facebook.Calls().empty()) << "settings are not service calls";
}

TEST_F(SdkSettingsBridges, AnalyticsKeysOfAnUnlistedPlatformAreEmptyUntilSet) {
    EXPECT_EQ(settings.GetGameAnalyticsSettings("Android").GameKey, "");
    EXPECT_EQ(settings.GetGameAnalyticsSettings("Android").SecretKey, "");
    Settings::SetGameAnalyticsKeys("Android", "game", "secret");
    Settings::SetGameAnalyticsKeys("iOS", "ios-game", "ios-secret");
    // Setting Android a second time must update its entry: three writes leave two platforms, and
    // iOS keeps its own keys. The setter is static and the values live in the client's settings,
    // so they are not tied to one Settings object.
    Settings::SetGameAnalyticsKeys("Android", "game2", "secret2");
    EXPECT_EQ(clients.gameAnalytics.settings().platforms.size(), 2u);
    EXPECT_EQ(settings.GetGameAnalyticsSettings("Android").GameKey, "game2");
    EXPECT_EQ(settings.GetGameAnalyticsSettings("Android").SecretKey, "secret2");
    EXPECT_EQ(settings.GetGameAnalyticsSettings("iOS").GameKey, "ios-game");
    // A lookup for a platform that was never set gives empty keys, not those of another entry.
    EXPECT_EQ(settings.GetGameAnalyticsSettings("Linux").GameKey, "");
}

}  // namespace
}  // namespace sdk_test
