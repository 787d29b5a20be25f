/*
 * Keeps one folder of emscripten's in-memory file system copied to IndexedDB, through JavaScript
 * embedded in C++. The C++ side passes a heap-allocated callback to the script, which claims a
 * lock, mounts and loads the folder, then calls back with the outcome. From then on wrapped FS
 * functions collect the paths that change, and a zero-delay timer writes them in one transaction,
 * one copy at a time. The shared state is Module.fbStorage.
 */
#include "platform/render/web/web_storage.h"

#include <emscripten.h>

namespace engine {

namespace {

using ReadyFunction = std::function<void(WebStorageState)>;

// Control passes from the lock to start() to finish(). With ifAvailable the first request gets a
// null lock at once if another tab holds the name; the second then queues, and the folder is
// loaded only after it is granted. `ready` must reach fb_storage_ready exactly once, because that
// call frees it.
EM_JS(void, fb_storage_open, (const char* folderText, void* ready), {
    const folder = UTF8ToString(folderText);
    const notice = (text) => { if (Module.fbNotice) Module.fbNotice(text); else console.warn(text); };
    const S = Module.fbStorage = {folder: folder, dirty: false, copying: false, failed: false, firstChange: 0,
                                  copies: 0, copyLog: [], timer: 0, persistent: false};
    const inFolder = (path) => typeof path === "string" && (path === folder || path.startsWith(folder + "/"));

    // One IndexedDB transaction with the files changed since the last copy, in IDBFS's own
    // format (path keys, {timestamp, mode, contents}), so the next visit's load reads them as usual.
    // A whole-folder sync would take two more trips through the event loop.
    S.changed = new Set();
    const copy = () => {
        S.timer = 0;
        if (S.copying || !S.dirty || !S.persistent) return;
        S.dirty = false;
        S.copying = true;
        const since = S.firstChange;
        S.firstChange = 0;
        const paths = Array.from(S.changed);
        S.changed.clear();
        const done = (error) => {
            S.copying = false;
            if (error) {
                // dirty is not set here, so a lasting failure does not loop: done() copies again
                // at once only if something changed meanwhile.
                paths.forEach((p) => S.changed.add(p));  // tried again with the next change
                if (!S.failed) notice("This browser stopped keeping the game's progress (" + error +
                                      "); it is kept until the page closes.");
                S.failed = true;
                console.warn("[warning] storage: copy to IndexedDB failed: " + error);
            } else {
                S.copies++;
                // A first change at 500 ms whose transaction completes at 512 ms is logged as
                // {changedAt: 500, ms: 12}. The cap keeps a long session from growing the log
                // without end.
                if (S.copyLog.length < 1000) S.copyLog.push({changedAt: since, ms: performance.now() - since});
            }
            if (S.dirty) copy();
        };
        IDBFS.getDB(folder, (error, db) => {
            if (error) return done(error);
            let transaction;
            try {
                transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            } catch (e) {
                // Leaving without done() would keep copying true, and no later copy could start.
                return done(e);
            }
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            paths.forEach((p) => {
                let entry = null;
                try {
                    // FS.stat throws for a path that is gone; entry then stays null and the stored
                    // record is deleted. That is how unlink and the old name of a rename reach
                    // IndexedDB.
                    const stat = FS.stat(p);
                    if (FS.isFile(stat.mode)) {
                        // slice() gives the entry a buffer holding just this file's bytes; storing
                        // a view would make IndexedDB clone the whole buffer behind it.
                        const contents = MEMFS.getFileDataAsTypedArray(FS.lookupPath(p).node).slice();
                        entry = {timestamp: stat.mtime, mode: stat.mode, contents: contents};
                    }
                } catch (e) {}
                if (entry) store.put(entry, p);
                else store.delete(p);
            });
            transaction.oncomplete = () => done(null);
            transaction.onabort = () => done(transaction.error || "the transaction was aborted");
        });
    };
    const changed = (path) => {
        S.changed.add(path);
        if (!S.dirty) S.firstChange = S.firstChange || performance.now();
        S.dirty = true;
        if (!S.timer && !S.copying) S.timer = setTimeout(copy, 0);
    };
    S.flush = () => { if (S.timer) { clearTimeout(S.timer); S.timer = 0; } copy(); };

    // Every way a file in the folder changes goes through one of these.
    const watch = (name, pathsOf) => {
        const original = FS[name];
        FS[name] = function() {
            const result = original.apply(this, arguments);
            // Runs after the original, so a call that throws marks nothing. For the folder
            // "/data", "/data/a" counts and "/data2/a" does not.
            pathsOf.apply(null, arguments).forEach((p) => { if (inFolder(p)) changed(p); });
            return result;
        };
    };
    const streamPath = (stream) => [stream && stream.path];
    const fdPath = (fd) => { const stream = FS.getStream(fd); return [stream && stream.path]; };
    const pathArg = (path) => [typeof path === "string" ? path : ""];
    const twoPaths = (from, to) => [from, to];

    const start = () => {
        try { FS.mkdir(folder); } catch (e) {}
        const finish = (persistent) => {
            S.persistent = persistent;
            if (persistent) {
                // Installed only after the load has finished, so the files it restores are not
                // queued to be copied straight back.
                watch("write", streamPath);
                watch("ftruncate", fdPath);
                watch("truncate", pathArg);
                watch("unlink", pathArg);
                watch("rename", twoPaths);
                addEventListener("pagehide", S.flush);
                document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") S.flush(); });
            } else {
                notice("This browser does not let the game keep its progress: it is kept until the page closes.");
            }
            _fb_storage_ready(ready, persistent ? 1 : 0);
        };
        let mounted = false;
        try {
            // Mounting alone brings in no files; the syncfs(true) below reads them. If this is
            // skipped or throws, the folder made by mkdir stays an ordinary in-memory one.
            if (typeof indexedDB !== "undefined" && indexedDB) { FS.mount(IDBFS, {}, folder); mounted = true; }
        } catch (e) {
            console.warn("[warning] storage: IndexedDB unavailable: " + e);
        }
        if (!mounted) return finish(false);
        FS.syncfs(true, (error) => {
            if (!error) return finish(true);
            console.warn("[warning] storage: cannot read from IndexedDB: " + error);
            try { FS.unmount(folder); } catch (e) {}
            try { FS.mkdir(folder); } catch (e) {}
            finish(false);
        });
    };

    const never = () => new Promise(() => {});  // the lock is held for the page's whole life
    if (!(navigator.locks && navigator.locks.request)) {
        console.warn("[warning] storage: no Web Locks in this browser; another tab could write the same progress");
        return start();
    }
    navigator.locks.request("fidgetbox-store", {ifAvailable: true}, (lock) => {
        if (lock) { start(); return never(); }
        if (Module.fbOpenElsewhere) Module.fbOpenElsewhere(true);
        console.log("storage: the game is open in another tab; waiting for it to close");
        navigator.locks.request("fidgetbox-store", () => {
            if (Module.fbOpenElsewhere) Module.fbOpenElsewhere(false);
            start();
            return never();
        });
    }).catch((e) => {
        console.warn("[warning] storage: Web Locks refused (" + e + ")");
        start();
    });
});

}  // namespace

// `ready` may run before this returns, when there are no Web Locks and the mount fails, or much
// later, while another tab holds the lock. Callers can rely on neither order.
void openWebStorage(const std::string& folder, std::function<void(WebStorageState)> ready) {
    // The script copies the folder's text at once, so c_str() need only last for this call. The
    // function has to outlive it, hence the heap.
    fb_storage_open(folder.c_str(), new ReadyFunction(std::move(ready)));
}

}  // namespace engine

// Called by the page once the folder is ready; runs and frees the waiting function.
extern "C" EMSCRIPTEN_KEEPALIVE void fb_storage_ready(void* ready, int persistent) {
    auto* function = static_cast<engine::ReadyFunction*>(ready);
    (*function)(persistent ? engine::WebStorageState::Persistent : engine::WebStorageState::SessionOnly);
    delete function;
}
