// Installs a store for one scope and restores the one before, so tests never share preferences.
#include "engine/prefs/ScopedPrefs.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

ScopedPrefs::ScopedPrefs() : ScopedPrefs(PrefsStore::InMemory()) {}

ScopedPrefs::ScopedPrefs(std::unique_ptr<PrefsStore> store) : ScopedPrefs({}, std::move(store)) {}

// PlayerPrefs gets only the raw pointer, so store_ must be declared before previous_ to be filled
// in first. Nested scopes must end in reverse order, each handing back the store it displaced.
ScopedPrefs::ScopedPrefs(std::filesystem::path folder, std::unique_ptr<PrefsStore> store)
    : folder_(std::move(folder)), store_(std::move(store)), previous_(PlayerPrefs::Use(store_.get())) {}

ScopedPrefs ScopedPrefs::OnDisk() {
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "crewbuild-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the preferences");
    const std::filesystem::path folder(pattern);
    return ScopedPrefs(folder, PrefsStore::OpenFile(folder / "prefs.sqlite3"));
}

ScopedPrefs::~ScopedPrefs() {
    // PlayerPrefs must let go of the store before it is destroyed, and the store goes before its
    // folder is deleted.
    PlayerPrefs::Use(previous_);
    store_.reset();
    if (!folder_.empty()) {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

}  // namespace engine
