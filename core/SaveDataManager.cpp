#include "core/SaveDataManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

using engine::PlayerPrefs;

namespace {

// Only an absent flag or a stored int 0 means a fresh store. A flag of another type (a float 1.0, a text)
// is a started game read with the wrong type, and wiping on it would take the player's whole progress.
bool IsFirstLaunch() {
    const char* key = SaveDataManager::STARTED_LEVEL;
    if (!PlayerPrefs::HasKey(key)) {
        // A row the store could not read (an int row holding 1.0 or "1") is still a started game.
        if (!engine::PrefsStore::Current().WasUnreadable(key)) return true;
        engine::Log::Warning(
            "SaveDataManager: \"{}\" is stored in a row the store cannot read; counted as started, it now "
            "holds 1",
            key);
        PlayerPrefs::SetInt(key, 1);
        return false;
    }
    const int value = PlayerPrefs::GetInt(key, 0);
    if (value == PlayerPrefs::GetInt(key, 1)) return value == 0;
    const float number = PlayerPrefs::GetFloat(key, 0.0f);
    constexpr std::size_t kShown = 40;
    const std::string text = PlayerPrefs::GetString(key).substr(0, kShown);
    engine::Log::Warning(
        "SaveDataManager: \"{}\" held {} where the game writes an int; counted as started, "
        "it now holds 1",
        key,
        number == PlayerPrefs::GetFloat(key, 1.0f) ? fmt::format("the float {}", number)
                                                   : fmt::format("the text \"{}\"", text));
    PlayerPrefs::SetInt(key, 1);
    return false;
}

// The wipe takes everything, so a store file that holds anything is copied whole first. A copy that cannot
// be made keeps the wipe from running: the progress stays rather than going with no copy.
bool KeepStoreCopy() {
    std::string why;
    const auto copy = engine::PrefsStore::Current().KeepFileCopyBeside("first-launch", why);
    if (copy)
        engine::Log::Info("SaveDataManager: first launch: the store is copied to {} before it is cleared",
                          copy->string());
    else if (!why.empty())
        engine::Log::Error(
            "SaveDataManager: first launch: the store cannot be copied ({}), so it is kept as it is", why);
    return why.empty();
}

}  // namespace

void SaveDataManager::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    if (IsFirstLaunch()) {
        if (KeepStoreCopy()) ClearData();
        PlayerPrefs::SetInt(STARTED_LEVEL, 1);
    }
    DataLoad();
}

bool SaveDataManager::HasSave() {
    if (_hyperCasualSave) return true;
    if (!_missingSaveReported) {
        engine::Log::Error(
            "SaveDataManager: no save object set in content; the legacy worker values are "
            "neither loaded nor written");
        _missingSaveReported = true;
    }
    return false;
}

void SaveDataManager::DataLoad() {
    if (!HasSave()) return;
    HyperCasualSave& save = *_hyperCasualSave;
    save.SavedWorkersCount = PlayerPrefs::GetInt(SAVED_WORKERS_COUNT, 0);
    save.WorkesSaved.clear();
    for (int i = 0; i < save.SavedWorkersCount; ++i)
        save.WorkesSaved.push_back(PlayerPrefs::GetInt(WORKES_SAVED + std::to_string(i), 0));
}

void SaveDataManager::DataSave() {
    if (!HasSave()) return;
    const HyperCasualSave& save = *_hyperCasualSave;
    PlayerPrefs::SetInt(SAVED_WORKERS_COUNT, save.SavedWorkersCount);
    for (std::size_t i = 0; i < save.WorkesSaved.size(); ++i)
        PlayerPrefs::SetInt(WORKES_SAVED + std::to_string(i), save.WorkesSaved[i]);
}

void SaveDataManager::ClearData() {
    if (HasSave()) {
        _hyperCasualSave->WorkesSaved.clear();
        _hyperCasualSave->SavedWorkersCount = 0;
    }
    PlayerPrefs::SetInt(STARTED_LEVEL, 0);
    PlayerPrefs::DeleteAll();
    DataSave();
}

void SaveDataManager::OnApplicationPause(bool) { DataSave(); }

void SaveDataManager::OnApplicationQuit() { DataSave(); }
