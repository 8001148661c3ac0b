// What game code calls to remember things between sessions: typed keys on the current PrefsStore.
// Without an installed store the values live in a process-wide memory store, so game tests need no file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0.f);
    static void SetFloat(std::string_view key, float value);
    // For a key set every frame from one place.
    static void SetInt(const PrefsStore::Key& key, int value);
    static void SetFloat(const PrefsStore::Key& key, float value);
    static std::string GetString(std::string_view key, const std::string& def = "");
    static void SetString(std::string_view key, const std::string& value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits now instead of at the end of the frame.
    static void Save();
    // Has the end of this frame commit whatever the time since the last commit (a purchase, a merge).
    static void SaveAtEndOfFrame();
    // The runtime's end of a frame, at this time of the game's unscaled clock in seconds: commits under the
    // store's policy.
    static void EndFrame(double gameTime);

    // State kept outside the store until a commit may be due (the crew record) is written by its writer
    // right before: at every end of frame and every Save. Writers run in the order added.
    static std::uint64_t AddWriter(std::function<void()> write);
    static void RemoveWriter(std::uint64_t id);

    // Installs the store the calls go to; not owned, and it uninstalls itself when destroyed. nullptr goes
    // back to the process-wide memory store. Returns the store installed before (nullptr for that default).
    static PrefsStore* Use(PrefsStore* store);
};

}  // namespace engine
