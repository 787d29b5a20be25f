/*
 * Slips between SQLite and its default file layer by copying that layer's table and replacing its
 * open call. Each opened file is one block of memory: a small header of our own, then the real
 * layer's file object. SQLite calls the functions in kMethods with the header, and they forward to
 * the real object behind it; sync also notes its times. Create the object before opening
 * connections and destroy it after closing them, since open files point back to it.
 */
#pragma once
// An SQLite file layer that wraps the default one and records every sync: which file, on which
// thread, when it started and ended. While alive it is the default, so every connection opened
// meanwhile goes through it.

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class CountingVfs {
public:
    using Clock = std::chrono::steady_clock;
    // One finished sync; file is empty when SQLite opened the file without a name.
    struct Sync {
        std::string file;
        std::thread::id thread;
        Clock::time_point start, end;
    };

    CountingVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the base layer's remaining functions, such as delete and access, working
        // unchanged.
        vfs_ = *base_;
        vfs_.zName = "counting";
        // SQLite allocates this many bytes per file, so it must cover our header and the real file
        // object.
        vfs_.szOsFile = static_cast<int>(realOffset() + base_->szOsFile);
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering the base layer again with 1 makes it the default once more.
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite holds the address of vfs_ and open files hold the owner's, so the object must stay
    // where it is.
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    // Returns a copy taken under the lock, so a test can read it while other threads go on
    // syncing.
    std::vector<Sync> syncs() const {
        std::lock_guard lock(mutex_);
        return syncs_;
    }

private:
    // base must stay the first member, because SQLite's file pointer is cast straight to File.
    // SQLite supplies raw memory and runs no constructor, so the name is a plain pointer, made in
    // open and deleted in close.
    struct File {
        sqlite3_file base;
        CountingVfs* owner;
        std::string* name;
    };
    // Rounds the header up to a multiple of 16 to keep the real file object aligned: 24 bytes
    // become 32.
    static size_t realOffset() { return (sizeof(File) + 15) / 16 * 16; }
    static sqlite3_file* real(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + realOffset());
    }
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* out) {
        auto* owner = static_cast<CountingVfs*>(vfs->pAppData);
        // Zeroing makes the test of the real pMethods below meaningful even if the base layer
        // fails early.
        std::memset(f, 0, static_cast<size_t>(vfs->szOsFile));
        // The base layer gets its own table, not ours, whose pAppData has been replaced.
        int rc = owner->base_->xOpen(owner->base_, name, real(f), flags, out);
        // SQLite calls close whenever pMethods is set, even after a failed open. So ours is set
        // exactly when the real one is, and stays null otherwise.
        if (!real(f)->pMethods) return rc;
        self(f)->owner = owner;
        self(f)->name = new std::string(name ? name : "");
        f->pMethods = &kMethods;
        return rc;
    }
    static int close(sqlite3_file* f) {
        int rc = real(f)->pMethods->xClose(real(f));
        delete self(f)->name;
        return rc;
    }
    static int sync(sqlite3_file* f, int flags) {
        // The clock is read right around the real sync and the lock is taken afterwards, so
        // waiting for the mutex is not counted and syncs on different threads may overlap. Failed
        // syncs are recorded too.
        Sync record{*self(f)->name, std::this_thread::get_id(), Clock::now(), {}};
        int rc = real(f)->pMethods->xSync(real(f), flags);
        record.end = Clock::now();
        std::lock_guard lock(self(f)->owner->mutex_);
        self(f)->owner->syncs_.push_back(std::move(record));
        return rc;
    }
    static int read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
    static int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return real(f)->pMethods->xWrite(real(f), b, n, o);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); }
    static int size(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
    static int lock(sqlite3_file* f, int n) { return real(f)->pMethods->xLock(real(f), n); }
    static int unlock(sqlite3_file* f, int n) { return real(f)->pMethods->xUnlock(real(f), n); }
    static int reserved(sqlite3_file* f, int* n) { return real(f)->pMethods->xCheckReservedLock(real(f), n); }
    static int control(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
    static int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
    static int shmMap(sqlite3_file* f, int a, int b, int c, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), a, b, c, p);
    }
    static int shmLock(sqlite3_file* f, int a, int b, int c) { return real(f)->pMethods->xShmLock(real(f), a, b, c); }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int a) { return real(f)->pMethods->xShmUnmap(real(f), a); }

    // Version 2: no memory-mapped reads, which this layer would have to pass on too.
    static constexpr sqlite3_io_methods kMethods = {2,        &close,      &read,     &write,   &truncate, &sync,   &size,
                                                    &lock,    &unlock,     &reserved, &control, &sector,   &device, &shmMap,
                                                    &shmLock, &shmBarrier, &shmUnmap, nullptr,  nullptr};

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    // Guards syncs_, which any thread that syncs a file appends to; mutable so that syncs() can be
    // const.
    mutable std::mutex mutex_;
    std::vector<Sync> syncs_;
};

}  // namespace engine
