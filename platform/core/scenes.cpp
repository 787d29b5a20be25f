/*
 * Keeps the ordered list of scenes that can be opened and turns a name or build index into a scene
 * change. load() and loadInBackground() go through queue(), which only stores a request in
 * pending_; applyPending() later takes it, reads the document through open() and hands it to the
 * engine. openNow() skips the queue and opens during the call. Lookups use entries_, so a build
 * list has to be set first.
 */
#include "platform/core/scenes.h"

#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

// Fills a local list and moves it into entries_ only when no line gave an error, so a broken file
// leaves the earlier list in use. Reading goes on after a bad line, so one call can report several
// errors.
std::vector<ParseError> Scenes::loadBuildList(const std::string& contentPath) {
    std::vector<ParseError> errors;
    auto addError = [&](int line, std::string message) {
        ParseError e;
        e.pos.file = contentPath;
        e.pos.line = line;
        e.message = std::move(message);
        errors.push_back(std::move(e));
    };
    std::ifstream in(engine_.assets().resolve(contentPath));
    if (!in) {
        addError(0, "cannot read the build list");
        return errors;
    }
    std::vector<BuildEntry> entries;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts at the first '#', even inside a name or path: "Menu = ui/menu.scene # start" gives
        // the name "Menu" and the path "ui/menu.scene".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            addError(lineNo, "expected 'Scene name = path/to/file.scene'");
            continue;
        }
        BuildEntry e;
        // Counts accepted entries, not file lines, so blank and comment lines use up no build
        // index.
        e.index = static_cast<int>(entries.size());
        e.name = trim(line.substr(0, eq));
        e.path = trim(line.substr(eq + 1));
        if (e.name.empty() || e.path.empty()) {
            addError(lineNo, "a scene needs a name and a path");
            continue;
        }
        for (const auto& other : entries)
            if (other.name == e.name) addError(lineNo, "scene '" + e.name + "' listed twice");
        entries.push_back(std::move(e));
    }
    if (errors.empty()) entries_ = std::move(entries);
    return errors;
}

// Replaces the callers' indexes with list positions, because entry(int) looks entries up by
// position. Pointers returned earlier by entry() must not be used after this.
void Scenes::setBuildList(std::vector<BuildEntry> entries) {
    for (size_t i = 0; i < entries.size(); ++i) entries[i].index = static_cast<int>(i);
    entries_ = std::move(entries);
}

const BuildEntry* Scenes::entry(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const BuildEntry* Scenes::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

// The request holds a copy of the entry, so it stays valid if the build list is replaced before
// applyPending(). For a null entry, a caller that passed `out` gets a request already marked done
// and failed instead of a null pointer, and pending_ is left alone.
bool Scenes::queue(const BuildEntry* e, const std::string& what, bool background, std::shared_ptr<SceneOpenRequest>* out) {
    if (!e) {
        logError("Scene ", what, " couldn't be loaded because it is not in the build list");
        if (out) {
            *out = std::make_shared<SceneOpenRequest>();
            (*out)->failed = true;
            (*out)->isDone = true;
        }
        return false;
    }
    auto request = std::make_shared<SceneOpenRequest>();
    request->entry = *e;
    request->background = background;
    request->requestedFrame = engine_.time().frameCount;
    // The latest request wins, as when a player taps two buttons in one frame.
    pending_ = request;
    if (out) *out = request;
    return true;
}

bool Scenes::load(const std::string& name) { return queue(entry(name), "'" + name + "'", false, nullptr); }
bool Scenes::load(int buildIndex) {
    return queue(entry(buildIndex), "with build index " + std::to_string(buildIndex), false, nullptr);
}

std::shared_ptr<SceneOpenRequest> Scenes::loadInBackground(const std::string& name) {
    std::shared_ptr<SceneOpenRequest> r;
    queue(entry(name), "'" + name + "'", true, &r);
    return r;
}

std::shared_ptr<SceneOpenRequest> Scenes::loadInBackground(int buildIndex) {
    std::shared_ptr<SceneOpenRequest> r;
    queue(entry(buildIndex), "with build index " + std::to_string(buildIndex), true, &r);
    return r;
}

bool Scenes::open(const BuildEntry& e) {
    std::string error;
    auto doc = engine_.assets().loadDoc(e.path, error);
    if (!doc) {
        logError(error);
        logError("scene '", e.name, "' not opened");
        return false;
    }
    return engine_.openScene(e, doc);
}

bool Scenes::openNow(const std::string& name) {
    const BuildEntry* e = entry(name);
    if (!e) {
        logError("Scene '", name, "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return open(*e);
}

bool Scenes::openNow(int buildIndex) {
    const BuildEntry* e = entry(buildIndex);
    if (!e) {
        logError("Scene with build index ", buildIndex, " couldn't be loaded because it is not in the build list");
        return false;
    }
    return open(*e);
}

// A background request made in frame 10 is held while frameCount is 10 and opens at the first call
// from frame 11 on; an ordinary one opens at the next call, even in the same frame.
void Scenes::applyPending() {
    if (!pending_) return;
    // A background open finishes its loading at least one frame after it was asked for.
    if (pending_->background && engine_.time().frameCount <= pending_->requestedFrame) return;
    // Emptied before opening, so that a request queued while the scene opens is kept for the next
    // call.
    std::shared_ptr<SceneOpenRequest> request = std::move(pending_);
    pending_ = nullptr;
    bool ok = open(request->entry);
    // isDone is also set after a failure, so `failed` tells whether the scene opened.
    request->failed = !ok;
    request->isDone = true;
}

}  // namespace engine
