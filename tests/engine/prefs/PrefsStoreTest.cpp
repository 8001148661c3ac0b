// The preferences store: typed values, what a commit writes to the file, surviving a kill, and damaged
// files that are moved aside instead of crashing the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/FaultVfs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A plain connection to the file, the way a player's sqlite3 shell would see it.
class Db {
public:
    // SQLite leaves a handle in db_ even when the open fails, so the error text can be read from
    // it and the destructor can close it. A failed open fails the test but does not stop it. No
    // busy timeout is set here, so a statement that meets another connection's lock fails at once.
    explicit Db(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs every statement in the string in turn and stops at the first error, so one call can
    // create a table and fill it.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        // SQLite allocates the message, so it is released here; after a success the pointer is
        // still null and freeing it does nothing.
        sqlite3_free(error);
    }
    // The first column of each row, as text ("NULL" for a null).
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        int rc;
        // The loop ends on SQLITE_DONE or on an error. After an error the rows read so far are
        // still returned, with the failure recorded below.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The byte count is asked for after the text, since fetching the text may convert the
            // value. Building from a length keeps any NUL characters inside it.
            out.emplace_back(text ? std::string(text, sqlite3_column_bytes(s, 0)) : "NULL");
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        // Finalizing ends the read, so outside an explicit transaction the next query sees what
        // other connections have committed since. An unfinalized statement would also make
        // sqlite3_close refuse with SQLITE_BUSY.
        sqlite3_finalize(s);
        return out;
    }
    // No rows and a first row holding empty text both come back as "".
    std::string Text(const std::string& sql) {
        std::vector<std::string> rows = Column(sql);
        return rows.empty() ? "" : rows.front();
    }

private:
    sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as an empty string, because the stream iterator is at its end
// from the start.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed before the function returns and a store
// opened next sees all the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The generator's sequence is fixed by its seed, so a failing run can be repeated byte for byte;
// different seeds keep the damaged file and its companions from holding the same bytes.
std::string Garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Gives each test its own folder and one path in it. The fixture outlives the locals of a test
// body, so stores and connections declared there close before the folder is removed.
class PrefsFile : public testing::Test {
protected:
    std::unique_ptr<PrefsStore> Open() { return PrefsStore::OpenFile(file_); }
    // Files named FILE.damaged-*, companions left out.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_.Path())) {
            std::string name = entry.path().filename().string();
            // The damage test expects exactly one match per moved file and appends "-wal" to it to
            // find the companion, so counting companions here would break its size check.
            if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Must stay declared before file_, whose initializer asks it for the path.
    test::TempFolder folder_;
    fs::path file_ = folder_.Path() / "prefs.sqlite3";
};

TEST_F(PrefsFile, EachTypeReadsBackExactlyAfterReopen) {
    // Values that a detour through rounded decimal text or a zero check would spoil: 0.1f has no
    // exact binary form, the two zeros differ only in sign, and denorm_min is the smallest
    // positive float.
    const float floats[] = {0.1f,
                            1e-30f,
                            -0.0f,
                            0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            1e38f,
                            16777216.f,
                            -123456.789f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN, 1 << 24};
    // The string with a NUL is built with its length, 3 + 1 + 6 = 10; from a bare literal it would
    // end after "nul".
    const std::string strings[] = {"",
                                   "plain",
                                   "it's \"quoted\"; DROP TABLE prefs; --",
                                   "Zoë — 建筑 🏗️ ñ",
                                   std::string("nul\0inside", 10),
                                   std::string(100000, 'w')};
    {
        auto store = Open();
        for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store->SetString("s" + std::to_string(i), strings[i]);
        // Kept out of the table because a NaN never equals itself. The check at the end asks only
        // that it is still a NaN, not that its bits are the same.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->Commit();
    }
    auto store = Open();
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        // Bits are compared because -0.0f == 0.0f would hide a lost sign. The default 42 is not in
        // the table, so a missing key cannot pass for a stored value.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 42.f)),
                  std::bit_cast<uint32_t>(floats[i]));
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), strings[i]) << "string " << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.f)));
}

