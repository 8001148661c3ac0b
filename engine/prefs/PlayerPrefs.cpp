// The static face of the preferences: every call goes to PrefsStore::Current().
#include "engine/prefs/PlayerPrefs.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// Forwards typed reads and writes to the current store and keeps the list of writers, which bring
// outside state into it. Both Save and EndFrame run the writers first and then turn to the store,
// so what they write can be part of that same commit. The store is looked up at each call, so a
// newly installed one takes effect at once.
struct Writer {
    std::uint64_t id;
    std::function<void()> write;
};

std::vector<Writer>& Writers() {
    // Built on first use, so a writer can be added even while other statics are being initialised.
    static std::vector<Writer> writers;
    return writers;
}

void RunWriters() {
    // By index: a writer may add or remove writers.
    auto& writers = Writers();
    for (std::size_t i = 0; i < writers.size(); ++i) {
        // Runs a copy, because adding a writer may reallocate the list and removing one may
        // destroy the function being run.
        const std::function<void()> write = writers[i].write;
        write();
    }
}

}  // namespace

// Nothing is converted between types: a key last set as a float gives `def` here.
int PlayerPrefs::GetInt(std::string_view key, int def) { return PrefsStore::Current().GetInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { PrefsStore::Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return PrefsStore::Current().GetFloat(key, def);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { PrefsStore::Current().SetFloat(key, value); }
void PlayerPrefs::SetInt(const PrefsStore::Key& key, int value) { PrefsStore::Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(const PrefsStore::Key& key, float value) {
    PrefsStore::Current().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
    return PrefsStore::Current().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, const std::string& value) {
    PrefsStore::Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return PrefsStore::Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { PrefsStore::Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { PrefsStore::Current().DeleteAll(); }
void PlayerPrefs::Save() {
    RunWriters();
    PrefsStore::Current().Commit();
}

void PlayerPrefs::SaveAtEndOfFrame() { PrefsStore::Current().CommitAtFrameEnd(); }

void PlayerPrefs::EndFrame(double gameTime) {
    // Runs even when the store then holds its commit back, so writers should be cheap on frames
    // with nothing new.
    RunWriters();
    PrefsStore::Current().EndFrame(gameTime);
}

std::uint64_t PlayerPrefs::AddWriter(std::function<void()> write) {
    // Ids start at 1 and are not reused, so 0 never names a writer.
    static std::uint64_t lastId = 0;
    Writers().push_back({++lastId, std::move(write)});
    return lastId;
}

void PlayerPrefs::RemoveWriter(std::uint64_t id) {
    std::erase_if(Writers(), [id](const Writer& w) { return w.id == id; });
}

// Only switches the pointer: no values are copied or committed between the stores.
PrefsStore* PlayerPrefs::Use(PrefsStore* store) {
    PrefsStore* previous = PrefsStore::installed_;
    PrefsStore::installed_ = store;
    return previous;
}

}  // namespace engine
