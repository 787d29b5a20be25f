/*
 * Computes the checksum of a settings row and shortens a list of keys for display. The checksum
 * runs over one byte stream: the key with its length, a type number, then the value. The order of
 * those add calls is therefore part of the result, and changing it makes checksums computed
 * earlier stop matching.
 */
#include "platform/services/settings_store_rows.h"

#include <array>

namespace engine::settings_file {
namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One step per bit, lowest first: 128 shifts down to 1 in seven steps, and the eighth
        // turns it into 0xEDB88320, which becomes entry 128.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

class Crc32 {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) crc_ = kCrcTable[(crc_ ^ bytes[i]) & 0xff] ^ (crc_ >> 8);
    }
    // Little-endian whatever the machine, so files move between machines.
    void addNumber(uint32_t number) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                                        static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
        add(bytes, sizeof bytes);
    }
    void addText(std::string_view text) {
        addNumber(static_cast<uint32_t>(text.size()));
        add(text.data(), text.size());
    }
    uint32_t value() const { return ~crc_; }

private:
    uint32_t crc_ = 0xFFFFFFFFu;
};

}  // namespace

uint32_t rowChecksum(std::string_view key, const Value& value) {
    Crc32 crc;
    crc.addText(key);
    if (const int* number = std::get_if<int>(&value)) {
        crc.addNumber(kTypeInt);
        // A negative number wraps modulo 2^32, so -1 goes in as 0xFFFFFFFF.
        crc.addNumber(static_cast<uint32_t>(*number));
    } else {
        crc.addNumber(kTypeString);
        crc.addText(std::get<std::string>(value));
    }
    return crc.value();
}

std::string someKeys(const std::vector<std::string>& keys) {
    std::string names;
    // Keys a and b give "a", "b"; exactly five keys are listed without the dots.
    for (size_t i = 0; i < keys.size() && i < 5; ++i) names += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > 5) names += ", ...";
    return names;
}

}  // namespace engine::settings_file