TEST_F(PrefsFile, FileHoldsOneTypedRowPerKey) {
    {
        auto store = Open();
        store->SetInt("coins", 12);
        store->SetFloat("speed", 1.5f);
        store->SetString("name", "Crew");
        // The same key under two types must leave one row, of the later type.
        store->SetInt("switch", 1);
        store->SetString("switch", "now text");
        store->Commit();
    }
    Db db(file_);
    EXPECT_EQ(db.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    // WAL mode is recorded in the file itself, so a fresh connection reports it after the store
    // has closed.
    EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
    // The value column has no declared type, so SQLite converts nothing on the way in and typeof
    // shows the form the store wrote: 12 as integer, 1.5 as real.
    EXPECT_EQ(
        db.Column(
            "SELECT key || ' ' || type || ' ' || typeof(value) || ' ' || value FROM prefs ORDER BY key"),
        (std::vector<std::string>{"coins int integer 12", "name string text Crew", "speed float real 1.5",
                                  "switch string text now text"}));
}

TEST(PrefsStore, ReadsUnderAnotherTypeGiveTheDefaultAndNewTypeReplaces) {
    auto store = PrefsStore::InMemory();
    // The order matters: the index of a setter is the number the checks below compare with stored,
    // so 0 is int, 1 is float and 2 is string.
    const std::function<void(PrefsStore&)> setters[] = {
        [](PrefsStore& s) { s.SetInt("k", 5); },
        [](PrefsStore& s) { s.SetFloat("k", 2.5f); },
        [](PrefsStore& s) { s.SetString("k", "text"); },
    };
    // Set each type over whatever the key held before; only a read under the current type sees it.
    for (int stored = 0; stored < 3; ++stored) {
        SCOPED_TRACE(stored);
        setters[stored](*store);
        EXPECT_TRUE(store->HasKey("k"));
        EXPECT_EQ(store->GetInt("k", -7), stored == 0 ? 5 : -7);
        EXPECT_EQ(store->GetFloat("k", -7.f), stored == 1 ? 2.5f : -7.f);
        EXPECT_EQ(store->GetString("k", "def"), stored == 2 ? "text" : "def");
    }
    // The loop went from int to float to string; this covers the step from string back to int.
    setters[0](*store);
    EXPECT_EQ(store->GetInt("k", -7), 5);
}

TEST(PrefsStore, ReadsNeverCreateKeysOrChanges) {
    auto store = PrefsStore::InMemory();
    EXPECT_EQ(store->GetInt("missing", 3), 3);
    EXPECT_EQ(store->GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("missing", "def"), "def");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->Dirty());
    // Deleting a key that is not there is no change, so it must not mark the store dirty and cause
    // a write.
    store->DeleteKey("missing");
    EXPECT_FALSE(store->Dirty());
}

TEST_F(PrefsFile, ReopenShowsCommittedStateOnly) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        store->SetString("deleted later", "x");
        store->Commit();
        store->SetInt("kept", 2);
        store->SetFloat("never committed", 1.f);
        store->DeleteKey("deleted later");
        // The scope ends with an overwrite, a new key and a deletion all pending. Closing the
        // store must drop them, so the reopened one still shows 1 and "x".
        EXPECT_TRUE(store->Dirty());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("never committed"));
    EXPECT_EQ(store->GetString("deleted later"), "x");
    EXPECT_FALSE(store->Dirty());
}

TEST_F(PrefsFile, DeleteKeyAndDeleteAllRemoveRows) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        store->Commit();
        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        store->Commit();
    }
    // Stays open while the later stores work on the same file, and reads each of their commits
    // from outside.
    Db db(file_);
    EXPECT_EQ(db.Column("SELECT key FROM prefs ORDER BY key"), (std::vector<std::string>{"b", "c"}));
    // A row the store skips at load goes with DeleteAll too.
    db.Exec("INSERT INTO prefs VALUES ('odd', 'bool', 1)");
    {
        LogCapture log;
        auto store = Open();
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        // Set after DeleteAll but before the commit, so the commit has to clear the old rows first
        // and then write this one.
        store->SetInt("after", 9);
        store->Commit();
    }
    EXPECT_EQ(db.Column("SELECT key FROM prefs"), (std::vector<std::string>{"after"}));
    {
        auto store = Open();
        store->DeleteAll();
        store->Commit();
    }
    EXPECT_EQ(db.Text("SELECT count(*) FROM prefs"), "0");
}

// The game sets the same keys every frame from the same literals, which the store remembers by where their
// text lies: each commit must still write what changed since the one before, a deleted key must stay gone
// until it is set again, and other text in the same buffer is another key.
TEST_F(PrefsFile, KeysSetEveryFrameAreWrittenByEachCommitAndForgottenWhenDeleted) {
    // One constant gives every call the same text at the same address, which is the case the
    // store's remembered keys serve.
    static constexpr std::string_view kDamage = "DamagedHouseValue";
    auto store = Open();
    Db db(file_);
    const std::string row = "SELECT value FROM prefs WHERE key = 'DamagedHouseValue'";
    for (int frame = 1; frame <= 3; ++frame) {
        store->SetFloat(kDamage, static_cast<float>(frame));
        store->Commit();
        // SQLite renders a whole real with one decimal, so frame 2 reads back as "2.0".
        EXPECT_EQ(db.Text(row), std::to_string(frame) + ".0");
        store->SetFloat(kDamage, static_cast<float>(frame));
        EXPECT_FALSE(store->Dirty()) << "the same value again is no change";
    }

    // Nothing is committed from here until the end of the test. The file still holds 3.0, and the
    // one commit below must write the net result of two deletions and two sets, 8.0.
    store->DeleteKey(kDamage);
    EXPECT_EQ(store->GetFloat(kDamage, -1.0f), -1.0f);
    store->SetFloat(kDamage, 7.0f);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey(kDamage));
    EXPECT_EQ(store->GetFloat(kDamage, -1.0f), -1.0f);
    store->SetFloat(kDamage, 8.0f);

    std::string buffer = "first";
    store->SetInt(buffer, 1);
    // Both words have five letters, so the text is replaced in place: address and length stay the
    // same and only the characters tell the keys apart. A lookup by address alone would wrongly
    // return 1 here.
    buffer.replace(0, buffer.size(), "other");
    EXPECT_EQ(store->GetInt(buffer, -1), -1);
    store->SetInt(buffer, 2);
    store->Commit();
    EXPECT_EQ(db.Column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"DamagedHouseValue=8.0", "first=1", "other=2"}));
}

