#pragma once
// The game's settings file (content/settings.json): publisher addresses, SDK keys and switches
// that are set once for a build, as opposed to the player's progress in SettingsStore.
//
// Values are found by dotted paths into nested JSON objects ("ads.sdk.applicationKey"). A value
// that is missing gives the reader's fallback; one of the wrong type also gives the fallback and
// a warning naming the path, so a bad file never stops the game.

#include <memory>
#include <string>

namespace engine {

class SettingsFile {
public:
    // An empty file: every lookup gives its fallback.
    SettingsFile();
    ~SettingsFile();
    SettingsFile(const SettingsFile&);
    SettingsFile& operator=(const SettingsFile&);

    // A file that cannot be read or is not a JSON object gives an empty SettingsFile and `error`.
    static SettingsFile read(const std::string& path, std::string& error);
    static SettingsFile parse(const std::string& text, const std::string& name, std::string& error);

    bool has(const std::string& path) const;
    std::string getString(const std::string& path, const std::string& fallback) const;
    bool getBool(const std::string& path, bool fallback) const;
    double getNumber(const std::string& path, double fallback) const;

private:
    struct Document;
    std::shared_ptr<const Document> document_;
};

}  // namespace engine
