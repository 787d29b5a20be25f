#pragma once
// Hands a checked web address to the system's browser: xdg-open on the desktop, a new tab in
// the browser build. Never waits for the browser; false (with a warning) when it did not start.

#include <string>

namespace engine {
bool openInSystemBrowser(const std::string& url);
}  // namespace engine
