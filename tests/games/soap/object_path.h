#pragma once
// Finds a scene object by its full name path ("Canvas/LevelComplete/Next"), active or not.

#include <string>

#include "platform/core/engine.h"

namespace soap_test {

inline engine::GameObject* objectAt(const engine::Engine& engine, const std::string& path) {
    for (const auto& root : engine.roots()) {
        if (root->name() == path) return root.get();
        const std::string prefix = root->name() + "/";
        if (path.rfind(prefix, 0) == 0)
            if (engine::GameObject* found = root->findChild(path.substr(prefix.size()))) return found;
    }
    return nullptr;
}

}  // namespace soap_test
