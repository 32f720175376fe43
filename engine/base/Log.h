#pragma once
// The engine log: printf-style lines to stderr, also kept in memory so the runner can report the lines
// written since its last dump. Engine subsystems tag their lines ("AUDIO: ...") so tests can grep them.

#include <cstdarg>
#include <string>
#include <vector>

namespace qv {

enum class LogPriority { Debug, Info, Warn, Error };

// Game diagnostics, exactly as formatted.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A subsystem's line, written "TAG: message".
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A subsystem's warning or error, written "TAG: message" as logTagged's are; a player's terminal, which
// shows only these, sees it.
void logWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A debugging echo, written "TAG: message": kept like every line, shown on stderr only at the debug level.
void logDebug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A platform-style log line with a priority and a tag, as the Java side's log would show it.
void logPriority(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void logv(const char* format, va_list args);

namespace logcapture {
// Lines written since the last take (oldest first); the buffer is bounded so a long run cannot grow it.
std::vector<std::string> take();
const std::vector<std::string>& peek();
void clear();
// Echo to stderr (on by default; tests may turn it off to keep their output short).
void setEcho(bool echo);
// The lowest priority echoed (Info by default; lines without a priority of their own are Info). Every
// line is kept for take() whatever the level.
void setEchoLevel(LogPriority lowest);
// Also writes every line, whatever the echo level, to the file at `path` (replaced), starting with the
// lines kept so far; each line is flushed at once, and the file stops at 64 MB. "" stops writing. False,
// with the reason in `error`, when the file cannot be made.
bool copyToFile(const std::string& path, std::string& error);
}  // namespace logcapture

}  // namespace qv
