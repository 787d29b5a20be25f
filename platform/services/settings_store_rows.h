#pragma once
// The rows of the settings file as the store sees them, and the checksum each row carries.
//
// SQLite pages carry no checksum of their own, so a flipped bit inside a value or a key name
// would otherwise read back as a different, perfectly plausible setting.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::settings_file {

using Value = std::variant<int, std::string>;

// Values of the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;

struct Row {
    std::string key;
    Value value;
};

// CRC-32 of the key, the type and the value, each with its length, so no two different rows
// share one encoding. CRC-32 catches every change of up to 32 adjacent bits.
uint32_t rowChecksum(std::string_view key, const Value& value);

// Up to five key names in quotes, for a log line.
std::string someKeys(const std::vector<std::string>& keys);

}  // namespace engine::settings_file