// A kept key holds its entry between sets: it must still write each change, notice when the store it was
// kept for forgot its entries (a delete, another store), and mix with sets by the key's text.
TEST_F(PrefsFile, AKeptKeyWritesEachChangeAndFollowsDeletesAndOtherStores) {
    const PrefsStore::Key damage("DamagedHouseValue");
    const PrefsStore::Key level("SavedDamageOnLevel");
    auto store = Open();
    Db db(file_);
    const auto rows = [&] { return db.Column("SELECT key || '=' || value FROM prefs ORDER BY key"); };

    // Already there with this value when first kept: no change, yet the next change is one.
    store->SetInt("SavedDamageOnLevel", 3);
    store->Commit();
    store->SetInt(level, 3);
    EXPECT_FALSE(store->Dirty());
    store->SetInt(level, 4);
    EXPECT_TRUE(store->Dirty());

    for (int frame = 1; frame <= 3; ++frame) {
        store->SetFloat(damage, static_cast<float>(frame));
        store->SetInt(level, 4);
        store->Commit();
        EXPECT_EQ(rows(), (std::vector<std::string>{"DamagedHouseValue=" + std::to_string(frame) + ".0",
                                                    "SavedDamageOnLevel=4"}));
        store->SetFloat(damage, static_cast<float>(frame));
        EXPECT_FALSE(store->Dirty()) << "the same value again is no change";
    }
    store->SetFloat(damage, -0.0f);
    store->SetFloat(damage, 0.0f);  // bitwise, as by the key's text: -0 then 0 is a change
    store->Commit();
    EXPECT_EQ(db.Text("SELECT value FROM prefs WHERE key = 'DamagedHouseValue'"), "0.0");
    store->SetFloat(damage, 0.0f);
    EXPECT_FALSE(store->Dirty());

    // Another type under the key replaces it; the text's setters and the kept key see the same entry.
    store->SetString("SavedDamageOnLevel", "five");
    store->SetInt(level, 5);
    EXPECT_EQ(store->GetInt("SavedDamageOnLevel"), 5);
    store->SetInt("SavedDamageOnLevel", 6);
    store->SetInt(level, 6);
    store->Commit();
    EXPECT_EQ(rows(), (std::vector<std::string>{"DamagedHouseValue=0.0", "SavedDamageOnLevel=6"}));

    store->DeleteKey("DamagedHouseValue");
    store->SetFloat(damage, 0.0f);
    store->DeleteAll();
    store->SetInt(level, 7);
    store->Commit();
    EXPECT_EQ(rows(), (std::vector<std::string>{"SavedDamageOnLevel=7"}));

    // A key kept for a store since closed is looked up afresh in the next one.
    store.reset();
    auto next = Open();
    next->SetInt(level, 7);
    EXPECT_FALSE(next->Dirty());
    next->SetFloat(damage, 2.0f);
    next->Commit();
    EXPECT_EQ(rows(), (std::vector<std::string>{"DamagedHouseValue=2.0", "SavedDamageOnLevel=7"}));
}

TEST_F(PrefsFile, CommitWritesNothingWhenNothingChanged) {
    auto store = Open();
    store->SetInt("coins", 10);
    store->SetFloat("zero", 0.f);
    store->Commit();
    EXPECT_FALSE(store->Dirty());

    Db other(file_);
    // data_version changes only when some other connection has changed the file, and its values
    // compare only within one connection, so both readings come from this same one.
    const std::string before = other.Text("PRAGMA data_version");
    store->Commit();
    store->SetInt("coins", 10);
    store->SetFloat("zero", 0.f);
    store->GetInt("coins");
    EXPECT_FALSE(store->Dirty());
    store->Commit();
    EXPECT_EQ(other.Text("PRAGMA data_version"), before);

    store->SetFloat("zero", -0.0f);  // a different float, though it compares equal
    EXPECT_TRUE(store->Dirty());
    store->Commit();
    EXPECT_FALSE(store->Dirty());
    EXPECT_NE(other.Text("PRAGMA data_version"), before);
}

