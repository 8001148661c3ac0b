// What game code calls to remember things between sessions: typed keys on the current PrefsStore.
// Without an installed store the values live in a process-wide memory store, so game tests need no file.
#pragma once

#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits now instead of at the end of the frame.
    static void Save();

    // Installs the store the calls go to; not owned, and it uninstalls itself when destroyed. nullptr goes
    // back to the process-wide memory store. Returns the store installed before (nullptr for that default).
    static PrefsStore* Use(PrefsStore* store);
};

}  // namespace engine
