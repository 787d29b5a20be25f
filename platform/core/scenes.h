#pragma once
// The build list and the open scene. Opening a scene by name or index replaces the open one at
// the end of the current frame; a background open switches once its loading has finished (at
// least one frame later). A name or index missing from the build list is not opened: an error
// line names it and the open scene stays.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_doc.h"

namespace engine {

struct BuildEntry {
    int index = -1;
    std::string name;
    std::string path;  // content path of the scene file
};

// Progress of a background open.
struct SceneOpenRequest {
    BuildEntry entry;
    bool background = false;
    bool isDone = false;  // the switch has happened
    bool failed = false;
    int requestedFrame = 0;
};

class Engine;

class Scenes {
public:
    explicit Scenes(Engine& engine) : engine_(engine) {}

    // Reads "name = path" lines; the line order gives the build index. Returns errors (empty: ok).
    std::vector<ParseError> loadBuildList(const std::string& contentPath);
    void setBuildList(std::vector<BuildEntry> entries);
    const std::vector<BuildEntry>& buildList() const { return entries_; }
    const BuildEntry* entry(const std::string& name) const;
    const BuildEntry* entry(int index) const;

    // Returns false (and logs) when the scene is not in the build list.
    bool load(const std::string& name);
    bool load(int buildIndex);
    std::shared_ptr<SceneOpenRequest> loadInBackground(const std::string& name);
    std::shared_ptr<SceneOpenRequest> loadInBackground(int buildIndex);
    // Opens at once, outside the frame loop (start-up, tests). Returns false with errors logged.
    bool openNow(const std::string& name);
    bool openNow(int buildIndex);

    const std::string& activeName() const { return activeName_; }
    int activeIndex() const { return activeIndex_; }

    // Called by the frame loop at the end of a frame.
    void applyPending();

private:
    friend class Engine;
    bool queue(const BuildEntry* e, const std::string& what, bool background, std::shared_ptr<SceneOpenRequest>* out);
    bool open(const BuildEntry& e);

    Engine& engine_;
    std::vector<BuildEntry> entries_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::shared_ptr<SceneOpenRequest> pending_;
};

}  // namespace engine
