// For tests: puts a fresh preferences store under PlayerPrefs for one scope, then puts the previous back.
// Game code under test reads and writes it as it would the player's file.
#pragma once

#include <memory>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class ScopedPrefs {
public:
    // A fresh in-memory store.
    ScopedPrefs();
    // The given store (e.g. a file in a test's temp folder), owned for the scope.
    explicit ScopedPrefs(std::unique_ptr<PrefsStore> store);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    PrefsStore& Store() { return *store_; }

private:
    std::unique_ptr<PrefsStore> store_;
    PrefsStore* previous_;
};

}  // namespace engine
