#pragma once
// The player's data folder in the browser: a folder of emscripten's file system backed by the
// browser's IndexedDB, held by one tab at a time.
//
// - openWebStorage() first claims the store through the Web Locks API. When another tab of the
//   game holds it, the page says that the game is open elsewhere and waits; this tab starts once
//   the other one is closed, reading what that one wrote. So two tabs never write one store.
// - It then brings the folder's files in from IndexedDB and calls `ready`.
// - From then on every change to a file in the folder (SQLite's writes) is queued for IndexedDB
//   at once: the copy starts as soon as the frame that wrote it returns to the browser, a change
//   made while a copy runs is copied right after it, and page-hide and visibility events start
//   one for whatever is still pending.
// - Storage refused by the browser (private mode, IndexedDB blocked, quota): the folder stays in
//   memory, the game plays with progress kept for the session, and the page says so once.

#include <functional>
#include <string>

namespace engine {

enum class WebStorageState {
    Persistent,   // IndexedDB keeps the folder
    SessionOnly,  // refused: in memory until the page closes
};

void openWebStorage(const std::string& folder, std::function<void(WebStorageState)> ready);

// The page's figures of those copies are in Module.fbStorage: copies, and copyLog with each
// copy's first change (changedAt, the page's clock) and how long until it was in IndexedDB (ms).

}  // namespace engine
