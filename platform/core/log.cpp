/*
 * Filters, records and prints log lines using two process-wide variables: the threshold and the
 * innermost capture. A line that passes the threshold is stored in the active capture, if there is
 * one, and then printed to stderr unless that capture has echo off.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {
namespace {
// The log is one of the few process-wide registries: every part of the program writes to it.
LogLevel g_level = LogLevel::Info;
// Top of a stack linked through `outer_`; null when no capture is alive.
LogCapture* g_capture = nullptr;
}  // namespace

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: return "none";
    }
    return "?";
}

// The match is exact, including case; on failure `out` keeps its old value.
bool parseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
        if (text == logLevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

void log_detail::write(LogLevel level, std::string text) {
    // With the threshold at None, all three real levels compare lower and are dropped.
    if (level < g_level) return;
    bool echo = true;
    if (g_capture) {
        echo = g_capture->echo_;
        g_capture->lines_.push_back({level, text});
    }
    if (echo) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), text.c_str());
}

// Each capture remembers the one it replaces and restores it on destruction, so captures must end
// in reverse order of creation.
LogCapture::LogCapture(bool echo) : outer_(g_capture), echo_(echo) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
