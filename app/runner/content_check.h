#pragma once
// Loads every scene and template of a content folder and reports every error found (file, line,
// object, field), and every prepared mesh or picture that is missing or older than its source. The content validator tool and the test suite both use it.

#include <string>
#include <vector>

namespace app {

struct ContentReport {
    int scenes = 0;
    int templates = 0;
    std::vector<std::string> errors;
};

ContentReport checkContent(const std::string& contentDir);

}  // namespace app
