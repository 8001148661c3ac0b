// The preferences file: checked and loaded into memory at open, the changes of a quarter second written in
// one transaction at the end of a frame, the log folded back on another thread. A file SQLite finds damaged
// is moved aside, never patched; one we cannot write, or cannot read on a full or failing disk, is left
// alone: nothing is lost for good.
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsCheckpointer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
// Long enough for another instance or the sqlite3 shell to finish a write; only ever paid at open.
constexpr int kOpenBusyMs = 2000;
// Commits run at the end of a frame: a lock held elsewhere is retried at the next commit, never waited for.
constexpr int kCommitBusyMs = 0;
// About half a megabyte of log (4 KiB pages) before it is folded back into the file.
constexpr int kCheckpointFrames = 128;

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

bool IsBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Only what SQLite finds wrong in the file itself is damage. A full disk, a failing read or write, a file
// that cannot be opened say nothing about what the file holds: it is kept as it is.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

std::string_view ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// FILE.damaged-YYYYMMDD-HHMMSS[-N], with neither it nor its log taken.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    const fs::path base = WithSuffix(file, fmt::format(".damaged-{}", Stamp()));
    fs::path aside = base;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n) {
        aside = WithSuffix(base, fmt::format("-{}", n));
    }
    return aside;
}

// Renames the file and its companions to its aside name. A companion left behind could be replayed into the
// fresh file, so one that cannot be moved is removed.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& why) {
    std::error_code ec;
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : kCompanions) {
        fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec && !fs::remove(companion, ec)) {
            why = fmt::format("cannot move {} aside", companion.string());
            return std::nullopt;
        }
    }
    return aside;
}

std::string Head(const fs::path& file, std::size_t n) {
    std::string bytes(n, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A write-ahead log SQLite would read: its magic, format version and header checksum hold.
bool IsLogHeader(std::string_view h) {
    if (h.size() < 32) return false;
    auto word = [&](std::size_t i, bool bigEndian) {
        std::uint32_t w = 0;
        for (std::size_t k = 0; k < 4; ++k)
            w |= std::uint32_t(static_cast<unsigned char>(h[i + k])) << (bigEndian ? 24 - 8 * k : 8 * k);
        return w;
    };
    const std::uint32_t magic = word(0, true);
    if ((magic & ~1u) != 0x377f0682 || word(4, true) != 3007000) return false;
    const bool bigEndianSum = magic & 1;
    std::uint32_t s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < 24; i += 8) {
        s1 += word(i, bigEndianSum) + s2;
        s2 += word(i + 4, bigEndianSum) + s1;
    }
    return s1 == word(24, true) && s2 == word(28, true);
}

// What SQLite would throw away beside the store without a word is removed here and said in one line. A log
// without its store is what a run stopped between the renames of a move aside leaves: it may hold the
// last commits of that store, so it is moved aside under the store's name instead. A store that is not an
// SQLite file at all keeps its companions: they go aside with it.
void TidyLeftovers(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    const bool present = !ec && size > 0;  // SQLite takes an empty file for no store
    if (present && !Head(file, 16).starts_with(std::string_view("SQLite format 3\0", 16))) return;
    const fs::path log = WithSuffix(file, "-wal"), index = WithSuffix(file, "-shm"),
                   journal = WithSuffix(file, "-journal");
    std::string removed;
    auto remove = [&](const fs::path& leftover, std::string_view what) {
        if (!fs::remove(leftover, ec)) return;
        removed += fmt::format("{}{} ({})", removed.empty() ? "" : ", ", leftover.filename().string(), what);
    };

    const auto logSize = fs::file_size(log, ec);
    bool logStays = !ec;
    if (logStays && !present && logSize > 0) {
        const fs::path base = AsideName(file), aside = WithSuffix(base, "-wal");
        fs::rename(log, aside, ec);
        if (ec) {
            Log::Error("prefs: {} was left without its store and cannot be moved aside ({})", log.string(),
                       ec.message());
        } else {
            if (fs::exists(index, ec))
                fs::rename(index, WithSuffix(base, "-shm"), ec);  // its index goes along
            Log::Warning(
                "prefs: {} was left without its store, as a run stopped while moving a damaged store "
                "aside leaves it; moved it to {}",
                log.string(), aside.string());
            logStays = false;
        }
    } else if (logStays && !present) {
        remove(log, "an empty log without its store");
        logStays = false;
    } else if (logStays && logSize > 0 && !IsLogHeader(Head(log, 32))) {
        remove(log, "not a write-ahead log");
        logStays = false;
    }
    if (!logStays && fs::exists(index, ec)) remove(index, "the index of no log");
    if (fs::exists(journal, ec)) {
        static constexpr char kJournalMagic[] = {'\xd9', '\xd5', '\x05', '\xf9',
                                                 '\x20', '\xa1', '\x63', '\xd7'};
        if (!present) {
            remove(journal, "a rollback journal without its store");
        } else if (fs::file_size(journal, ec) > 0 && Head(journal, 8) != std::string_view(kJournalMagic, 8)) {
            remove(journal, "not a rollback journal");
        }
    }
    if (!removed.empty())
        Log::Warning("prefs: removed what was left beside {}, none of it part of the saves: {}",
                     file.string(), removed);
}

// Why a file that reads cannot be written, in the player's words.
std::string WhyReadOnly(const fs::path& file, const std::string& sqliteWhy) {
    if (access(file.c_str(), W_OK) != 0) return "the file is read-only";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK) != 0) return fmt::format("its folder {} is read-only", folder.string());
    // Bytes 18 and 19 of the header: the format versions needed to write and to read the file.
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (in.read(header, sizeof header) && static_cast<unsigned char>(header[18]) > 2)
        return "it is in a newer file format, which this game can read but not write";
    return sqliteWhy;
}

}  // namespace

