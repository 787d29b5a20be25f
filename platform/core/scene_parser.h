#pragma once
// Reads the text format of scenes (.scene) and templates (.tpl) into a SceneDoc; the syntax is
// described in docs/scene-format.md. Repeat blocks are expanded here, so the doc holds only
// plain objects and instances.
//
// Parsing stops at the first error. An outcome with an error holds an empty doc (only doc.file
// is set), so a broken file never yields half a scene.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_doc.h"

namespace engine {

struct ParseOutcome {
    SceneDoc doc;
    std::vector<ParseError> errors;
    bool ok() const { return errors.empty(); }
};

// The newest format version this build reads, and the line that names it: the first line of a
// scene or template file is "format <version>". A file naming a version this build does not know
// is refused; a file without the line is read as version 1.
constexpr int kSceneFormatVersion = 1;
constexpr const char* kSceneFormatKeyword = "format";

// `fileName` goes into doc.file, every SourcePos and every error.
ParseOutcome parseSceneText(std::string_view text, const std::string& fileName);

// Reads and parses `path`; positions and errors name `displayName`. A file that cannot be read
// gives one error with line 0 (no line of the file is at fault).
ParseOutcome parseSceneFile(const std::string& path, const std::string& displayName);

bool isTemplatePath(std::string_view path);  // ends with ".tpl"
bool isScenePath(std::string_view path);     // ends with ".scene"

// Limits that keep broken or hostile files from exhausting the stack, memory or time.
inline constexpr int kSceneMaxNesting = 64;                       // blocks, values, parentheses
inline constexpr int kSceneMaxObjects = 100000;                   // objects and instances per file
inline constexpr long long kSceneMaxRepeatRuns = 100000;          // body runs of one repeat
inline constexpr long long kSceneMaxRepeatRunsPerFile = 1000000;  // body runs of all repeats

}  // namespace engine