// A pipe may hand over fewer bytes than asked, so it reads on until the int is whole. False means
// an error or that every write end is closed; value may then be partly filled.
bool ReadInt(int fd, int& value) {
    char* p = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, p + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child commits a counter and two values derived from it in a tight loop and reports each committed
// counter through a pipe; the parent kills it mid-way. The reopened file must be intact, hold at least the
// last reported counter, and never a half-written commit.
TEST_F(PrefsFile, KillLosesAtMostTheUncommittedFrame) {
    const std::string pad(1500, 'p');  // fills the log quickly, so some kills land near a checkpoint
    // The file is kept between rounds, so each round must start from at least the counter the one
    // before left behind.
    int committedBefore = 0;
    for (int reportsBeforeKill : {1, 40, 300, 900}) {
        SCOPED_TRACE(reportsBeforeKill);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store or connection open at this point. SQLite connections must not be
        // carried across a fork, so the child opens its own.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = PrefsStore::OpenFile(file_);
            // On a new file the counter reads as 0, so the first commit holds 1; later rounds go
            // on from the value that survived.
            for (int i = store->GetInt("counter") + 1;; ++i) {
                store->SetInt("counter", i);
                store->SetString("text", std::to_string(i) + pad);
                store->SetFloat("half", static_cast<float>(i) * 0.5f);
                store->Commit();
                // A counter is reported only after its commit has gone through, which lets the
                // parent treat each report as a promise. _exit ends the child without running the
                // test program's own exit handlers.
                if (store->Dirty() || write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
            }
        }
        // The parent must give up its copy of the write end, or the draining loop below would
        // never see the end of the pipe and would hang.
        close(fds[1]);
        int last = committedBefore;
        int reports = 0;
        for (int value; reports < reportsBeforeKill && ReadInt(fds[0], value); ++reports) last = value;
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child runs on between the last counted report and the kill, so the pipe can hold
        // more reports; the last of them sets the true lower bound.
        for (int value; ReadInt(fds[0], value);) last = value;  // reported before it died
        close(fds[0]);
        ASSERT_EQ(reports, reportsBeforeKill) << "the child stopped on its own";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        {
            // The first connection after the kill, so SQLite's recovery from the log happens here.
            // It closes before the store opens the file.
            Db db(file_);
            EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
        }
        LogCapture log;
        auto store = PrefsStore::OpenFile(file_);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const int counter = store->GetInt("counter");
        // More than the last report is allowed: a kill between commit and write leaves, say, 41 in
        // the file when only 40 was reported.
        EXPECT_GE(counter, last);
        const std::string text = store->GetString("text");
        // A plain truth check with a shortened message, so a failure does not print the 1500
        // padding characters.
        EXPECT_TRUE(text == std::to_string(counter) + pad)
            << "text of another commit: " << text.substr(0, 12) << "... for counter " << counter;
        EXPECT_EQ(store->GetFloat("half"), static_cast<float>(counter) * 0.5f);
        committedBefore = counter;
    }
}

TEST_F(PrefsFile, FailedCommitKeepsChangesForTheNextTry) {
    auto store = Open();
    store->SetInt("coins", 1);
    store->Commit();

    LogCapture log;
    Db other(file_);
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock like a second writer would
    store->SetInt("coins", 2);
    store->SetString("name", "blocked");
    store->Commit();
    EXPECT_TRUE(store->Dirty());
    store->Commit();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one line per run of failures, not one per frame";
    EXPECT_TRUE(log.Contains(file_.string()));

    // This transaction changed nothing; ending it only releases the write lock.
    other.Exec("COMMIT");
    store->Commit();
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(other.Column("SELECT value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"2", "blocked"}));
}

// The disk fills up halfway through writing a commit. The file-size limit applies to the whole process, so
// this runs in a child that reports through its exit code.
TEST_F(PrefsFile, CommitThatRunsOutOfSpaceIsRolledBackAndRetried) {
    {
        auto store = Open();
        store->SetInt("coins", 1);
        store->Commit();
    }
    // One MiB against the 256 KiB limit set below, so the commit cannot fit however the file is
    // laid out.
    const std::string big(1 << 20, 'b');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default a write past the limit kills the process with this signal. With it ignored
        // the write fails with an error instead, as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        LogCapture log;
        auto store = PrefsStore::OpenFile(file_);
        rlimit full{}, roomy{};
        getrlimit(RLIMIT_FSIZE, &roomy);
        full = roomy;
        // Only the soft limit is lowered; the hard one stays, so the process may raise it again
        // for the retry.
        full.rlim_cur = 256 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(10);
        store->SetInt("coins", 2);
        store->SetString("big", big);
        store->Commit();
        if (!store->Dirty()) _exit(11);
        if (log.Count(LogLevel::Error) != 1) _exit(12);
        if (setrlimit(RLIMIT_FSIZE, &roomy) != 0) _exit(13);
        store->Commit();
        if (store->Dirty()) _exit(14);
        // _exit runs no destructors, so the store is never closed in the child. What the parent
        // reads below has to come from the commit itself. The codes 10 to 14 tell which step
        // failed.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    Db db(file_);
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetString("big"), big);
}

// One way of spoiling the file. name becomes part of the test's name, so it may hold only letters,
// digits and underscores; movedAside picks which outcome the test expects.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    bool movedAside;
};

class DamagedFile : public PrefsFile, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, OpensEmptyAndMovesTheOriginalAside) {
    GetParam().make(file_);
    // Taken before the store opens the file, since opening puts a new file in its place.
    const std::string original = ReadBytes(file_);
    const std::string originalWal =
        fs::exists(file_.string() + "-wal") ? ReadBytes(file_.string() + "-wal") : "";

    LogCapture log;
    auto store = Open();
    ASSERT_NE(store, nullptr);
    // A store that had fallen back to memory would have an empty path here.
    EXPECT_EQ(store->File(), file_);
    EXPECT_FALSE(store->HasKey("coins"));

    std::vector<fs::path> aside = Aside();
    if (GetParam().movedAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        if (!originalWal.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
        }
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(file_.string()));
        EXPECT_TRUE(log.Contains(aside[0].string()));
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }

    // The new file is a working store.
    store->SetInt("coins", 5);
    store->Commit();
    // Closed before reopening, and the log cleared of the first open's error, so the 5 must come
    // from the new file and any error counted below belongs to the second open.
    store.reset();
    log.Clear();
    store = Open();
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

void MakeRealStore(const fs::path& file) {
    {
        auto store = PrefsStore::OpenFile(file);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
        store->SetInt("coins", 99);
        store->Commit();
    }
    Db(file).Exec("PRAGMA wal_checkpoint(TRUNCATE)");  // all in the file, so damage to it is damage
}

