// The SDK as the game's content places it, on a data folder of its own: the first run asks for consent and,
// once it is given, the outbox holds the game start; the next run on the same folder starts at once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/Quillary.h"
#include "sdk/QuillaryPrivatePolicy.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sdk_test {
namespace {

using QuillarySDK::Quillary;
using QuillarySDK::QuillaryPrivatePolicy;

// Boots the game's Init scene twice on one temporary data folder and checks what the second run
// keeps from the first. Control goes from BootScene through stepped frames to ClickAccept, and the
// results are read back from the outbox text and the live popups. The two runs share only the
// folder's files and the fixture's clients; each has its own runtime and its own opening of the
// preferences file, so the first must end before the second begins.
std::vector<QuillaryPrivatePolicy*> Popups() {
    std::vector<QuillaryPrivatePolicy*> out;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (auto* popup = object->GetComponent<QuillaryPrivatePolicy>()) out.push_back(popup);
    return out;
}

// The popup's accept button, pressed as a player would.
bool ClickAccept() {
    // The first popup that has a Panel/AcceptButton child decides the result; with no such popup
    // the answer is false, which the test treats as fatal.
    for (QuillaryPrivatePolicy* popup : Popups())
        if (engine::Transform* accept = popup->transform()->Find("Panel/AcceptButton"))
            return accept->gameObject()->GetComponent<engine::ui::Button>()->Click();
    return false;
}

void BootScene() {
    content::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
}

// A file that cannot be opened reads as an empty string, so the check before consent also passes
// when no outbox exists yet.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SdkContent : public testing::Test {
protected:
    // The old path is saved while members are built, before the body redirects the application to
    // the temporary folder.
    SdkContent() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
    }
    ~SdkContent() override { engine::Application::SetPersistentDataPath(previous_); }

    std::filesystem::path Prefs() const { return folder_.Path() / "prefs.sqlite3"; }
    std::filesystem::path Outbox() const { return folder_.Path() / "analytics.jsonl"; }

    engine::test::TempFolder folder_;
    std::filesystem::path previous_;
    engine::services::ScopedClients clients_;
};

TEST_F(SdkContent, AFreshFolderAsksForConsentOnceAndTheOutboxThenHoldsTheGameStart) {
    {
        // Declared before the runtime, so the store is destroyed after it and stays open while the
        // objects go down. The closing brace ends the first run before the same file is opened
        // again.
        engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(Prefs()));
        engine::Runtime rt;
        BootScene();
        rt.RunFrames(30);
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_FALSE(ReadAll(Outbox()).find("af_game_start") != std::string::npos);
        ASSERT_TRUE(ClickAccept());
        rt.RunFrames(7);
        EXPECT_TRUE(Popups().empty());
    }
    const std::string outbox = ReadAll(Outbox());
    EXPECT_NE(
        outbox.find(R"({"service": "GameAnalytics", "call": "DesignEvent", "args": ["af_game_start"]})"),
        std::string::npos)
        << outbox;
    EXPECT_NE(outbox.find(R"({"service": "AppMetrica", "call": "ReportEvent", "args": ["af_game_start"]})"),
              std::string::npos)
        << outbox;
    EXPECT_EQ(outbox.find("dev-placeholder-appmetrica"), std::string::npos) << "keys only masked";
    EXPECT_EQ(outbox.find("dev-placeholder-appsflyer"), std::string::npos) << "keys only masked";

    engine::ScopedPrefs prefs(engine::PrefsStore::OpenFile(Prefs()));
    engine::Runtime rt;
    BootScene();
    // A single step is enough here, against 30 frames in the first run, because consent is already
    // stored.
    rt.Step();
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Quillary::IsInitialized());
    EXPECT_NE(Game::Scripts::Runtime::Integrations::AnalyticsManager::instance(), nullptr);
}

}  // namespace
}  // namespace sdk_test
