#pragma once
// String reads and writes of the settings store for the pipe game's components (the integer
// ones are the shell's, shell/settings_access.h). An engine without a store gives the reader's
// default and drops the write, each with an error line, instead of failing.

#include <string>

namespace engine {
class Component;
}

namespace games::pipe {

std::string readString(const engine::Component& component, const std::string& key, const std::string& defaultValue);
void writeString(const engine::Component& component, const std::string& key, const std::string& value);

}  // namespace games::pipe
