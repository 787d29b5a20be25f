#pragma once
// Reads and writes of the player's stored progress for the soap components. A scene run without
// a settings store (a bare fixture) reads every default and keeps nothing, instead of failing.

#include <string>

#include "platform/core/component.h"

namespace games::soap {

int readInt(const engine::Component& from, const std::string& key, int defaultValue);
void writeInt(const engine::Component& from, const std::string& key, int value);
void writeString(const engine::Component& from, const std::string& key, const std::string& value);

}  // namespace games::soap
