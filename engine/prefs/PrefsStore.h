// The player's saved preferences: typed keys read from memory, written to DIR/prefs.sqlite3 in one
// transaction at the end of a changed frame, at most every quarter second of both the game's unscaled clock
// and the wall clock. A damaged file is moved aside and play goes on from defaults; a file that cannot be
// written (or read, on a full or failing disk) stays where it is and play goes on in memory. A kill loses at
// most the changes since the last commit.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PlayerPrefs;
class PrefsCheckpointer;

// Used from the main thread only, like the rest of the frame.
class PrefsStore {
public:
    // Opens or creates the file. Never throws for a bad file: one SQLite finds corrupt or not a database is
    // renamed aside and the store starts empty; one that cannot be written (read-only file or folder, a
    // format this SQLite cannot write, a full disk, an I/O error) is left alone, and loaded when it reads.
    // Whenever no file can be written the store keeps its values in memory (File() is empty). Leftovers
    // beside the file are tidied first. Each of these is said in one log line.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsStore> InMemory();

    // The store PlayerPrefs talks to: the one installed with PlayerPrefs::Use, else a process-wide
    // in-memory store.
    static PrefsStore& Current();

    // Closing does not commit: the file keeps what the last Commit() wrote, exactly as after a kill.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, const std::string& def = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, const std::string& value);
    class Key;
    // The same values as the setters above, for a key set every frame: the key keeps its entry.
    void SetInt(const Key& key, int value);
    void SetFloat(const Key& key, float value);
    bool HasKey(std::string_view key) const;
    // A key the file held at open in a row that could not be read as its type: it reads as absent, yet the
    // player's store had it. Until DeleteAll.
    bool WasUnreadable(std::string_view key) const { return unreadable_.contains(key); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last commit in one transaction; does nothing when nothing changed.
    // On a write failure (another process holding the file, a full disk) the changes stay dirty and a later
    // commit tries again; the failure is logged once until a commit succeeds. Never waits for another
    // process's lock; waits for a checkpoint of our own under way (EndFrame never calls it then).
    void Commit();
    bool Dirty() const { return clearAll_ || !dirty_.empty(); }

    // The end of a frame at this time of the game's unscaled clock, in seconds: commits when something
    // changed and the last commit is kCommitInterval old on that clock and on the wall clock, or whatever
    // the time when CommitAtFrameEnd was asked since; never while a checkpoint runs (the commit then goes
    // at the first frame after it). A fast-forwarded run thus commits by the wall clock, a player by both.
    static constexpr double kCommitInterval = 0.25;
    void EndFrame(double gameTime);
    void CommitAtFrameEnd() { promptly_ = true; }

    // Seconds on a monotonic clock; the default reads the machine's. Tests and benchmarks set their own.
    using WallClock = std::function<double()>;
    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }

    // The backing file; empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }
    // The file the store was opened from, even when it could not be used; empty for InMemory().
    const std::filesystem::path& Origin() const { return origin_; }

    // Writes text to a new file beside the store's, named after it, what and the time
    // (prefs.sqlite3.WorkersDatas-YYYYMMDD-HHMMSS.txt), and returns its path; nullopt when it cannot.
    std::optional<std::filesystem::path> KeepCopyBeside(std::string_view what, std::string_view text,
                                                        std::string& why) const;
    // Copies the whole store file, as last committed, beside it (prefs.sqlite3.first-launch-YYYYMMDD-HHMMSS)
    // and returns its path; nullopt when there is nothing on disk to keep (no key, or no file: why empty) or
    // it cannot (why says so).
    std::optional<std::filesystem::path> KeepFileCopyBeside(std::string_view what, std::string& why) const;

    // Checkpoints of the write-ahead log completed off the frame (tests and benchmarks).
    int CheckpointsCompleted() const;
    // A checkpoint is asked for or under way; a due commit at the end of a frame waits for a later frame.
    bool CheckpointBusy() const;

private:
    using Value = std::variant<int32_t, float, std::string>;
    // ReadOnly: reading failed for want of write access, space or a working disk; ReadOnlyLoaded: read in
    // full, writing failed.
    enum class OpenResult { Ok, Damaged, Busy, CannotCreate, ReadOnly, ReadOnlyLoaded };

    PrefsStore();
    OpenResult Open(const std::filesystem::path& file, std::string& why);
    OpenResult CheckAndLoad(const std::filesystem::path& file, std::string& why, bool& fresh);
    OpenResult PrepareWrites(const std::filesystem::path& file, bool fresh, std::string& why);
    OpenResult LoadReadOnly(const std::filesystem::path& file, std::string& why);
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
    void Close();
    void Set(std::string_view key, Value value);
    bool WriteChanges(std::string& why);

    static PrefsStore* installed_;
    friend class PlayerPrefs;

    // Looked up by a view of the key, so a game's literal key costs no string of its own every frame.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Values values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>>
        dirty_;              // keys to write (or delete, if no longer in values_)
    bool clearAll_ = false;  // DeleteAll since the last commit: remove every row first

    // The game sets the same few keys every frame, each from one literal: a slot remembered by where the
    // key's text lies (and checked against it) spares hashing it twice a set. Forgotten whenever an entry
    // may go; dirtyRound_ moves on whenever dirty_ is emptied.
    struct Remembered {
        const char* text = nullptr;
        Values::value_type* entry = nullptr;
        std::uint32_t dirtyRound = 0;  // the key is in dirty_ while this equals dirtyRound_
    };
    static constexpr std::size_t kRemembered = 16;
    Remembered& RememberedFor(std::string_view key) const;
    template <class T>
    const T* Find(std::string_view key) const;
    void ForgetEntries() const {
        remembered_ = {};
        epoch_ = ++epochs_;
    }
    template <class T>
    void SetKept(const Key& key, T value);
    void ClearDirty() {
        dirty_.clear();
        ++dirtyRound_;
    }
    mutable std::array<Remembered, kRemembered> remembered_{};
    std::uint32_t dirtyRound_ = 1;
    // Moves on whenever an entry may go; unique across stores, so a key kept for one store (or a store since
    // gone) never matches another's.
    static inline std::uint64_t epochs_ = 0;
    mutable std::uint64_t epoch_ = ++epochs_;

public:
    // A key the game sets every frame from one place (the house's damage): it keeps the entry it was last
    // set on, and whether that is already to be written, for as long as the store's entries stay put.
    class Key {
    public:
        explicit constexpr Key(std::string_view name) : name_(name) {}
        std::string_view name() const { return name_; }

    private:
        friend class PrefsStore;
        std::string_view name_;
        mutable std::uint64_t epoch_ = 0;
        mutable Values::value_type* entry_ = nullptr;
        mutable std::uint32_t dirtyRound_ = 0;
    };

private:
    std::filesystem::path file_;
    std::filesystem::path origin_;
    std::set<std::string, std::less<>> unreadable_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<PrefsCheckpointer> checkpointer_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool failing_ = false;  // the last commit failed; logged once until one succeeds
    bool promptly_ = false;
    bool checkpointWanted_ = false;
    double lastCommit_ = -std::numeric_limits<double>::infinity();
    double lastWallCommit_ = -std::numeric_limits<double>::infinity();
    double lastFrame_ = 0;  // game time of the last EndFrame: a commit between frames counts from it
    WallClock wallClock_;
};

}  // namespace engine
