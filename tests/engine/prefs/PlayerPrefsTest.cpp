// PlayerPrefs as game code sees it: which store the calls reach, and the test scope that swaps it.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

// PlayerPrefs calls reach the store that PrefsStore::Current returns: the one installed through
// Use, or a process-wide fallback when there is none. Use hands back the previous store, which a
// test swapping by hand must reinstall at its end, while ScopedPrefs does so when its scope
// closes.
TEST(PlayerPrefs, WorksWithoutAnInstalledStore) {
    PrefsStore* previous = PlayerPrefs::Use(nullptr);
    PrefsStore& fallback = PrefsStore::Current();
    PlayerPrefs::SetInt("player prefs default", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("player prefs default"), 3);
    EXPECT_EQ(&PrefsStore::Current(), &fallback);
    EXPECT_TRUE(fallback.File().empty());
    PlayerPrefs::Save();
    EXPECT_FALSE(fallback.Dirty());
    // The fallback outlives this test, so a key left in it would be seen by later ones.
    PlayerPrefs::DeleteKey("player prefs default");
    PlayerPrefs::Use(previous);
}

TEST(PlayerPrefs, ScopedPrefsGivesAFreshStoreAndPutsThePreviousBack) {
    ScopedPrefs outer;
    PlayerPrefs::SetInt("level", 1);
    {
        ScopedPrefs inner;
        EXPECT_EQ(&PrefsStore::Current(), &inner.Store());
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        PlayerPrefs::SetInt("level", 2);
    }
    EXPECT_EQ(&PrefsStore::Current(), &outer.Store());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefs, SaveCommitsTheInstalledFile) {
    test::TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite3";
    {
        // The block ends before the file is reopened, so the values below are read from the file
        // and not from the store that wrote them.
        ScopedPrefs scope(PrefsStore::OpenFile(file));
        PlayerPrefs::SetString("name", "Crew");
        PlayerPrefs::SetFloat("volume", 0.75f);
        EXPECT_TRUE(scope.Store().Dirty());
        PlayerPrefs::Save();
        EXPECT_FALSE(scope.Store().Dirty());
    }
    auto reopened = PrefsStore::OpenFile(file);
    EXPECT_EQ(reopened->GetString("name"), "Crew");
    EXPECT_EQ(reopened->GetFloat("volume"), 0.75f);
}

TEST(PlayerPrefs, DestroyedStoreIsNoLongerUsed) {
    ScopedPrefs outer;
    auto store = PrefsStore::InMemory();
    PrefsStore* previous = PlayerPrefs::Use(store.get());
    EXPECT_EQ(previous, &outer.Store());
    PlayerPrefs::SetInt("gone", 1);
    // The store is destroyed while still installed, so later calls must not follow the old
    // pointer.
    store.reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_NE(&PrefsStore::Current(), &outer.Store()) << "falls back to the process-wide store";
    // Destroying a store does not bring the earlier one back, so it is reinstalled by hand.
    PlayerPrefs::Use(previous);
}

}  // namespace
}  // namespace engine
