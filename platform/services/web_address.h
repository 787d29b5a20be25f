#pragma once
// Small helpers for web addresses shared by the downloader, the browser and the remote config.

#include <string>
#include <string_view>

namespace engine {

// "https" for "HTTPS://example.com/a"; empty when the text does not start with a scheme.
std::string addressScheme(std::string_view url);

// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so the
// result is safe as a query parameter name or value.
std::string percentEncode(std::string_view text);

// The text with backslashes, control characters and bytes above 0x7E written as \\ and \xNN,
// for putting addresses (and other text from servers) into the log: a line break in an address
// can not start a forged log line.
std::string printableText(std::string_view text);

}  // namespace engine
