// A second connection to the same file. Its checkpoint and a commit of the game's must not overlap: the
// commit would fail on SQLite's locks or wait for the checkpoint's disk sync. So the store asks for one right
// after a commit and holds its next commit back while one runs. Failures are not reported: the log only grows
// until the next checkpoint succeeds.
#include "engine/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "engine/core/ThreadSignals.h"

namespace engine {

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_(StartThread([this] { Run(); })) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PrefsCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
        busy_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
}

void PrefsCheckpointer::WaitIdle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return !busy_.load(std::memory_order_acquire) || stopping_; });
}

int PrefsCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void PrefsCheckpointer::Rewind(sqlite3* db) {
    sqlite3_stmt* read = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        version = sqlite3_column_int(read, 0);
    sqlite3_finalize(read);
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; COMMIT";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefsCheckpointer::Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        lock.unlock();

        if (!db) {
            // No URI, no create: the game's connection made the file and keeps it.
            if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK) {
                sqlite3_close_v2(db);
                db = nullptr;
            } else {
                sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
                // Closing this connection must never checkpoint on its own or remove the log under the game.
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            }
        }
        int logFrames = 0, copied = 0;
        const int rc =
            db ? sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied)
               : SQLITE_ERROR;
        // The first commit into a log that starts again from the top syncs its header to disk. Made here,
        // with a write that changes nothing, that sync is not paid by a frame.
        if (rc == SQLITE_OK && logFrames > 0 && copied == logFrames) Rewind(db);

        lock.lock();
        if (rc == SQLITE_OK) ++completed_;
        if (!requested_) busy_.store(false, std::memory_order_release);
        wake_.notify_all();
    }
    busy_.store(false, std::memory_order_release);
    lock.unlock();
    wake_.notify_all();
    sqlite3_close_v2(db);
}

}  // namespace engine
