// A second connection to the same file: in WAL mode a passive checkpoint neither blocks the game's commits
// nor is blocked by them. Failures are not reported: the log only grows until the next checkpoint succeeds.
#include "engine/prefs/PrefsCheckpointer.h"

#include <sqlite3.h>

namespace engine {

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

PrefsCheckpointer::~PrefsCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PrefsCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

int PrefsCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void PrefsCheckpointer::Run() {
    sqlite3* db = nullptr;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return requested_ || stopping_; });
            if (stopping_) break;
            requested_ = false;
        }
        if (!db) {
            // No URI, no create: the game's connection made the file and keeps it.
            if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK) {
                sqlite3_close_v2(db);
                db = nullptr;
                continue;
            }
            sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
            // Closing this connection must never checkpoint on its own or remove the log under the game.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            std::lock_guard lock(mutex_);
            ++completed_;
        }
    }
    sqlite3_close_v2(db);
}

}  // namespace engine
