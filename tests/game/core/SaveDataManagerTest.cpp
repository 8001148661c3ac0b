// The legacy save layer: the first-launch wipe, its flag, the legacy keys written back unchanged, one finger,
// and its place at the very start of the boot scene, so nothing this run writes is wiped.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/houses/Houses.h"
#include "core/SaveClearer.h"
#include "core/SaveDataManager.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "sdk/Quillary.h"
#include "tests/engine/prefs/FaultVfs.h"

namespace {

using engine::PlayerPrefs;

class LegacySave : public testing::Test {
protected:
    SaveDataManager* Create() {
        engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
        auto* manager = object->AddComponent<SaveDataManager>();
        manager->_hyperCasualSave = &save;
        object->SetActive(true);
        return manager;
    }

    engine::ScopedPrefs prefs;
    engine::Runtime runtime;
    HyperCasualSave save;
};

TEST_F(LegacySave, TheFirstCreationOnAFreshStoreWipesWhatWasWrittenBefore) {
    PlayerPrefs::SetInt("QuillaryGDPR", 1);
    PlayerPrefs::SetInt("DevHouseJump", 3);
    engine::Input::SetMultiTouchEnabled(true);
    Create();
    EXPECT_FALSE(PlayerPrefs::HasKey("QuillaryGDPR"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DevHouseJump"));
    EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("SavedWorkersCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedWorkersCount", -1), 0);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
}

TEST_F(LegacySave, ALaterStartKeepsTheStoreAndReloadsTheLegacyList) {
    PlayerPrefs::SetInt("StartedLevel", 1);
    PlayerPrefs::SetInt("QuillaryGDPR", 1);
    PlayerPrefs::SetInt("SavedWorkersCount", 3);
    PlayerPrefs::SetInt("WorkesSaved0", 7);
    PlayerPrefs::SetInt("WorkesSaved2", 9);  // index 1 absent: loads as 0
    PlayerPrefs::SetInt("WorkesSaved3", 5);  // beyond the count: neither loaded nor touched
    SaveDataManager* manager = Create();
    EXPECT_EQ(PlayerPrefs::GetInt("QuillaryGDPR"), 1);
    EXPECT_EQ(save.WorkesSaved, (std::vector<int>{7, 0, 9}));

    // Pausing and resuming both write the list back as it was loaded.
    PlayerPrefs::DeleteKey("WorkesSaved0");
    manager->OnApplicationPause(false);
    EXPECT_EQ(PlayerPrefs::GetInt("WorkesSaved0"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("WorkesSaved1", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("WorkesSaved3"), 5);
}

TEST_F(LegacySave, ClearingSavesLeavesTheFlagUnsetSoTheNextStartWipesOnceMore) {
    PlayerPrefs::SetInt("StartedLevel", 1);
    SaveClearer clearer;
    clearer._saveDataManager = Create();
    PlayerPrefs::SetInt("CoinsCount", 500);
    clearer.ClearSaves();
    EXPECT_FALSE(PlayerPrefs::HasKey("StartedLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedWorkersCount", -1), 0);

    PlayerPrefs::SetInt("CoinsCount", 20);
    Create();
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
    EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel"), 1);
}

// Only an absent flag or a stored int 0 is a fresh store; a flag of another type is a started game read with
// the wrong type, and wiping on it would take the whole progress without a word.
TEST_F(LegacySave, OnlyAnAbsentFlagOrAnIntZeroWipesTheStore) {
    struct Case {
        const char* name;
        std::function<void()> store;
        bool wipes;
        int warnings;
    };
    const Case cases[] = {
        {"absent", [] {}, true, 0},
        {"int 0", [] { PlayerPrefs::SetInt("StartedLevel", 0); }, true, 0},
        {"int 1", [] { PlayerPrefs::SetInt("StartedLevel", 1); }, false, 0},
        {"int 7", [] { PlayerPrefs::SetInt("StartedLevel", 7); }, false, 0},
        {"float 1.0", [] { PlayerPrefs::SetFloat("StartedLevel", 1.0f); }, false, 1},
        {"float 0.0", [] { PlayerPrefs::SetFloat("StartedLevel", 0.0f); }, false, 1},
        {"text", [] { PlayerPrefs::SetString("StartedLevel", "1"); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedPrefs scoped;
        c.store();
        PlayerPrefs::SetInt("CurrentLevelNumber", 47);
        engine::LogCapture log;
        Create();
        EXPECT_EQ(PlayerPrefs::HasKey("CurrentLevelNumber"), !c.wipes);
        EXPECT_NE(PlayerPrefs::GetInt("StartedLevel", 0), 0) << "an int flag, started from now on";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Contains("\"StartedLevel\""), c.warnings > 0);

        Create();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << "said once";
    }
}

// The wipe takes everything, so a store file that holds anything is copied whole beside it first.
TEST(LegacySaveFile, TheFirstLaunchWipeKeepsAWholeCopyOfAStoreThatHeldAnything) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "a store with progress" : "a fresh store");
        engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
        engine::Runtime runtime;
        HyperCasualSave save;
        if (held) {
            PlayerPrefs::SetInt("CurrentLevelNumber", 47);
            PlayerPrefs::SetString("WorkersDatas", R"([{"guid":"a","level":3}])");
            disk.Store().Commit();
        }
        engine::LogCapture log;
        engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
        object->AddComponent<SaveDataManager>()->_hyperCasualSave = &save;
        object->SetActive(true);
        EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevelNumber"));

        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(disk.Store().File().parent_path()))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.first-launch-"))
                copies.push_back(entry.path());
        ASSERT_EQ(copies.size(), held ? 1u : 0u);
        EXPECT_EQ(log.Lines().size(), held ? 1u : 0u);
        if (!held) continue;
        EXPECT_TRUE(log.Contains(copies[0].string()));
        const auto copy = engine::PrefsStore::OpenFile(copies[0]);
        EXPECT_EQ(copy->GetInt("CurrentLevelNumber"), 47);
        EXPECT_EQ(copy->GetString("WorkersDatas"), R"([{"guid":"a","level":3}])");
    }
}

// A wipe whose copy cannot be made (a full disk) would take the progress with nothing kept: the store stays as
// it is instead. A store playing in memory has no file to lose, so its wipe goes on without a word.
TEST(LegacySaveFile, AWipeWhoseCopyCannotBeMadeKeepsTheStore) {
    engine::test::FaultVfs vfs;
    engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
    engine::Runtime runtime;
    HyperCasualSave save;
    PlayerPrefs::SetInt("CurrentLevelNumber", 47);
    disk.Store().Commit();
    vfs.Fail({engine::test::FaultVfs::Op::Open, SQLITE_FULL, ""});  // the copy's new file
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
    object->AddComponent<SaveDataManager>()->_hyperCasualSave = &save;
    object->SetActive(true);
    EXPECT_GT(vfs.Failed(), 0) << "the copy was never tried";
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNumber", 1), 47);
    EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel", 0), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("kept as it is"));
}

TEST(LegacySaveFile, AWipeOfAStorePlayingInMemorySaysNothingOfACopy) {
    engine::test::FaultVfs vfs;
    vfs.Fail({engine::test::FaultVfs::Op::Open, SQLITE_IOERR, ""});  // the file cannot be opened at all
    engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
    ASSERT_TRUE(disk.Store().File().empty()) << "the store plays in memory";
    engine::Runtime runtime;
    HyperCasualSave save;
    PlayerPrefs::SetInt("CurrentLevelNumber", 47);
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
    object->AddComponent<SaveDataManager>()->_hyperCasualSave = &save;
    object->SetActive(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevelNumber"));
    EXPECT_TRUE(log.Lines().empty());
}

// A flag row the store cannot read as an int (an edit that left 1.0 or "1" in it) is a started game all the
// same: the store reads it as absent, and wiping on that took the whole progress.
TEST(LegacySaveFile, AFlagRowTheStoreCannotReadCountsAsStarted) {
    for (const char* value : {"1.0", "'1'", "x'01'"}) {
        SCOPED_TRACE(value);
        engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
        const std::filesystem::path file = disk.Store().File();
        PlayerPrefs::SetInt("CurrentLevelNumber", 47);
        PlayerPrefs::SetInt("StartedLevel", 1);
        disk.Store().Commit();
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            const std::string sql =
                std::string("UPDATE prefs SET value = ") + value + " WHERE key = 'StartedLevel'";
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        engine::ScopedPrefs reopened(engine::PrefsStore::OpenFile(file));
        engine::Runtime runtime;
        HyperCasualSave save;
        engine::LogCapture log;
        engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
        object->AddComponent<SaveDataManager>()->_hyperCasualSave = &save;
        object->SetActive(true);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNumber"), 47) << "no wipe";
        EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("\"StartedLevel\""));
    }
}

// A content slip: the manager without its save object says so in one error line and the start goes on.
TEST(LegacySaveContentSlip, WithoutASaveObjectTheStartGoesOnWithOneError) {
    engine::ScopedPrefs prefs;
    engine::Runtime runtime;
    PlayerPrefs::SetInt("CurrentLevelNumber", 47);
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
    auto* manager = object->AddComponent<SaveDataManager>();
    object->SetActive(true);
    manager->OnApplicationPause(true);
    manager->OnApplicationQuit();
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentLevelNumber")) << "the wipe still ran";
    EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("SaveDataManager"));
}

