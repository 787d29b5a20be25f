#include "platform/core/flat_json.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
using Json = nlohmann::json;

// Settings documents are a few levels deep; deeper nesting is not a settings file and is not
// followed, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 32;

void flatten(const Json& object, const std::string& prefix, int depth, FlatJson& out) {
    if (depth > kMaxDepth) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        const Json& v = it.value();
        if (v.is_object()) flatten(v, name, depth + 1, out);
        else if (v.is_string()) out[name] = v.get<std::string>();
        else if (v.is_boolean() || v.is_number()) out[name] = v.dump();
    }
}
}  // namespace

bool readFlatJsonObject(std::string_view json, FlatJson& out, std::string& error) {
    out.clear();
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object { ... }";
        return false;
    }
    flatten(doc, "", 0, out);
    error.clear();
    return true;
}

}  // namespace engine
