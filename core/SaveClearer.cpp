/*
 * Wipes the saves through the save manager, then logs it.
 */
#include "core/SaveClearer.h"

#include "engine/core/Log.h"

void SaveClearer::ClearSaves() {
    _saveDataManager->ClearData();
    engine::Log::Info("Saves Cleared");
}
