#pragma once
// Turns parsed scene and template files into live objects through the class registry.
// Nothing is half-built: when any error is found, the objects made so far are thrown away
// without a single hook having run, and the errors name file, line, object and field.

#include <string>
#include <vector>

#include "platform/core/scene_doc.h"

namespace engine {

class Engine;
class GameObject;

struct LoadError {
    std::string file;
    int line = 0;
    std::string object;  // path of the object in its file
    std::string field;   // "Class.field" or a property name, when the error is about one
    std::string message;
    std::string text() const;  // "file:line: object 'A/B', field 'Camera.fov': message"
};

struct BuildResult {
    std::vector<GameObject*> roots;
    std::vector<LoadError> errors;
    bool ok() const { return errors.empty(); }
};

// Builds every root of `doc` (at the top of the open scene, or under `parent`). With
// `finish` the hooks of the new objects run at once (awake, onEnable); otherwise the caller
// calls Engine::finishBuild on each root.
BuildResult buildDoc(Engine& engine, const SceneDoc& doc, GameObject* parent = nullptr, bool finish = true);

// Checks a file without keeping anything: parses, builds into a scratch engine, reports.
std::vector<LoadError> validateDoc(Engine& scratch, const SceneDoc& doc);

}  // namespace engine