// The saved values are brought into range right after the wipe: never warned about when the wipe takes them,
// and already in range when the roster and the rest of the boot scene read them.
TEST(LegacySaveContent, TheRangePassRunsRightAfterTheFirstLaunchWipe) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "a started game" : "a first launch");
        engine::ScopedPrefs prefs;
        engine::services::ScopedClients clients;
        engine::Runtime runtime;
        if (started) PlayerPrefs::SetInt("StartedLevel", 1);
        PlayerPrefs::SetInt("CurrentLevelNumber", -5);
        PlayerPrefs::SetFloat("CoinsCount", std::numeric_limits<float>::quiet_NaN());
        PlayerPrefs::SetInt("PurchasedWorkers", 2);
        content::RegisterScenes();
        engine::LogCapture log;
        engine::SceneManager::LoadScene("Init");
        runtime.RunFrames(2);
        const auto warnedAbout = [&log](const char* key) {
            return std::count_if(
                log.Lines().begin(), log.Lines().end(), [key](const engine::LogCapture::Line& l) {
                    return l.level == engine::LogLevel::Warning && l.text.find(key) != std::string::npos;
                });
        };
        EXPECT_EQ(warnedAbout("\"CurrentLevelNumber\""), started ? 1 : 0);
        EXPECT_EQ(warnedAbout("\"CoinsCount\""), started ? 1 : 0);
        EXPECT_EQ(warnedAbout("\"WorkersDatas\""), started ? 1 : 0) << "two hires, no crew";
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelNumber", 1), 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("CoinsCount", 0.0f), 0.0f);
        EXPECT_EQ(PlayerPrefs::HasKey("PurchasedWorkers"), started);
        // The roster read the restored crew: one level-2 worker for the two hires.
        EXPECT_EQ(content::RosterModule()->WorkersCount() + content::RosterModule()->BackstageCount(),
                  started ? 1 : 0);
    }
}

// The range pass keeps a stored house index inside the cycle the game scene builds.
TEST(LegacySaveContent, TheRangePassCountsEveryHouseOfTheCycle) {
    engine::Runtime runtime;
    EXPECT_EQ(content::CreateHouses({}).size(), static_cast<std::size_t>(content::kHouseCount));
}

// The boot scene creates the layer before anything else, so consent given during the first start survives.
TEST(LegacySaveContent, TheFirstLaunchWipeNeverTakesWhatTheSameRunWrote) {
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::Runtime runtime;
    PlayerPrefs::SetInt("CoinsCount", 999);  // a stale store of another build
    content::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
    runtime.RunFrames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
    QuillarySDK::Quillary::SetGdprKey(1);
    runtime.RunFrames(240);
    EXPECT_EQ(PlayerPrefs::GetInt("QuillaryGDPR"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("StartedLevel"), 1);
}

}  // namespace
