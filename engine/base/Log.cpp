/*
 * Messages are formatted first and then passed to emit, which under one mutex sends them to
 * stderr, to an optional file and to a buffer in memory. The echo settings filter stderr alone;
 * the file and the buffer get all priorities. The logcapture functions work on that same shared
 * state. Code that holds the mutex must not log, since std::mutex is not recursive and the call
 * would deadlock.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace qv {
namespace {

constexpr size_t kMaxCapturedLines = 20000;
// A log file stops here: a session left running for days must not fill the disk.
constexpr size_t kMaxFileBytes = 64u << 20;

struct Capture {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool echo = true;
  LogPriority echoLevel = LogPriority::Info;
  std::FILE* file = nullptr;
  size_t fileBytes = 0;
};

// Each line is flushed, so the file holds everything up to a crash. Called with the mutex held.
void writeToFile(Capture& c, const std::string& line) {
  if (!c.file) return;
  // The 1 is for the newline. Testing before writing keeps the last line whole, and the null file
  // pointer makes later calls return at once, so the notice appears only once per file.
  if (c.fileBytes + line.size() + 1 > kMaxFileBytes) {
    std::fprintf(c.file, "LOG: the file has reached %zu bytes; no more lines are written to it\n", kMaxFileBytes);
    std::fclose(c.file);
    c.file = nullptr;
    return;
  }
  c.fileBytes += line.size() + 1;
  std::fprintf(c.file, "%s\n", line.c_str());
  std::fflush(c.file);
}

Capture& capture() {
  // Built on first use, so logging from the constructors of other globals works.
  static Capture c;
  return c;
}

std::string format(const char* fmt, va_list args) {
  // The first vsnprintf uses up the list it is given, so the length is measured on a copy and args
  // stays fresh for the real pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is the string's own terminator, where vsnprintf puts its closing null.
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

void emit(std::string line, LogPriority priority = LogPriority::Info) {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  if (c.echo && priority >= c.echoLevel) std::fprintf(stderr, "%s\n", line.c_str());
  writeToFile(c, line);
  // At 20000 lines the oldest 10000 go at once, so the cost of shifting the rest comes only once
  // in 10000 messages.
  if (c.lines.size() >= kMaxCapturedLines) c.lines.erase(c.lines.begin(), c.lines.begin() + kMaxCapturedLines / 2);
  c.lines.push_back(std::move(line));
}

const char* priorityName(LogPriority p) {
  switch (p) {
    case LogPriority::Debug:
      return "D";
    case LogPriority::Info:
      return "I";
    case LogPriority::Warn:
      return "W";
    case LogPriority::Error:
      return "E";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new one is not handled.
  return "?";
}

void emitTagged(LogPriority priority, const char* tag, const char* fmt, va_list args) {
  emit(std::string(tag) + ": " + format(fmt, args), priority);
}

}  // namespace

void logv(const char* fmt, va_list args) { emit(format(fmt, args)); }

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  logv(fmt, args);
  va_end(args);
}

void logTagged(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emitTagged(LogPriority::Info, tag, fmt, args);
  va_end(args);
}

void logDebug(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emitTagged(LogPriority::Debug, tag, fmt, args);
  va_end(args);
}

void logWarning(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emitTagged(LogPriority::Warn, tag, fmt, args);
  va_end(args);
}

void logError(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  emitTagged(LogPriority::Error, tag, fmt, args);
  va_end(args);
}

void logPriority(LogPriority priority, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string body = format(fmt, args);
  va_end(args);
  // Here the priority becomes part of the text: Warn with tag "NET" and body "x" gives "W/NET: x",
  // where logWarning gives "NET: x".
  emit(std::string(priorityName(priority)) + "/" + tag + ": " + body, priority);
}

namespace logcapture {

std::vector<std::string> take() {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  std::vector<std::string> out;
  // Swapping empties the buffer without copying the lines, so the mutex is held only briefly.
  out.swap(c.lines);
  return out;
}

// Returns the live buffer without taking the mutex: use it while no other thread logs, and do not
// keep references to its lines across a later log, take or clear.
const std::vector<std::string>& peek() { return capture().lines; }

void clear() {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  c.lines.clear();
}

void setEcho(bool echo) {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  c.echo = echo;
}

void setEchoLevel(LogPriority lowest) {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  c.echoLevel = lowest;
}

bool copyToFile(const std::string& path, std::string& error) {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  // The old file is closed first, so it is gone even if opening the new one fails. An empty path
  // just ends the copying.
  if (c.file) std::fclose(c.file);
  c.file = nullptr;
  c.fileBytes = 0;
  if (path.empty()) return true;
  c.file = std::fopen(path.c_str(), "we");
  if (!c.file) {
    error = std::strerror(errno);
    return false;
  }
  // Lines still in the buffer are written first, so the file also covers what was logged before it
  // was opened. Holding the mutex throughout keeps new lines from slipping in between.
  for (const std::string& line : c.lines) writeToFile(c, line);
  return true;
}

}  // namespace logcapture
}  // namespace qv
