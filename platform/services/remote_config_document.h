#pragma once
// Reading a remote-configuration answer. Entry point (also for fuzzing): readRemoteConfig().
//
// The answer is a JSON object whose top-level booleans are the switches. It comes from a
// server, so it is read by a streaming parser that counts how deep it is nested and stops past
// kMaxRemoteConfigDepth: no tree of the document is ever built and nothing recurses over it.

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Objects and arrays inside one another, the top-level object counting as 1.
inline constexpr int kMaxRemoteConfigDepth = 16;

struct RemoteConfigDocument {
    // Empty when the bytes are a usable document; otherwise why not, for the log.
    std::string error;
    // The top-level members whose (last) value is true or false.
    std::map<std::string, bool, std::less<>> booleans;
    // The top-level members whose (last) value is a number (settings such as advert pacing).
    std::map<std::string, double, std::less<>> numbers;

    bool ok() const { return error.empty(); }
};

RemoteConfigDocument readRemoteConfig(std::string_view bytes);

}  // namespace engine
