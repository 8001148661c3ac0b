// The legacy save layer's manager: one finger on creation, the first-launch wipe of every stored key while
// "StartedLevel" is absent or an int 0 (a copy of the store kept first), and the legacy keys written back on
// every pause change and at quit. Content creates it before anything else touches the store, so the wipe
// never takes what this run wrote.
#pragma once

#include "core/HyperCasualSave.h"
#include "engine/core/Behaviour.h"

class SaveDataManager : public engine::Behaviour {
public:
    static constexpr const char* STARTED_LEVEL = "StartedLevel";
    static constexpr const char* SAVED_WORKERS_COUNT = "SavedWorkersCount";
    static constexpr const char* WORKES_SAVED = "WorkesSaved";

    // Set in content.
    HyperCasualSave* _hyperCasualSave = nullptr;

    void DataLoad();
    void DataSave();
    void ClearData();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // A content slip (no save object) is said once and costs only the legacy values, never the start.
    bool HasSave();
    bool _missingSaveReported = false;
};
