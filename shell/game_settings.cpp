/*
 * Reads the settings file into a name-to-text map and answers lookups from it.
 */
#include "shell/game_settings.h"

#include <fstream>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/flat_json.h"

namespace shell {

GameSettings GameSettings::parse(std::string_view json, const std::string& fileName, std::string& error) {
    GameSettings settings;
    // The file name is put before the reader's reason, so the message tells which file failed.
    if (!engine::readFlatJsonObject(json, settings.values_, error)) error = fileName + ": " + error;
    return settings;
}

GameSettings GameSettings::load(engine::Assets& assets, std::string& error) {
    std::string file = assets.resolve(kPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, error);
}

std::string GameSettings::text(std::string_view name, std::string fallback) const {
    // A name stored with an empty value counts as found and returns that empty text, not the
    // fallback.
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace shell
