/*
 * Turns content paths into shared, cached objects. Typed loads go through loadErased, which picks
 * a loader by type and keeps the result in cache_. Templates are built from loadDoc's parsed
 * documents, which sit in docs_, and land in the same cache_. A loader can ask prepared() for
 * ready-made data before it reads the source. A failed load returns null with the error text set
 * and is not cached, so the next call tries again.
 */
#include "platform/core/assets.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/scene_parser.h"

namespace engine {

namespace fs = std::filesystem;

Assets::Assets(std::string contentRoot) : root_(std::move(contentRoot)) {}

std::string Assets::resolve(const std::string& path) const { return (fs::path(root_) / path).string(); }

bool Assets::exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(resolve(path), ec);
}

// Objects already handed out live on through their shared pointers, but the next load of the same
// path makes a new one. Assets registered with put() are dropped too; the loaders stay.
void Assets::clearCache() {
    cache_.clear();
    docs_.clear();
    pack_.reset();  // a rebuilt pack is seen on the next load
}

const PreparedEntry* Assets::prepared(const std::string& path, PreparedKind kind, std::uint32_t formatVersion) {
    // The pack object is kept even when its file is absent or fails to open, so opening is tried,
    // and a failure logged, once until clearCache().
    if (!pack_) {
        pack_ = std::make_unique<PreparedPack>();
        std::string error;
        if (exists(PreparedPack::kFileName) && !pack_->open(resolve(PreparedPack::kFileName), error))
            logWarning(error, "; reading the source files instead");
    }
    const PreparedEntry* entry = pack_->find(path);
    if (!entry || entry->kind != kind || entry->formatVersion != formatVersion) return nullptr;
    PreparedSource now;
    const std::string file = resolve(path);
    // When the source cannot be examined there is nothing to compare with, and the prepared entry
    // is used as it stands.
    if (!statSource(file, now)) return entry;
    // The same size and modification time as when it was prepared: the same file. Otherwise
    // the content decides (a checkout or a copy changes the time, not the bytes).
    if (now.size == entry->source.size &&
        (now.modified == entry->source.modified || (describeSource(file, now) && now.hash == entry->source.hash)))
        return entry;
    logWarning("'", path, "' changed after ", PreparedPack::kFileName,
               " was written; reading the source (a build prepares it again)");
    return nullptr;
}

std::shared_ptr<void> Assets::loadErased(std::type_index type, const std::string& path, std::string& error) {
    if (auto it = cache_.find({type, path}); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        error = "no loader for assets of this kind ('" + path + "')";
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(path, *this, error);
    // The key is type and path together, so one path can hold assets of different kinds.
    if (asset) cache_[{type, path}] = asset;
    else if (error.empty()) error = "cannot load asset '" + path + "'";
    return asset;
}

std::shared_ptr<const SceneDoc> Assets::loadDoc(const std::string& path, std::string& error) {
    if (auto it = docs_.find(path); it != docs_.end()) return it->second;
    ParseOutcome parsed = parseSceneFile(resolve(path), path);
    if (!parsed.ok()) {
        // Only the first parse error is reported, as "file:line: message".
        const ParseError& e = parsed.errors.front();
        error = e.pos.file.str() + ":" + std::to_string(e.pos.line) + ": " + e.message;
        return nullptr;
    }
    auto doc = std::make_shared<const SceneDoc>(std::move(parsed.doc));
    docs_[path] = doc;
    return doc;
}

TemplateRef Assets::loadTemplate(const std::string& path, std::string& error) {
    if (auto cached = cache_.find({typeid(TemplateAsset), path}); cached != cache_.end())
        return std::static_pointer_cast<const TemplateAsset>(cached->second);
    auto doc = loadDoc(path, error);
    if (!doc) return nullptr;
    if (doc->roots.size() != 1) {
        error = path + ": a template holds exactly one top-level object, found " + std::to_string(doc->roots.size());
        return nullptr;
    }
    auto tpl = std::make_shared<TemplateAsset>();
    tpl->path = path;
    tpl->doc = doc;
    cache_[{typeid(TemplateAsset), path}] = tpl;
    return tpl;
}

std::vector<std::string> Assets::listResources(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(root_) / "Resources" / folder;
    // A folder that cannot be opened sets ec and yields no entries, so the list is empty.
    // Subfolders are not entered, and stem() drops the last extension alone: "a.b.json" is listed
    // as "a.b".
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Assets::resourcePath(const std::string& folder, const std::string& name) const {
    return "Resources/" + folder + "/" + name + ".json";
}

}  // namespace engine
