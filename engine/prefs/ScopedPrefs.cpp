// Installs a store for one scope and restores the one before, so tests never share preferences.
#include "engine/prefs/ScopedPrefs.h"

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

ScopedPrefs::ScopedPrefs() : ScopedPrefs(PrefsStore::InMemory()) {}

ScopedPrefs::ScopedPrefs(std::unique_ptr<PrefsStore> store)
    : store_(std::move(store)), previous_(PlayerPrefs::Use(store_.get())) {}

ScopedPrefs::~ScopedPrefs() {
    PlayerPrefs::Use(previous_);
    store_.reset();
}

}  // namespace engine
