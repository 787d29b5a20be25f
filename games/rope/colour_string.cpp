/*
 * Converts a text colour into four channels from 0 to 1. The prefixes are removed first, so
 * lengths and positions refer to what is left, and then each pair of characters is read as one
 * byte. One unreadable pair rejects the whole string.
 */
#include "games/rope/colour_string.h"

#include <string>

namespace games::rope {

namespace {

// After a cut the search goes on at the same position, so "0x0x" loses both parts. The part must
// not be empty, or the loop would never end.
void eraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The byte written by the two characters at `from`, blanks around the digits allowed.
std::optional<int> hexPair(const std::string& text, size_t from) {
    // The start must lie within the text, which the callers' length checks ensure. "80" gives 8 *
    // 16 + 0 = 128, and "f" with a blank gives 15.
    std::string_view pair = std::string_view(text).substr(from, 2);
    while (!pair.empty() && isBlank(pair.front())) pair.remove_prefix(1);
    while (!pair.empty() && isBlank(pair.back())) pair.remove_suffix(1);
    if (pair.empty()) return std::nullopt;
    int value = 0;
    for (char c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::optional<engine::Color> parseColourString(std::string_view text) {
    std::string hex(text);
    eraseAll(hex, "0x");
    eraseAll(hex, "#");
    if (hex.size() < 6) return std::nullopt;
    const auto r = hexPair(hex, 0), g = hexPair(hex, 2), b = hexPair(hex, 4);
    if (!r || !g || !b) return std::nullopt;
    int a = 255;
    // With seven characters, or more than eight, the extra ones are ignored and alpha stays 255.
    if (hex.size() == 8) {
        const auto alpha = hexPair(hex, 6);
        if (!alpha) return std::nullopt;
        a = *alpha;
    }
    auto channel = [](int byte) { return static_cast<float>(byte) / 255.0f; };
    return engine::Color{channel(*r), channel(*g), channel(*b), channel(a)};
}

}  // namespace games::rope
