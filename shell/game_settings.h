#pragma once
// The game's own settings file, content/settings.json: addresses and keys a publisher sets
// (the privacy-policy page, the advertising keys...). A flat JSON object; nested objects are
// read as "outer.inner" names, and numbers and booleans as their text.
//
//   { "privacyPolicyUrl": "https://example.com/privacy", "ads": { "bannerId": "..." } }

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Assets;
}

namespace shell {

class GameSettings {
public:
    static constexpr const char* kPath = "settings.json";  // content path
    static constexpr const char* kPrivacyPolicyUrl = "privacyPolicyUrl";

    // Reads settings.json of the content folder. A missing or malformed file gives empty
    // settings and the reason in `error`.
    static GameSettings load(engine::Assets& assets, std::string& error);
    static GameSettings parse(std::string_view json, const std::string& fileName, std::string& error);

    // The value of `name`, or `fallback` when the file does not set it.
    std::string text(std::string_view name, std::string fallback = "") const;
    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace shell
