/*
 * Wraps SQLite's default file layer so that the process dies at a chosen sync. killAtSync
 * registers the wrapper once and sets the countdown; after that, xOpen gives each opened file a
 * method table whose entries forward to the real file stored behind the wrapper's own. Only xSync
 * adds behaviour, counting calls in the shared `seen` and comparing it with `dieAt`. The counters
 * are plain globals without locking.
 */
#include "SyncKillVfs.h"

#include "PlatformTestSupport.h"

#include <sqlite3.h>

#include <cstring>

namespace sl::test {
namespace {

// Null until the first killAtSync, so it also records whether the wrapper is registered.
sqlite3_vfs* real = nullptr;
// SQLite keeps a pointer to a registered layer, so this needs static lifetime.
sqlite3_vfs wrapper;
int dieAt = 0;
int seen = 0;

// A file of the wrapping layer: the real file's object follows it in the same allocation.
struct KillFile {
    // Must stay the first member: SQLite only knows the sqlite3_file at the start, and of() casts
    // that pointer back to KillFile.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

KillFile* of(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f); }

int xClose(sqlite3_file* f) { return of(f)->real()->pMethods->xClose(of(f)->real()); }
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return of(f)->real()->pMethods->xRead(of(f)->real(), b, n, o); }
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return of(f)->real()->pMethods->xWrite(of(f)->real(), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return of(f)->real()->pMethods->xTruncate(of(f)->real(), s); }
int xSync(sqlite3_file* f, int flags) {
    // The check comes before the real sync, so the fatal sync is never carried out. `seen` is at
    // least 1 here, so a `dieAt` of 0 only counts.
    if (++seen == dieAt) killThisProcess();
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), s); }
int xLock(sqlite3_file* f, int l) { return of(f)->real()->pMethods->xLock(of(f)->real(), l); }
int xUnlock(sqlite3_file* f, int l) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, a); }
int xSectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); }
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) {
    return of(f)->real()->pMethods->xShmMap(of(f)->real(), i, sz, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return of(f)->real()->pMethods->xShmLock(of(f)->real(), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
int xShmUnmap(sqlite3_file* f, int d) { return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return of(f)->real()->pMethods->xFetch(of(f)->real(), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return of(f)->real()->pMethods->xUnfetch(of(f)->real(), o, p); }

const sqlite3_io_methods kMethods = {3,        xClose,       xRead,     xWrite,       xTruncate,     xSync,
                                     xFileSize, xLock,        xUnlock,   xCheckReservedLock, xFileControl,
                                     xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                     xShmUnmap, xFetch,       xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    KillFile* file = of(f);
    // SQLite takes a non-null pMethods as a file that needs xClose, so it is set only once the
    // real open has succeeded.
    file->base.pMethods = nullptr;
    int rc = real->xOpen(real, name, file->real(), flags, outFlags);
    if (rc == SQLITE_OK && file->real()->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

}  // namespace

void killAtSync(int syncToDieAt) {
    // Wrapping twice would make the wrapper its own `real`, and xOpen would then call itself
    // without end.
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        // Copying keeps the real layer's other functions, such as deleting files, working
        // unchanged.
        wrapper = *real;
        wrapper.zName = "stormline-kill-at-sync";
        // SQLite allocates this many bytes per file, which must hold both objects back to back.
        wrapper.szOsFile = static_cast<int>(sizeof(KillFile)) + real->szOsFile;
        wrapper.xOpen = xOpen;
        sqlite3_vfs_register(&wrapper, 1);
    }
    dieAt = syncToDieAt;
    seen = 0;
}

int syncsSeen() { return seen; }

}  // namespace sl::test
