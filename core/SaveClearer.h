// A developer's wipe of every stored key through the legacy save layer; the next start wipes once more and
// begins as a first launch.
#pragma once

#include "core/SaveDataManager.h"
#include "engine/core/Behaviour.h"

class SaveClearer : public engine::Behaviour {
public:
    // Set in content.
    SaveDataManager* _saveDataManager = nullptr;

    void ClearSaves();
};
