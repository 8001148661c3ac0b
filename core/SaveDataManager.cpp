/*
 * Moves the worker list between the save object and numbered preference keys, wiping the store
 * first when the started flag is 0 or absent. Startup ends with a load, so the save object then
 * mirrors the store.
 */
#include "core/SaveDataManager.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

void SaveDataManager::Awake() {
    engine::Input::SetMultiTouchEnabled(false);
    if (PlayerPrefs::GetInt(STARTED_LEVEL, 0) == 0) {
        ClearData();
        // Has to follow the wipe, which deletes this flag too; otherwise the next start would wipe
        // again.
        PlayerPrefs::SetInt(STARTED_LEVEL, 1);
    }
    DataLoad();
}

void SaveDataManager::DataLoad() {
    HyperCasualSave& save = *_hyperCasualSave;
    save.SavedWorkersCount = PlayerPrefs::GetInt(SAVED_WORKERS_COUNT, 0);
    save.WorkesSaved.clear();
    // A count of 2 reads the keys ending in 0 and 1; an absent key gives 0.
    for (int i = 0; i < save.SavedWorkersCount; ++i)
        save.WorkesSaved.push_back(PlayerPrefs::GetInt(WORKES_SAVED + std::to_string(i), 0));
}

void SaveDataManager::DataSave() {
    const HyperCasualSave& save = *_hyperCasualSave;
    PlayerPrefs::SetInt(SAVED_WORKERS_COUNT, save.SavedWorkersCount);
    for (std::size_t i = 0; i < save.WorkesSaved.size(); ++i)
        PlayerPrefs::SetInt(WORKES_SAVED + std::to_string(i), save.WorkesSaved[i]);
}

void SaveDataManager::ClearData() {
    _hyperCasualSave->WorkesSaved.clear();
    _hyperCasualSave->SavedWorkersCount = 0;
    PlayerPrefs::SetInt(STARTED_LEVEL, 0);
    PlayerPrefs::DeleteAll();
    DataSave();
}

void SaveDataManager::OnApplicationPause(bool) { DataSave(); }

void SaveDataManager::OnApplicationQuit() { DataSave(); }
