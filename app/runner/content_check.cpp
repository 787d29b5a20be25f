/*
 * Builds a game session on the content folder, then gathers problems from the build list, the
 * scene and template files and the prepared assets into one report. A problem is noted and the
 * check moves on, so a single run can list errors from many files.
 */
#include "app/runner/content_check.h"

#include <algorithm>
#include <filesystem>

#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_parser.h"
#include "platform/render/prepared_assets.h"

namespace app {

namespace fs = std::filesystem;

ContentReport checkContent(const std::string& contentDir) {
    ContentReport report;
    GameSession session(sessionOptions(contentDir));
    engine::Engine& engine = session.engine();

    // Loaded before the loop below, because buildList() gives the entries this call read.
    auto buildErrors = engine.scenes().loadBuildList("build.list");
    for (const auto& e : buildErrors)
        report.errors.push_back(e.pos.file.str() + ":" + std::to_string(e.pos.line) + ": " + e.message);
    for (const auto& entry : engine.scenes().buildList())
        if (!engine.assets().exists(entry.path))
            report.errors.push_back("build.list: scene '" + entry.name + "' names a missing file " + entry.path);

    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (ext == ".scene" || ext == ".tpl") files.push_back(fs::relative(it->path(), contentDir).generic_string());
    }
    // Directory iteration comes in no fixed order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // The file is counted before it is loaded, so one that cannot be parsed still shows in the
        // totals.
        bool isTemplate = file.size() > 4 && file.substr(file.size() - 4) == ".tpl";
        (isTemplate ? report.templates : report.scenes) += 1;
        std::string error;
        auto doc = engine.assets().loadDoc(file, error);
        if (!doc) {
            report.errors.push_back(error);
            continue;
        }
        // A missing version does not skip the file, so the same pass can also validate its
        // objects.
        if (doc->formatVersion == 0)
            report.errors.push_back(file + ":1: the first line must name the format version: \"" + engine::kSceneFormatKeyword +
                                    " " + std::to_string(engine::kSceneFormatVersion) + "\"");
        // A template with 0 or 2 roots is reported by that count alone; its objects are not
        // validated.
        if (isTemplate && doc->roots.size() != 1) {
            report.errors.push_back(file + ": a template holds exactly one top-level object, found " +
                                    std::to_string(doc->roots.size()));
            continue;
        }
        for (const auto& e : engine::validateDoc(engine, *doc)) report.errors.push_back(e.text());
    }
    for (auto& e : engine::checkPreparedContent(contentDir)) report.errors.push_back(std::move(e));
    return report;
}

}  // namespace app
