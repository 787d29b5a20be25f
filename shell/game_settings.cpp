#include "shell/game_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/assets.h"

namespace shell {

namespace {
using Json = nlohmann::json;

void flatten(const Json& object, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        const Json& v = it.value();
        if (v.is_object()) flatten(v, name, out);
        else if (v.is_string()) out[name] = v.get<std::string>();
        else if (v.is_boolean() || v.is_number()) out[name] = v.dump();
        // Lists and nulls carry nothing a setting could use; they are left out.
    }
}
}  // namespace

GameSettings GameSettings::parse(std::string_view json, const std::string& fileName, std::string& error) {
    GameSettings settings;
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = fileName + ": not valid JSON";
        return settings;
    }
    if (!doc.is_object()) {
        error = fileName + ": expected a JSON object { ... }";
        return settings;
    }
    flatten(doc, "", settings.values_);
    error.clear();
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
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace shell
