#pragma once
// Assets by path under the content folder: templates, scene files and whatever other kinds the
// engine layers register a loader for (materials, sprites, sounds, meshes). Each asset is loaded
// once and shared; a changed material is seen by every object that uses it.
//
// Resource folders: content/Resources/<Folder>/<name>.json hold data records that the games load
// by name or all at once in a stable (name) order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/prepared_pack.h"
#include "platform/core/scene_doc.h"

namespace engine {

class Assets;

// A template file (".tpl"): one object tree to copy into scenes.
struct TemplateAsset {
    std::string path;
    std::shared_ptr<const SceneDoc> doc;
};
using TemplateRef = std::shared_ptr<const TemplateAsset>;

class Assets {
public:
    explicit Assets(std::string contentRoot);

    const std::string& contentRoot() const { return root_; }
    // Full file path of a content path ("sounds/click.wav").
    std::string resolve(const std::string& path) const;
    bool exists(const std::string& path) const;

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path, Assets&, std::string& error)>;

    template <class T>
    void addLoader(Loader<T> loader) {
        loaders_[typeid(T)] = [loader](const std::string& p, Assets& a, std::string& e) -> std::shared_ptr<void> {
            return loader(p, a, e);
        };
    }

    // The asset at `path`, loaded on first use. Null with `error` set when it cannot be loaded.
    template <class T>
    std::shared_ptr<T> load(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path, error));
    }
    // Registers an asset made at run time (a downloaded picture) under a name of its own.
    template <class T>
    void put(const std::string& path, std::shared_ptr<T> asset) {
        cache_[{typeid(T), path}] = asset;
    }

    // Parsed scene or template files (cached).
    std::shared_ptr<const SceneDoc> loadDoc(const std::string& path, std::string& error);
    TemplateRef loadTemplate(const std::string& path, std::string& error);

    // Resource folders.
    std::vector<std::string> listResources(const std::string& folder) const;             // record names, sorted
    std::string resourcePath(const std::string& folder, const std::string& name) const;  // content path

    // The prepared form of the source file `path` (prepared_pack.h) when the content folder's
    // pack holds one of this kind and format, made from the source as it is now (or the folder
    // ships the prepared form alone); null otherwise, and the loader reads the source. The bytes
    // stay valid while this object lives.
    const PreparedEntry* prepared(const std::string& path, PreparedKind kind, std::uint32_t formatVersion);

    void clearCache();

private:
    std::shared_ptr<void> loadErased(std::type_index type, const std::string& path, std::string& error);

    std::string root_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, Assets&, std::string&)>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
    std::map<std::string, std::shared_ptr<const SceneDoc>> docs_;
    std::unique_ptr<PreparedPack> pack_;  // opened on first use
};

}  // namespace engine
