// An SQLite file system laid over the default one for one test: it counts disk syncs by thread and answers
// chosen calls with an error, as a full or failing disk would. Installed as the default while it lives, so
// the store under test and its checkpointer both go through it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine::test {

// Wraps SQLite's default file system and passes calls on to it, stopping first at Hit for the
// operations that can be made to fail. SQLite calls Open with one buffer per file; a File header
// sits at its front and the real file's state right behind it, and the callbacks find the real
// file through Of and Real. Callbacks are plain function pointers, so they reach the fault and the
// counters through the static active_, which allows one instance at a time. It has to exist before
// the store is opened and outlive the connections opened through it, background ones included.
class FaultVfs {
public:
    enum class Op { Open, Read, Write, Truncate, Sync, ShmMap };
    // Once it starts to match, a fault keeps answering until Heal or another Fail. With Read,
    // "-wal" and after = 3, three reads of the log succeed and the fourth and later ones fail. The
    // suffix is only a view, so its text must outlive the fault.
    struct Fault {
        Op op;
        int rc;
        std::string_view suffix;  // the file it hits: "" the store, "-wal", "-journal"; "*" any
        int after = 0;            // matching calls let through first
    };

    // The default is looked up before this object registers itself; afterwards the same lookup
    // would return this object and the calls would loop.
    FaultVfs() : root_(sqlite3_vfs_find(nullptr)), mainThread_(std::this_thread::get_id()) {
        EXPECT_EQ(active_, nullptr);
        active_ = this;
        // Copying the root keeps the fields not set below, such as the version and the longest
        // path name, in line with it.
        vfs_ = *root_;
        vfs_.zName = "crewbuild-fault";
        // SQLite allocates this many bytes for each open file, so it must cover the header and the
        // root's own file state.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + root_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &FaultVfs::Open;
        // Here and in the callbacks below, the root gets its own pointer rather than ours, since
        // its functions may rely on data belonging to it.
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return active_->root_->xDelete(active_->root_, name, syncDir);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return active_->root_->xAccess(active_->root_, name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return active_->root_->xFullPathname(active_->root_, name, n, out);
        };
        vfs_.xDlOpen = nullptr;
        vfs_.xDlError = nullptr;
        vfs_.xDlSym = nullptr;
        vfs_.xDlClose = nullptr;
        vfs_.xRandomness = [](sqlite3_vfs*, int n, char* out) {
            return active_->root_->xRandomness(active_->root_, n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs*, int us) { return active_->root_->xSleep(active_->root_, us); };
        vfs_.xCurrentTime = [](sqlite3_vfs*, double* out) {
            return active_->root_->xCurrentTime(active_->root_, out);
        };
        vfs_.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
            return active_->root_->xGetLastError(active_->root_, n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
            return active_->root_->xCurrentTimeInt64(active_->root_, out);
        };
        vfs_.xSetSystemCall = nullptr;
        vfs_.xGetSystemCall = nullptr;
        vfs_.xNextSystemCall = nullptr;
        // The 1 makes it the default, which is how connections opened without naming a file system
        // end up here.
        EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
    }
    ~FaultVfs() {
        // Unregistering comes first, so that no new file can be opened through callbacks whose
        // active_ is already null.
        sqlite3_vfs_unregister(&vfs_);
        active_ = nullptr;
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Counting starts afresh for the new fault, while the total of failed calls runs on. The lock
    // is needed because another thread may be in Hit at that moment.
    void Fail(Fault fault) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
        seen_ = 0;
    }
    void Heal() {
        std::lock_guard lock(mutex_);
        fault_.reset();
    }
    // Calls answered with the fault so far.
    int Failed() const { return failed_; }
    // Disk syncs asked for by the thread that made this file system, and by every other.
    int MainThreadSyncs() const { return mainSyncs_; }
    int OtherThreadSyncs() const { return otherSyncs_; }

private:
    // The base must stay the first member: SQLite only holds a sqlite3_file pointer, and Of casts
    // it back to File. Each file carries its own method table, so the table lives as long as
    // SQLite's buffer for that file.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;
        std::string_view suffix;
        // The real file begins directly after this header, in the extra room asked for through
        // szOsFile.
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // The error to answer this call with, if the fault matches it.
    std::optional<int> Hit(Op op, std::string_view suffix) {
        std::lock_guard lock(mutex_);
        // Calls that do not match return before the counter moves, so they never use up the
        // fault's allowance.
        if (!fault_ || fault_->op != op || (fault_->suffix != "*" && fault_->suffix != suffix)) return {};
        // With after = 2, the calls that find 0 and 1 in the counter pass, and the one that finds
        // 2 is the first to fail.
        if (seen_++ < fault_->after) return {};
        ++failed_;
        return fault_->rc;
    }

    // Goes by the open flags where they settle the kind of file. The name can be null for a
    // temporary file, hence the check; files known only as "?" are hit by a "*" fault and not by
    // the named suffixes.
    static std::string_view SuffixOf(const char* name, int flags) {
        if (flags & SQLITE_OPEN_WAL) return "-wal";
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) return "-journal";
        if (flags & SQLITE_OPEN_MAIN_DB) return "";
        return name && std::strstr(name, "-shm") ? "-shm" : "?";
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* shim, int openFlags, int* outFlags) {
        File* file = Of(shim);
        // SQLite closes a file after a failed open only if its methods are set, so clearing them
        // first makes the early returns below leave nothing to close.
        file->base.pMethods = nullptr;
        file->suffix = SuffixOf(name, openFlags);
        // The fault answers before the root is called, so a failed open creates nothing on disk.
        if (auto fault = active_->Hit(Op::Open, file->suffix)) return *fault;
        const int opened = active_->root_->xOpen(active_->root_, name, file->Real(), openFlags, outFlags);
        if (opened != SQLITE_OK || !file->Real()->pMethods) return opened;
        const sqlite3_io_methods* real = file->Real()->pMethods;
        sqlite3_io_methods& m = file->methods;
        // The copy keeps the root's version number, so SQLite sees the same abilities. The
        // functions must then be replaced, since the root's would take our header for their own
        // file state.
        m = *real;
        m.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xClose(r);
        };
        m.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            if (auto rc = active_->Hit(Op::Read, Of(f)->suffix)) return *rc;
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xRead(r, out, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            if (auto rc = active_->Hit(Op::Write, Of(f)->suffix)) return *rc;
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xWrite(r, in, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (auto rc = active_->Hit(Op::Truncate, Of(f)->suffix)) return *rc;
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xTruncate(r, size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            // A sync answered with a fault returns here and is not counted; only those passed on
            // to the disk are.
            if (auto rc = active_->Hit(Op::Sync, Of(f)->suffix)) return *rc;
            ++(std::this_thread::get_id() == active_->mainThread_ ? active_->mainSyncs_
                                                                  : active_->otherSyncs_);
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xSync(r, flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xFileSize(r, size);
        };
        m.xLock = [](sqlite3_file* f, int level) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xLock(r, level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xUnlock(r, level);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xCheckReservedLock(r, out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xFileControl(r, op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xSectorSize(r);
        };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            sqlite3_file* r = Of(f)->Real();
            return r->pMethods->xDeviceCharacteristics(r);
        };
        // The shared-memory methods exist from version 2 of the table on, so an older root has
        // none to forward to.
        if (real->iVersion >= 2) {
            // The shared-memory index: where a full disk shows first when a store in log mode opens.
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                // This call arrives on the main database file, whose own suffix is "", so the
                // index is named outright. A ShmMap fault therefore has to use "-shm" or "*".
                if (auto rc = active_->Hit(Op::ShmMap, "-shm")) return *rc;
                sqlite3_file* r = Of(f)->Real();
                return r->pMethods->xShmMap(r, page, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                sqlite3_file* r = Of(f)->Real();
                return r->pMethods->xShmLock(r, offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) {
                sqlite3_file* r = Of(f)->Real();
                r->pMethods->xShmBarrier(r);
            };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                sqlite3_file* r = Of(f)->Real();
                return r->pMethods->xShmUnmap(r, deleteFlag);
            };
        }
        // Version 3 adds memory-mapped access. Pages handed out this way do not pass through
        // xRead, so a Read fault does not touch them.
        if (real->iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                sqlite3_file* r = Of(f)->Real();
                return r->pMethods->xFetch(r, at, n, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                sqlite3_file* r = Of(f)->Real();
                return r->pMethods->xUnfetch(r, at, p);
            };
        }
        // Set last, once the table is complete, because from here on SQLite calls through it.
        file->base.pMethods = &m;
        return SQLITE_OK;
    }

    static inline FaultVfs* active_ = nullptr;
    sqlite3_vfs* root_;
    sqlite3_vfs vfs_{};
    const std::thread::id mainThread_;
    // Guards the fault and its count of matching calls, which change together. The totals below
    // are atomic instead, so a test can read them without the lock while another thread is still
    // writing.
    std::mutex mutex_;
    std::optional<Fault> fault_;
    int seen_ = 0;
    std::atomic<int> failed_ = 0, mainSyncs_ = 0, otherSyncs_ = 0;
};

}  // namespace engine::test