INSTANTIATE_TEST_SUITE_P(
    PrefsFile, DamagedFile,
    testing::Values(
        // SQLite reads an empty file as an empty database: nothing to move aside.
        DamageCase{"EmptyFile", [](const fs::path& f) { WriteBytes(f, ""); }, false},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& f) {
                       MakeRealStore(f);
                       fs::resize_file(f, fs::file_size(f) / 2);
                   },
                   true},
        DamageCase{"HeaderOnly",
                   [](const fs::path& f) {
                       MakeRealStore(f);
                       // A SQLite file starts with a 100-byte header, so this leaves a valid start
                       // with no page content behind it.
                       fs::resize_file(f, 100);
                   },
                   true},
        DamageCase{"GarbageWithCompanions",
                   [](const fs::path& f) {
                       WriteBytes(f, Garbage(8192, 1));
                       WriteBytes(f.string() + "-wal", Garbage(4096, 2));
                       WriteBytes(f.string() + "-shm", Garbage(32768, 3));
                   },
                   true},
        DamageCase{
            "OtherTablesOnly",
            [](const fs::path& f) {
                // The temporary connection closes at the end of the statement, before the test
                // reads the original bytes. The database itself is sound, but it has no prefs
                // table.
                Db(f).Exec(
                    "CREATE TABLE settings (name TEXT, value); INSERT INTO settings VALUES ('coins', 1)");
            },
            true},
        DamageCase{"PrefsTableOfAnotherShape",
                   [](const fs::path& f) {
                       // The table has the right name but no type column, so its rows cannot be
                       // read as typed values.
                       Db(f).Exec(
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES "
                           "('coins', 1)");
                   },
                   true}),
    [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsFile, BadRowsAreSkippedWithAWarning) {
    {
        Db db(file_);
        db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        // Three good rows, then seven that each break one rule: text or a real under int,
        // 4294967296 past INT_MAX, 1e300 past FLT_MAX, a blob under string, the unknown type bool,
        // and a key that is a blob. The untyped value column stores '7' and 7.0 as given.
        db.Exec(
            "INSERT INTO prefs VALUES ('coins', 'int', 7), ('speed', 'float', 0.25), ('name', 'string', "
            "'Crew'),"
            "('int as text', 'int', '7'), ('int as real', 'int', 7.0), ('too big', 'int', 4294967296),"
            "('float too big', 'float', 1e300), ('blob string', 'string', x'6869'), ('flag', 'bool', 1),"
            "(x'6b6579', 'int', 1)");
    }
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(store->GetFloat("speed"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Crew");
    for (const char* bad :
         {"int as text", "int as real", "too big", "float too big", "blob string", "flag", "key"}) {
        EXPECT_FALSE(store->HasKey(bad)) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
    EXPECT_TRUE(log.Contains("flag"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Bad rows alone do not count as damage: the file stays in place and its good rows are used.
    EXPECT_TRUE(Aside().empty());
}

TEST_F(PrefsFile, FallsBackToMemoryWhenNoFileCanBeCreated) {
    // A plain file where the path needs a folder makes creation fail for every user, even root,
    // which file permissions would not.
    WriteBytes(folder_.Path() / "blocker", "a file where a folder should be");
    LogCapture log;
    auto store = PrefsStore::OpenFile(folder_.Path() / "blocker" / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->File().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("blocker"));
    store->SetInt("coins", 3);
    store->Commit();
    EXPECT_FALSE(store->Dirty());
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(PrefsFile, EndOfFrameCommitsAtMostEveryQuarterSecondAndAtOnceWhenAsked) {
    auto store = Open();
    double wall = 0;  // a player at 1x: the wall clock keeps pace with the game's
    store->SetWallClock([&] { return wall; });
    Db other(file_);
    std::string version = other.Text("PRAGMA data_version");
    int commits = 0;
    auto frame = [&](double time, bool change) {
        if (change) store->SetFloat("coins", static_cast<float>(time));
        wall = time;
        store->EndFrame(time);
        const std::string now = other.Text("PRAGMA data_version");
        if (now != version) ++commits;
        version = now;
    };

    frame(10.0, true);
    EXPECT_EQ(commits, 1) << "the first change after a quiet spell goes at once";
    for (int k = 1; k < 15; ++k) frame(10.0 + k / 60.0, true);
    EXPECT_EQ(commits, 1) << "fourteen changed frames within the quarter second wait";
    EXPECT_TRUE(store->Dirty());
    frame(10.25, false);
    EXPECT_EQ(commits, 2) << "a quarter second on, they go in one commit";
    EXPECT_FLOAT_EQ(std::stof(Db(file_).Text("SELECT value FROM prefs WHERE key = 'coins'")),
                    static_cast<float>(10.0 + 14 / 60.0))
        << "the last frame's value";

    frame(10.26, true);
    EXPECT_EQ(commits, 2);
    store->SetInt("PurchasedWorkers", 1);
    store->CommitAtFrameEnd();
    frame(10.27, false);
    EXPECT_EQ(commits, 3) << "asked for, the commit does not wait";
    store->CommitAtFrameEnd();
    frame(10.28, false);
    EXPECT_EQ(commits, 3) << "nothing changed, nothing written";
    frame(10.29, true);
    EXPECT_EQ(commits, 3) << "the request does not outlive its frame";

    frame(0.5, true);
    EXPECT_EQ(commits, 4) << "a clock that starts again (a new run of frames) holds nothing back";
}

struct ClockCase {
    const char* name;
    double gameStep, wallStep;  // seconds a frame on each clock
    int frames;
    bool askedEachFrame;  // a purchase or a merge in every frame
    int commits;
};

class CommitClocks : public testing::TestWithParam<ClockCase> {};

// A changed frame commits once a quarter second has passed on both the game's clock and the wall clock, so
// a fast-forwarded run commits by the wall clock; what the game asks for goes whatever either clock says.
// Steps are powers of two, so a quarter second falls exactly on a frame.
TEST_P(CommitClocks, ChangedFramesCommitOnceAQuarterSecondHasPassedOnBoth) {
    const ClockCase& c = GetParam();
    auto store = PrefsStore::InMemory();
    double wall = 1000;
    store->SetWallClock([&] { return wall; });
    int commits = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
        store->SetInt("frame", frame);
        if (c.askedEachFrame) store->CommitAtFrameEnd();
        store->EndFrame(5.0 + frame * c.gameStep);
        commits += !store->Dirty();
        wall += c.wallStep;
    }
    EXPECT_EQ(commits, c.commits);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, CommitClocks,
    testing::Values(
        // Four seconds at 64 frames a second: one commit a quarter second, the first at once.
        ClockCase{"PlayerAtOneTimes", 1.0 / 64, 1.0 / 64, 256, false, 16},
        // A headless run at 1024x: forty seconds of play in a little less than 40 ms of wall clock.
        ClockCase{"FastForwardCommitsByTheWallClock", 1.0 / 64, 1.0 / 65536, 2560, false, 1},
        ClockCase{"FastForwardForASecondOfWallClock", 1.0 / 64, 1.0 / 1024, 1024, false, 4},
        // Frames that take longer than they show (a loaded machine): the game's clock holds back.
        ClockCase{"SlowFramesCommitByTheGameClock", 1.0 / 64, 1.0 / 4, 64, false, 4},
        ClockCase{"AskedForCommitsWaitForNeitherClock", 1.0 / 64, 1.0 / 65536, 100, true, 100}),
    [](const testing::TestParamInfo<ClockCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsFile, CommitsNeverFoldTheLogBackThemselves) {
    auto store = Open();
    const std::string pad(3000, 'p');  // about a page a commit
    auto checkpointed = [&](int before) {
        for (int wait = 0; wait < 500 && store->CheckpointsCompleted() == before; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return store->CheckpointsCompleted() > before;
    };
    // Bursts of commits with room between them, as frames leave: the checkpointer's thread folds the log in
    // and the next commit starts it again from the top.
    for (int burst = 0; burst < 12; ++burst) {
        const int before = store->CheckpointsCompleted();
        for (int i = 0; i < 150; ++i) {
            store->SetString("text", std::to_string(burst * 1000 + i) + pad);
            store->Commit();
        }
        EXPECT_TRUE(checkpointed(before)) << "burst " << burst;
    }
    const auto wal = fs::file_size(file_.string() + "-wal");
    EXPECT_LT(wal, 2u << 20) << "the log is reused after each checkpoint instead of growing";
    store->SetString("text", "last");
    store->Commit();
    store.reset();
    EXPECT_TRUE(fs::exists(file_.string() + "-wal")) << "closing leaves the rest to the next start";
    store = Open();
    EXPECT_EQ(store->GetString("text"), "last");
    EXPECT_TRUE(checkpointed(0)) << "the next start folds it in";
}

// A new file holds nothing to lose, and a closed store's log is as safe beside the file as in it: making a
// store, committing and closing it wait on no disk sync. The log is still synced before it is folded back,
// on the checkpointer's thread.
TEST_F(PrefsFile, MakingCommittingAndClosingAStoreWaitOnNoDiskSync) {
    test::FaultVfs vfs;
    {
        auto store = Open();
        ASSERT_EQ(store->File(), file_);
        for (int i = 1; i <= 5; ++i) {
            store->SetInt("coins", i);
            store->Commit();
        }
    }
    EXPECT_EQ(vfs.MainThreadSyncs(), 0);
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 5);
    for (int wait = 0; wait < 500 && store->CheckpointsCompleted() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(store->CheckpointsCompleted(), 1) << "the next start folds the log in";
    EXPECT_GE(vfs.OtherThreadSyncs(), 2) << "the log, then the file";
    EXPECT_EQ(vfs.MainThreadSyncs(), 0);
}

TEST_F(PrefsFile, CommitUnderAnotherWritersLockDoesNotWait) {
    auto store = Open();
    Db other(file_);
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("coins", 2);
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 20; ++frame) store->Commit();
    const auto spent = std::chrono::steady_clock::now() - start;
    // The budget comes to one millisecond a try, so even a short wait on the lock in each commit
    // would go over it.
    EXPECT_LT(spent, std::chrono::milliseconds(20)) << "twenty tries, no waiting on the lock";
    EXPECT_TRUE(store->Dirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    other.Exec("ROLLBACK");
    store->Commit();
    EXPECT_FALSE(store->Dirty());
}

struct ReadOnlyCase {
    const char* name;
    const char* cause;  // what the one log line says
    // Modes for everyone, because the child may run as another user, while the folder is created
    // for its owner alone. 0555 still lets the child enter and read but not create files beside
    // the database.
    mode_t folderMode, fileMode;
    bool newerFormat;
};

class ReadOnlyStore : public PrefsFile, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, LoadsKeepsTheFileAndPlaysOnInMemory) {
    const ReadOnlyCase& c = GetParam();
    {
        auto store = Open();
        store->SetInt("coins", 99);
        store->SetString("WorkersDatas", "[]");
        store->Commit();
    }
    if (c.newerFormat) {
        std::string bytes = ReadBytes(file_);
        bytes[18] = 3;  // the format version needed to write: newer than ours
        WriteBytes(file_, bytes);
    }
    const std::string before = ReadBytes(file_);
    fs::permissions(file_, static_cast<fs::perms>(c.fileMode));
    fs::permissions(folder_.Path(), static_cast<fs::perms>(c.folderMode));

    const int failed = test::AsUnprivileged([&] {
        LogCapture log;
        auto store = PrefsStore::OpenFile(file_);
        if (store->GetInt("coins") != 99) return 1;
        if (!store->File().empty()) return 2;
        if (log.Count(LogLevel::Error) != 1 || !log.Contains(c.cause) || !log.Contains(file_.string()))
            return 3;
        store->SetInt("coins", 5);
        store->Commit();
        if (store->GetInt("coins") != 5 || store->Dirty()) return 4;
        return 0;
    });
    fs::permissions(folder_.Path(), fs::perms::owner_all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(ReadBytes(file_), before) << "the file is left exactly as it was";
}

INSTANTIATE_TEST_SUITE_P(
    PrefsFile, ReadOnlyStore,
    testing::Values(ReadOnlyCase{"ReadOnlyFile", "the file is read-only", 0777, 0444, false},
                    ReadOnlyCase{"ReadOnlyFolder", "is read-only", 0555, 0666, false},
                    ReadOnlyCase{"NewerFormat", "newer file format", 0777, 0666, true}),
    [](const testing::TestParamInfo<ReadOnlyCase>& p) { return std::string(p.param.name); });

std::string Joined(const LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
}

struct DiskFaultCase {
    const char* name;
    test::FaultVfs::Fault fault;
    enum { Saved, SavedByAnOldVersion, None } store;  // an old version kept a rollback journal
    bool plays;  // this run plays on from the file's values, not from defaults
};

class DiskFaultAtOpen : public PrefsFile, public testing::WithParamInterface<DiskFaultCase> {};

// A full disk or a failing one says nothing about the file: it stays where it is, untouched, the run plays
// on in memory, said in one line, and the next start with a working disk goes on from it.
TEST_P(DiskFaultAtOpen, KeepsTheFileAndPlaysOnInMemory) {
    const DiskFaultCase& c = GetParam();
    if (c.store != DiskFaultCase::None) {
        auto store = Open();
        store->SetInt("CurrentLevelNumber", 47);
        store->SetString("WorkersDatas", R"([{"guid":"a","level":3}])");
        store->Commit();
    }
    if (c.store == DiskFaultCase::SavedByAnOldVersion) Db(file_).Exec("PRAGMA journal_mode = DELETE");
    auto bytes = [&](const char* suffix) {
        const fs::path f = file_.string() + suffix;
        return fs::exists(f) ? ReadBytes(f) : "(none)";
    };
    const std::string file = bytes(""), wal = bytes("-wal");

    {
        test::FaultVfs vfs;
        vfs.Fail(c.fault);
        LogCapture log;
        auto store = Open();
        EXPECT_GT(vfs.Failed(), 0) << "the fault was never met";
        EXPECT_TRUE(store->File().empty());
        EXPECT_EQ(store->GetInt("CurrentLevelNumber", 1), c.plays ? 47 : 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(file_.string()) && log.Contains("stays as it is")) << Joined(log);
        EXPECT_FALSE(log.Contains("damaged")) << Joined(log);
        store->SetInt("CurrentLevelNumber", 48);
        store->Commit();
        EXPECT_FALSE(store->Dirty());
    }
    EXPECT_TRUE(Aside().empty());
    if (c.store != DiskFaultCase::None) {
        EXPECT_EQ(bytes(""), file) << "the file is left exactly as it was";
        EXPECT_EQ(bytes("-wal"), wal);
    }

    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->File(), file_);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Joined(log);
    EXPECT_EQ(store->GetInt("CurrentLevelNumber", 1), c.store == DiskFaultCase::None ? 1 : 47);
}

using Op = test::FaultVfs::Op;
INSTANTIATE_TEST_SUITE_P(
    PrefsFile, DiskFaultAtOpen,
    testing::Values(
        // How a full disk shows when a store in log mode opens: the log's shared index cannot grow.
        DiskFaultCase{"FullDiskGrowingTheLogIndex",
                      {Op::ShmMap, SQLITE_IOERR_SHMSIZE, "-shm"},
                      DiskFaultCase::Saved,
                      true},
        DiskFaultCase{"ReadErrorInTheFile", {Op::Read, SQLITE_IOERR_READ, ""}, DiskFaultCase::Saved, false},
        DiskFaultCase{
            "ReadErrorInTheLog", {Op::Read, SQLITE_IOERR_READ, "-wal"}, DiskFaultCase::Saved, false},
        DiskFaultCase{"LogCannotBeOpened", {Op::Open, SQLITE_CANTOPEN, "-wal"}, DiskFaultCase::Saved, false},
        // An old file is switched to the log at open, which writes.
        DiskFaultCase{"FullDiskSwitchingToTheLog",
                      {Op::Write, SQLITE_FULL, "*"},
                      DiskFaultCase::SavedByAnOldVersion,
                      true},
        DiskFaultCase{"WriteErrorSwitchingToTheLog",
                      {Op::Write, SQLITE_IOERR_WRITE, "*"},
                      DiskFaultCase::SavedByAnOldVersion,
                      true},
        DiskFaultCase{"ReadErrorMidwayThroughTheLog",
                      {Op::Read, SQLITE_IOERR_READ, "-wal", 3},
                      DiskFaultCase::Saved,
                      false},
        DiskFaultCase{"FullDiskMakingANewFile", {Op::Write, SQLITE_FULL, "*"}, DiskFaultCase::None, false}),
    [](const testing::TestParamInfo<DiskFaultCase>& p) { return std::string(p.param.name); });

struct LeftoverCase {
    const char* name;
    bool store;                      // a good store, all of it in the file
    bool logOfAStore;                // beside it the log and index a closed store leaves
    std::vector<const char*> plant;  // companions written with garbage
    std::vector<const char*> removed;
    bool logMovedAside;
};

class Leftovers : public PrefsFile, public testing::WithParamInterface<LeftoverCase> {};

// What is left beside the store and holds nothing of it is removed, and said in one line; a log without its
// store goes aside under the store's name.
TEST_P(Leftovers, AreRemovedInOneLineOrMovedAside) {
    const LeftoverCase& c = GetParam();
    std::string log;
    if (c.logOfAStore) {
        {
            auto store = Open();
            store->SetInt("CurrentLevelNumber", 47);
            store->Commit();
        }
        log = ReadBytes(file_.string() + "-wal");
        ASSERT_FALSE(log.empty());
        if (!c.store) fs::remove(file_);
    } else if (c.store) {
        MakeRealStore(file_);
        Db(file_).Exec("UPDATE prefs SET value = 47 WHERE key = 'coins'");
    }
    std::map<std::string, std::string> planted;
    for (const char* suffix : c.plant) {
        planted[suffix] = Garbage(4096, static_cast<unsigned>(planted.size()) + 7);
        WriteBytes(file_.string() + suffix, planted[suffix]);
    }

    LogCapture capture;
    auto store = Open();
    EXPECT_EQ(store->File(), file_);
    EXPECT_EQ(log.empty() ? store->GetInt("coins") : store->GetInt("CurrentLevelNumber"), c.store ? 47 : 0)
        << "the store itself is untouched";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << Joined(capture);
    const int lines = (c.removed.empty() ? 0 : 1) + (c.logMovedAside ? 1 : 0);
    EXPECT_EQ(capture.Count(LogLevel::Warning), lines) << Joined(capture);
    for (const char* suffix : c.removed) {
        EXPECT_TRUE(capture.Contains("prefs.sqlite3" + std::string(suffix) + " ("))
            << suffix << Joined(capture);
        if (planted.contains(suffix)) {
            EXPECT_NE(ReadBytes(file_.string() + suffix), planted[suffix]);
        }
    }
    std::vector<fs::path> logsAside;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-") && name.ends_with("-wal"))
            logsAside.push_back(entry.path());
    }
    if (c.logMovedAside) {
        ASSERT_EQ(logsAside.size(), 1u);
        EXPECT_EQ(ReadBytes(logsAside[0]), log);
        EXPECT_TRUE(capture.Contains(logsAside[0].string()));
    } else {
        EXPECT_TRUE(logsAside.empty());
    }
    EXPECT_TRUE(Aside().empty()) << "no store is moved aside";
}

INSTANTIATE_TEST_SUITE_P(
    PrefsFile, Leftovers,
    testing::Values(
        LeftoverCase{"WhatAClosedStoreLeavesIsKept", true, true, {}, {}, false},
        LeftoverCase{"GarbageLogAndIndex", true, false, {"-wal", "-shm"}, {"-wal", "-shm"}, false},
        LeftoverCase{"GarbageJournal", true, false, {"-journal"}, {"-journal"}, false},
        LeftoverCase{"IndexWithoutALog", true, false, {"-shm"}, {"-shm"}, false},
        LeftoverCase{"GarbageJournalBesideALiveLog", true, true, {"-journal"}, {"-journal"}, false},
        LeftoverCase{"LogWithoutItsStore", false, true, {}, {}, true},
        LeftoverCase{"JournalWithoutItsStore", false, false, {"-journal"}, {"-journal"}, false}),
    [](const testing::TestParamInfo<LeftoverCase>& p) { return std::string(p.param.name); });

TEST_F(PrefsFile, KeepsACopyBesideTheFile) {
    auto store = Open();
    std::string why;
    const auto copy = store->KeepCopyBeside("WorkersDatas", "not [a list", why);
    ASSERT_TRUE(copy) << why;
    EXPECT_EQ(copy->parent_path(), folder_.Path());
    EXPECT_TRUE(copy->filename().string().starts_with("prefs.sqlite3.WorkersDatas-"));
    EXPECT_EQ(ReadBytes(*copy), "not [a list");
    // The same name a second time, right after the first, must still lead to a new file.
    const auto second = store->KeepCopyBeside("WorkersDatas", "again", why);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *copy) << "a copy is never overwritten";
    // A store in memory has no file to put a copy beside, so it returns nothing.
    EXPECT_FALSE(PrefsStore::InMemory()->KeepCopyBeside("WorkersDatas", "x", why));
}

}  // namespace
}  // namespace engine