PrefsStore* PrefsStore::installed_ = nullptr;

PrefsStore::PrefsStore()
    : wallClock_([] {
          return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->origin_ = file;
    TidyLeftovers(file);
    std::string why;
    OpenResult result = store->Open(file, why);
    if (result == OpenResult::Ok) return store;

    if (result == OpenResult::ReadOnly || result == OpenResult::ReadOnlyLoaded) {
        std::string readWhy;
        const OpenResult read =
            result == OpenResult::ReadOnlyLoaded ? OpenResult::Ok : store->LoadReadOnly(file, readWhy);
        if (read == OpenResult::Ok) {
            Log::Error(
                "prefs: {} cannot be written ({}); it stays as it is and this run plays on in memory, so "
                "its progress will not be kept",
                file.string(), WhyReadOnly(file, why));
            return store;
        }
        if (read != OpenResult::Damaged) {
            Log::Error(
                "prefs: {} cannot be read or written ({}); it stays as it is and this run plays on in memory "
                "from defaults, so its progress will not be kept",
                file.string(), WhyReadOnly(file, why));
            return store;
        }
        why = readWhy;
        result = OpenResult::Damaged;
    }

    if (result == OpenResult::Damaged) {
        std::string moveWhy;
        std::optional<fs::path> aside = MoveAside(file, moveWhy);
        if (!aside) {
            Log::Error(
                "prefs: {} is damaged ({}) and cannot be moved aside ({}); preferences stay in memory "
                "for this run",
                file.string(), why, moveWhy);
            return store;
        }
        std::string freshWhy;
        if (store->Open(file, freshWhy) == OpenResult::Ok) {
            Log::Error("prefs: {} is damaged ({}); moved it to {} and starting from defaults", file.string(),
                       why, aside->string());
        } else {
            Log::Error(
                "prefs: {} is damaged ({}); moved it to {}, but a new file cannot be created ({}); "
                "preferences stay in memory for this run",
                file.string(), why, aside->string(), freshWhy);
        }
        return store;
    }

    if (result == OpenResult::Busy) {
        Log::Error("prefs: {} is locked by another process ({}); preferences stay in memory for this run",
                   file.string(), why);
    } else {
        Log::Error("prefs: cannot create {} ({}); preferences stay in memory for this run", file.string(),
                   why);
    }
    return store;
}

PrefsStore& PrefsStore::Current() {
    if (installed_) return *installed_;
    // Never destroyed, so game code running in static destructors still finds a store.
    static PrefsStore* fallback = InMemory().release();
    return *fallback;
}

PrefsStore::~PrefsStore() {
    if (installed_ == this) installed_ = nullptr;
    if (db_ && Dirty()) {
        Log::Warning("prefs: closing {} with {} uncommitted changes{}", file_.string(), dirty_.size(),
                     clearAll_ ? " after deleting all keys" : "");
    }
    Close();
}

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    const auto logLeft = existed ? fs::file_size(WithSuffix(file, "-wal"), ec) : 0;
    const bool hasLeftLog = !ec && logLeft > 0;
    if (!existed && file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            why = ec.message();
            return OpenResult::CannotCreate;
        }
    }

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        if (!existed) return OpenResult::CannotCreate;
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::ReadOnly;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        Close();
        return existed ? OpenResult::ReadOnly : OpenResult::CannotCreate;
    }
    sqlite3_extended_result_codes(db_, 1);
    // While we only look, leave a bad file and its -wal as they are: no checkpoint on close.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    bool fresh = false;
    OpenResult result = CheckAndLoad(file, why, fresh);
    if (result == OpenResult::Ok) result = PrepareWrites(file, fresh, why);
    if (result != OpenResult::Ok) {
        Close();
        if (result != OpenResult::ReadOnlyLoaded) {
            values_.clear();
            unreadable_.clear();
        }
        ForgetEntries();
        return result;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, kCommitBusyMs);
    // The log is folded back by the checkpointer's thread, never inside a commit.
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &PrefsStore::OnWalCommit, this);
    checkpointer_ = std::make_unique<PrefsCheckpointer>(file);
    // What the last run left in the log (it never folds it in at close) is folded back off the frame.
    if (hasLeftLog) checkpointer_->Request();
    file_ = file;
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::LoadReadOnly(const std::filesystem::path& file, std::string& why) {
    // Plainly first, which also reads the log a run left; then keeping the log's index in our own memory
    // rather than the shared-memory file, which a full disk cannot grow; then, when there is no log to miss,
    // as an immutable file, which needs nothing beside it (a read-only folder cannot take the index file).
    std::error_code ec;
    const bool hasLog =
        fs::exists(WithSuffix(file, "-wal"), ec) && fs::file_size(WithSuffix(file, "-wal"), ec) > 0;
    const std::string immutable = "file:" + file.string() + "?immutable=1";
    const struct {
        const char* name;
        int flags;
        bool ownIndex;
    } attempts[] = {
        {file.c_str(), SQLITE_OPEN_READONLY, false},
        {file.c_str(), SQLITE_OPEN_READWRITE, true},  // never writes: nothing is committed, nothing folded in
        {immutable.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false},
    };
    OpenResult result = OpenResult::ReadOnly;
    for (const auto& [name, flags, ownIndex] : attempts) {
        if (flags & SQLITE_OPEN_URI && hasLog) break;
        values_.clear();
        unreadable_.clear();
        ForgetEntries();
        int rc = sqlite3_open_v2(name, &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            Close();
            if (IsDamage(rc)) return OpenResult::Damaged;
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        // The folder's lock keeps every other game out, so holding the file alone costs nobody.
        if (ownIndex) sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        bool fresh = false;
        result = CheckAndLoad(file, why, fresh);
        Close();
        if (result == OpenResult::Ok) return result;
        if (result != OpenResult::ReadOnly) break;
    }
    values_.clear();
    unreadable_.clear();
    ForgetEntries();
    return result;
}

int PrefsStore::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    // Asked for once the commit has let go of its locks.
    if (frames >= kCheckpointFrames) static_cast<PrefsStore*>(self)->checkpointWanted_ = true;
    return SQLITE_OK;
}

