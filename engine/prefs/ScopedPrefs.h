// For tests and benchmarks: puts a fresh preferences store under PlayerPrefs for one scope, then puts the
// previous back. Game code under test reads and writes it as it would the player's file.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class ScopedPrefs {
public:
    // A fresh in-memory store.
    ScopedPrefs();
    // The given store (e.g. a file in a test's temp folder), owned for the scope.
    explicit ScopedPrefs(std::unique_ptr<PrefsStore> store);
    // A real store file, prefs.sqlite3 in a new temporary folder, as the game opens it; the folder goes
    // with the scope. For measuring what the player's disk sees: `ScopedPrefs prefs = ScopedPrefs::OnDisk();`
    static ScopedPrefs OnDisk();
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    PrefsStore& Store() { return *store_; }

private:
    ScopedPrefs(std::filesystem::path folder, std::unique_ptr<PrefsStore> store);

    std::filesystem::path folder_;  // removed at the end of the scope; empty when not ours
    std::unique_ptr<PrefsStore> store_;
    PrefsStore* previous_;
};

}  // namespace engine
