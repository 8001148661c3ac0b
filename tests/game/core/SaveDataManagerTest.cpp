// The legacy save layer: the first-launch wipe, its flag, the legacy keys written back unchanged, one finger,
// and its place at the very start of the boot scene, so nothing this run writes is wiped.
#include "core/SaveDataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "core/SaveClearer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "sdk/Quillary.h"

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
