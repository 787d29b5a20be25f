#pragma once
// Debug log: information, warning and error lines to stderr, each with its level.
// Tests install a LogCapture to read what was logged; a level filter hides the lower levels.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log_detail {
void write(LogLevel level, std::string text);

template <class... Parts>
std::string join(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
}  // namespace log_detail

// Lines below this level are neither printed nor captured. Default: Info.
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Parses "info", "warning", "error", "none"; false for anything else.
bool parseLogLevel(std::string_view text, LogLevel& out);
const char* logLevelName(LogLevel level);

// Each argument is streamed in turn: logInfo("coins ", 100) prints "coins 100".
template <class... Parts>
void logInfo(const Parts&... parts) {
    log_detail::write(LogLevel::Info, log_detail::join(parts...));
}
template <class... Parts>
void logWarning(const Parts&... parts) {
    log_detail::write(LogLevel::Warning, log_detail::join(parts...));
}
template <class... Parts>
void logError(const Parts&... parts) {
    log_detail::write(LogLevel::Error, log_detail::join(parts...));
}

// While alive, records every line that passes the filter (and, unless `echo` is set, keeps
// them off stderr). Captures nest; the innermost one receives the lines.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line of this level contains `text`.
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void log_detail::write(LogLevel, std::string);
    std::vector<LogLine> lines_;
    LogCapture* outer_;
    bool echo_;
};

}  // namespace engine
