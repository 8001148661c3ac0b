// The player's saved preferences: typed keys read from memory, written to DIR/prefs.sqlite3 once per frame.
// A damaged or unreadable file is moved aside and play goes on from defaults; a kill loses at most the
// changes since the last Commit().
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PlayerPrefs;

// Used from the main thread only, like the rest of the frame.
class PrefsStore {
public:
    // Opens or creates the file. Never throws for a bad file: a damaged one is renamed aside and the store
    // starts empty; if no file can be used at all the store keeps its values in memory (File() is empty).
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> InMemory();

    // The store PlayerPrefs talks to: the one installed with PlayerPrefs::Use, else a process-wide
    // in-memory store.
    static PrefsStore& Current();

    // Closing does not commit: the file keeps what the last Commit() wrote, exactly as after a kill.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction; does nothing when nothing changed.
    // On a write failure the changes stay dirty and the next call tries again.
    void Commit();
    bool Dirty() const { return clearAll_ || !dirty_.empty(); }

    // The backing file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    enum class OpenResult { Ok, Damaged, Busy, CannotCreate };

    PrefsStore() = default;
    OpenResult Open(const std::filesystem::path& file, std::string& why);
    OpenResult CheckAndLoad(const std::filesystem::path& file, std::string& why);
    void Close();
    void Set(const std::string& key, Value value);
    bool WriteChanges(std::string& why);

    static PrefsStore* installed_;
    friend class PlayerPrefs;

    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;  // keys to write (or delete, if no longer in values_)
    bool clearAll_ = false;                  // DeleteAll since the last commit: remove every row first

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool failing_ = false;  // the last commit failed; logged once until one succeeds
};

}  // namespace engine
