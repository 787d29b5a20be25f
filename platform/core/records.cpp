/*
 * Turns a JSON record file into the Value tree that the field decoders read. readRecordValue finds
 * and parses the file, then fromJson converts it recursively. Failures come back as false with a
 * text that starts with the record's path, and the caller's value is written only on success.
 */
#include "platform/core/records.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
Value fromJson(const nlohmann::json& j, const std::string& file) {
    Value v;
    v.pos = {file, 0};
    if (j.is_null()) {
        v.kind = Value::Kind::None;
    } else if (j.is_boolean()) {
        v.kind = Value::Kind::Bool;
        v.boolean = j.get<bool>();
    } else if (j.is_number()) {
        v.kind = Value::Kind::Number;
        v.number = j.get<double>();
    } else if (j.is_string()) {
        v.kind = Value::Kind::String;
        v.text = j.get<std::string>();
    } else if (j.is_array()) {
        // Short arrays of numbers read as tuples (vectors, colours); other arrays are lists.
        bool numeric = !j.empty() && j.size() <= 4;
        // An empty array or one of five numbers is a list, while [1, 2, 3] is a tuple.
        for (const auto& item : j) numeric = numeric && item.is_number();
        v.kind = numeric ? Value::Kind::Tuple : Value::Kind::List;
        for (const auto& item : j) v.items.push_back(fromJson(item, file));
    } else {
        v.kind = Value::Kind::Struct;
        // The library's default object type is sorted by key, so fields arrive in key order, not
        // in file order.
        for (const auto& [key, item] : j.items()) v.fields.push_back({key, fromJson(item, file), {file, 0}});
    }
    return v;
}
}  // namespace

bool readRecordValue(Assets& assets, const std::string& folder, const std::string& name, Value& out, std::string& error) {
    std::string path = assets.resourcePath(folder, name);
    std::ifstream in(assets.resolve(path));
    if (!in) {
        error = path + ": no such record";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument makes bad input return a discarded value instead of throwing, which the
    // next check relies on.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    out = fromJson(j, path);
    return true;
}

}  // namespace engine
