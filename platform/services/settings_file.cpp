/*
 * Turns JSON text into one tree and answers typed lookups in it by dotted path. read() loads the
 * whole file and passes its text to parse(); when either fails, the result holds an empty object,
 * so lookups never meet a missing document. The getters walk the tree with Document::find() and
 * convert a value only after testing its type.
 */
#include "platform/services/settings_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace engine {

struct SettingsFile::Document {
    std::string name;
    nlohmann::json root;

    // The value at a dotted path, or null when some step is missing.
    const nlohmann::json* find(const std::string& path) const {
        // For "ads.sdk.applicationKey" the steps start at 0, 4 and 8; no dot follows the last one,
        // so its value is returned.
        const nlohmann::json* at = &root;
        std::size_t begin = 0;
        // With <=, an empty path or a trailing dot still looks up a member with an empty name.
        while (begin <= path.size()) {
            std::size_t dot = path.find('.', begin);
            std::string step = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
            if (!at->is_object()) return nullptr;
            auto it = at->find(step);
            if (it == at->end()) return nullptr;
            at = &*it;
            if (dot == std::string::npos) return at;
            begin = dot + 1;
        }
        return nullptr;
    }

    void wrongType(const std::string& path, const char* wanted) const {
        logWarning(name, ": '", path, "' should be ", wanted, "; using the built-in value");
    }
};

SettingsFile::SettingsFile() : document_(std::make_shared<Document>(Document{"settings", nlohmann::json::object()})) {}
SettingsFile::~SettingsFile() = default;
// Copies share one Document, which is const once stored. Declaring these also suppresses the
// implicit moves, so a moved-from file keeps its document.
SettingsFile::SettingsFile(const SettingsFile&) = default;
SettingsFile& SettingsFile::operator=(const SettingsFile&) = default;

SettingsFile SettingsFile::read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

SettingsFile SettingsFile::parse(const std::string& text, const std::string& name, std::string& error) {
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    SettingsFile file;
    if (root.is_discarded() || !root.is_object()) {
        error = name + ": not a JSON object";
        return file;
    }
    file.document_ = std::make_shared<Document>(Document{name, std::move(root)});
    return file;
}

bool SettingsFile::has(const std::string& path) const { return document_->find(path) != nullptr; }

std::string SettingsFile::getString(const std::string& path, const std::string& fallback) const {
    const nlohmann::json* v = document_->find(path);
    if (!v) return fallback;
    // A JSON null counts as present: has() is true for it, but the getters warn and fall back.
    if (!v->is_string()) {
        document_->wrongType(path, "a string");
        return fallback;
    }
    return v->get<std::string>();
}

bool SettingsFile::getBool(const std::string& path, bool fallback) const {
    const nlohmann::json* v = document_->find(path);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        document_->wrongType(path, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

double SettingsFile::getNumber(const std::string& path, double fallback) const {
    const nlohmann::json* v = document_->find(path);
    if (!v) return fallback;
    // Integers and fractions both pass; a quoted "5" does not.
    if (!v->is_number()) {
        document_->wrongType(path, "a number");
        return fallback;
    }
    return v->get<double>();
}

}  // namespace engine