int PrefsStore::CheckpointsCompleted() const { return checkpointer_ ? checkpointer_->Completed() : 0; }

bool PrefsStore::CheckpointBusy() const { return checkpointer_ && checkpointer_->Busy(); }

PrefsStore::OpenResult PrefsStore::CheckAndLoad(const std::filesystem::path& file, std::string& why,
                                                bool& fresh) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return IsBusy(rc) ? OpenResult::Busy : IsDamage(rc) ? OpenResult::Damaged : OpenResult::ReadOnly;
    };
    auto prepare = [&](const char* sql, Stmt& stmt) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        stmt.reset(raw);
        return rc;
    };
    Stmt s;
    int rc;

    if ((rc = prepare("PRAGMA integrity_check(1)", s)) != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return failed(rc);
    if (std::string_view result = ColumnText(s.get(), 0); result != "ok") {
        why = fmt::format("integrity check: {}", result);
        return OpenResult::Damaged;
    }

    // The shape: our one table, or a database with nothing in it yet. Anything else is not ours to change.
    fresh = false;
    if ((rc = prepare("SELECT type FROM sqlite_schema WHERE name = 'prefs'", s)) != SQLITE_OK)
        return failed(rc);
    rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) {
        if ((rc = prepare("SELECT count(*) FROM sqlite_schema", s)) != SQLITE_OK) return failed(rc);
        if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return failed(rc);
        if (sqlite3_column_int64(s.get(), 0) != 0) {
            why = "it holds other tables but no prefs table";
            return OpenResult::Damaged;
        }
        fresh = true;
    } else if (rc != SQLITE_ROW) {
        return failed(rc);
    } else if (ColumnText(s.get(), 0) != "table") {
        why = "prefs is not a table";
        return OpenResult::Damaged;
    } else {
        if ((rc = prepare(
                 "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
                 s)) != SQLITE_OK) {
            return failed(rc);
        }
        struct Column {
            std::string_view name, type;
            bool notNull;
            int pk;
        };
        // The key's NOT NULL is not checked: a PRIMARY KEY with or without it reads the same to us.
        const Column expected[] = {
            {"key", "TEXT", false, 1}, {"type", "TEXT", true, 0}, {"value", "", false, 0}};
        size_t n = 0;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            bool ok = n < std::size(expected) && ColumnText(s.get(), 0) == expected[n].name &&
                      ColumnText(s.get(), 1) == expected[n].type &&
                      sqlite3_column_int(s.get(), 3) == expected[n].pk &&
                      (n == 0 || (sqlite3_column_int(s.get(), 2) != 0) == expected[n].notNull);
            if (!ok) break;
            ++n;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(rc);
        if (rc == SQLITE_ROW || n != std::size(expected)) {
            why = "the prefs table has the wrong columns";
            return OpenResult::Damaged;
        }
    }
    s.reset();

    if (fresh) return OpenResult::Ok;

    if ((rc = prepare("SELECT key, type, value FROM prefs", s)) != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        auto skip = [&](std::string_view reason) {
            constexpr std::size_t kShown = 40;
            const std::string_view value = ColumnText(s.get(), 2);
            Log::Warning("prefs: skipping key '{}': {} (it held \"{}{}\"); it reads as absent",
                         ColumnText(s.get(), 0), reason, value.substr(0, kShown),
                         value.size() > kShown ? "..." : "");
            if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) unreadable_.emplace(ColumnText(s.get(), 0));
        };
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
            skip("the key is not text");
            continue;
        }
        std::string key(ColumnText(s.get(), 0));
        std::string_view type = ColumnText(s.get(), 1);
        const int storage = sqlite3_column_type(s.get(), 2);
        if (type == "int") {
            if (storage != SQLITE_INTEGER) {
                skip("an int key whose value is not an integer");
                continue;
            }
            sqlite3_int64 v = sqlite3_column_int64(s.get(), 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                skip("an int key whose value does not fit 32 bits");
                continue;
            }
            values_.insert_or_assign(std::move(key), static_cast<int32_t>(v));
        } else if (type == "float") {
            if (storage == SQLITE_NULL) {  // how a NaN is written: SQLite keeps no NaN in a REAL
                values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            if (storage != SQLITE_FLOAT) {
                skip("a float key whose value is not a real");
                continue;
            }
            double v = sqlite3_column_double(s.get(), 2);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
                skip("a float key whose value does not fit 32 bits");
                continue;
            }
            values_.insert_or_assign(std::move(key), static_cast<float>(v));
        } else if (type == "string") {
            if (storage != SQLITE_TEXT) {
                skip("a string key whose value is not text");
                continue;
            }
            values_.insert_or_assign(std::move(key), std::string(ColumnText(s.get(), 2)));
        } else {
            skip(fmt::format("unknown type '{}'", type));
        }
    }
    if (rc != SQLITE_DONE) return failed(rc);
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::PrepareWrites(const std::filesystem::path& file, bool fresh,
                                                 std::string& why) {
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db_);
        return IsBusy(rc)     ? OpenResult::Busy
               : IsDamage(rc) ? OpenResult::Damaged
                              : OpenResult::ReadOnlyLoaded;
    };
    int rc = SQLITE_OK;
    // A new file takes small pages: a commit rewrites the pages it touches, and the game's few small keys
    // fit a 1 KiB page as well as a 4 KiB one, so the disk sees a quarter of the bytes. Older files keep
    // theirs.
    if (fresh) sqlite3_exec(db_, "PRAGMA page_size = 1024", nullptr, nullptr, nullptr);
    // Making a new file holds nothing to lose: its switch to the log and its table wait for no disk sync. A
    // kill or a power cut midway leaves a file that the next start reads as empty or moves aside.
    if (fresh && (rc = sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    Stmt s(raw);
    if (rc != SQLITE_OK) return failed(rc);
    if ((rc = sqlite3_step(s.get())) != SQLITE_ROW) return failed(rc);
    if (std::string_view mode = ColumnText(s.get(), 0); mode != "wal") {
        Log::Warning("prefs: {} cannot use a write-ahead log here (journal mode {})", file.string(), mode);
    }
    s.reset();
    if (fresh && (rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    // The game's commits: each survives a kill, and the log is synced before it is folded back.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    // Reading proves nothing about writing (a folder that takes no journal, a newer file format): write one
    // header field and roll it back.
    if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    rc = sqlite3_exec(db_, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);  // never lands
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return IsBusy(rc) ? OpenResult::Busy : OpenResult::ReadOnlyLoaded;

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const auto& st : statements) {
        rc = sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    return OpenResult::Ok;
}

void PrefsStore::Close() {
    checkpointer_.reset();
    // Folding the log in at close would wait for two disk syncs; the log is as safe beside the file, and the
    // next start folds it in off the frame.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsStore::Remembered& PrefsStore::RememberedFor(std::string_view key) const {
    Remembered& r = remembered_[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % kRemembered];
    if (r.text == key.data() && r.entry && r.entry->first == key) return r;
    // Entries of a const store are only ever changed through its setters.
    auto& values = const_cast<Values&>(values_);
    const auto it = values.find(key);
    r = {key.data(), it == values.end() ? nullptr : &*it, 0};
    return r;
}

template <class T>
const T* PrefsStore::Find(std::string_view key) const {
    const Remembered& r = RememberedFor(key);
    return r.entry ? std::get_if<T>(&r.entry->second) : nullptr;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& def) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : def;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, Value(std::in_place_type<int32_t>, value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(std::in_place_type<float>, value));
}

template <class T>
void PrefsStore::SetKept(const Key& key, T value) {
    if (key.epoch_ != epoch_) {
        Set(key.name_, Value(std::in_place_type<T>, value));
        const auto it = values_.find(key.name_);
        key.entry_ = &*it;
        key.epoch_ = epoch_;
        // Set leaves it unwritten only where the value was already there.
        key.dirtyRound_ = dirty_.contains(key.name_) ? dirtyRound_ : 0;
        return;
    }
    Value& held = key.entry_->second;
    if (T* was = std::get_if<T>(&held)) {
        // Bitwise for floats, as Set compares.
        if (std::bit_cast<std::array<char, sizeof(T)>>(*was) ==
            std::bit_cast<std::array<char, sizeof(T)>>(value))
            return;
        *was = value;
    } else {
        held.template emplace<T>(value);
    }
    if (key.dirtyRound_ == dirtyRound_) return;
    if (!dirty_.contains(key.name_)) dirty_.emplace(key.name_);
    key.dirtyRound_ = dirtyRound_;
}

void PrefsStore::SetInt(const Key& key, int value) { SetKept<int32_t>(key, value); }
void PrefsStore::SetFloat(const Key& key, float value) { SetKept<float>(key, value); }

void PrefsStore::SetString(std::string_view key, const std::string& value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    ForgetEntries();
    if (!dirty_.contains(key)) dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
    // Always marks the store: rows we skipped at load are in the file too, and they go as well.
    values_.clear();
    unreadable_.clear();
    ForgetEntries();
    ClearDirty();
    clearAll_ = true;
}

void PrefsStore::Set(std::string_view key, Value value) {
    Remembered& r = RememberedFor(key);
    if (!r.entry) {
        r.entry = &*values_.emplace(std::string(key), std::move(value)).first;
    } else {
        Value& held = r.entry->second;
        // Bitwise for floats, so -0.0 after 0.0 is a change and NaN after the same NaN is not.
        const bool same =
            held.index() == value.index() &&
            (std::holds_alternative<float>(value) ? std::bit_cast<uint32_t>(std::get<float>(value)) ==
                                                        std::bit_cast<uint32_t>(std::get<float>(held))
                                                  : held == value);
        if (same) return;
        held = std::move(value);
    }
    if (r.dirtyRound == dirtyRound_) return;
    if (!dirty_.contains(key)) dirty_.emplace(key);
    r.dirtyRound = dirtyRound_;
}

void PrefsStore::Commit() {
    promptly_ = false;
    if (!Dirty()) return;
    lastCommit_ = lastFrame_;
    lastWallCommit_ = wallClock_();
    if (!db_) {
        ClearDirty();
        clearAll_ = false;
        return;
    }
    // Only a commit outside the frame policy (a save, a pause, quitting) can meet a checkpoint under way.
    if (checkpointer_) checkpointer_->WaitIdle();
    std::string why;
    const bool written = WriteChanges(why);
    if (checkpointWanted_ && checkpointer_) {
        checkpointWanted_ = false;
        checkpointer_->Request();
    }
    if (!written) {
        // Said once per run of failures: the next commits try again.
        if (!failing_) {
            Log::Error("prefs: cannot write {} ({}); keeping the changes to try again", file_.string(), why);
        }
        failing_ = true;
        return;
    }
    if (failing_) Log::Info("prefs: {} is written again", file_.string());
    failing_ = false;
    ClearDirty();
    clearAll_ = false;
}

void PrefsStore::EndFrame(double gameTime) {
    lastFrame_ = gameTime;
    if (!Dirty()) {
        promptly_ = false;
        return;
    }
    const double since = gameTime - lastCommit_;
    if (since < 0) {  // a clock that went back (a new run of frames) holds nothing back
        Commit();
        return;
    }
    // The wall clock is read only once the game's clock allows a commit: most frames never pay for it.
    if (!promptly_ && (since < kCommitInterval || wallClock_() - lastWallCommit_ < kCommitInterval)) return;
    // A checkpoint under way would hold the commit up in SQLite's locks for as long as its disk sync takes;
    // it ends within milliseconds, and the commit goes at the first frame after.
    if (CheckpointBusy()) return;
    Commit();
}

std::optional<std::filesystem::path> PrefsStore::KeepCopyBeside(std::string_view what, std::string_view text,
                                                                std::string& why) const {
    if (origin_.empty()) {
        why = "the preferences have no file";
        return std::nullopt;
    }
    const fs::path base = WithSuffix(origin_, fmt::format(".{}-{}", what, Stamp()));
    fs::path copy = WithSuffix(base, ".txt");
    std::error_code ec;
    for (int n = 1; fs::exists(copy, ec); ++n) copy = WithSuffix(base, fmt::format("-{}.txt", n));
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        why = fmt::format("cannot write {}", copy.string());
        fs::remove(copy, ec);
        return std::nullopt;
    }
    return copy;
}

std::optional<std::filesystem::path> PrefsStore::KeepFileCopyBeside(std::string_view what,
                                                                    std::string& why) const {
    why.clear();
    if (!db_) return std::nullopt;  // playing in memory: no file of ours to lose
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT EXISTS (SELECT 1 FROM prefs)", -1, &raw, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    Stmt any(raw);
    if (sqlite3_step(any.get()) != SQLITE_ROW) {
        why = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    const bool holdsAny = sqlite3_column_int(any.get(), 0) != 0;
    any.reset();  // a statement still running would keep VACUUM from starting
    if (!holdsAny) return std::nullopt;
    const fs::path base = WithSuffix(origin_, fmt::format(".{}-{}", what, Stamp()));
    fs::path copy = base;
    std::error_code ec;
    for (int n = 1; fs::exists(copy, ec); ++n) copy = WithSuffix(base, fmt::format("-{}", n));
    // A whole database of its own, the write-ahead log folded in, whatever a plain file copy would catch.
    raw = nullptr;
    sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &raw, nullptr);
    Stmt vacuum(raw);
    sqlite3_bind_text(vacuum.get(), 1, copy.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(vacuum.get()) != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        fs::remove(copy, ec);
        return std::nullopt;
    }
    return copy;
}

bool PrefsStore::WriteChanges(std::string& why) {
    auto step = [&](sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    };

    if (!step(begin_)) return fail();
    if (clearAll_ && !step(deleteAll_)) return fail();
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (!step(delete_)) return fail();
            continue;
        }
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int32_t* i = std::get_if<int32_t>(&it->second)) {
            sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
            if (std::isnan(*f)) {
                sqlite3_bind_null(upsert_, 3);
            } else {
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
            }
        } else {
            const std::string& s = std::get<std::string>(it->second);
            sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (!step(upsert_)) return fail();
    }
    if (!step(commit_)) return fail();
    return true;
}

}  // namespace engine
