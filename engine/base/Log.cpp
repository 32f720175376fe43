#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace qv {
namespace {

constexpr size_t kMaxCapturedLines = 20000;

struct Capture {
  std::mutex mutex;
  std::vector<std::string> lines;
  bool echo = true;
  LogPriority echoLevel = LogPriority::Info;
};

Capture& capture() {
  static Capture c;
  return c;
}

std::string format(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  std::vsnprintf(out.data(), out.size() + 1, fmt, args);
  return out;
}

void emit(std::string line, LogPriority priority = LogPriority::Info) {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  if (c.echo && priority >= c.echoLevel) std::fprintf(stderr, "%s\n", line.c_str());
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
  emit(std::string(priorityName(priority)) + "/" + tag + ": " + body, priority);
}

namespace logcapture {

std::vector<std::string> take() {
  Capture& c = capture();
  std::lock_guard lock(c.mutex);
  std::vector<std::string> out;
  out.swap(c.lines);
  return out;
}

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

}  // namespace logcapture
}  // namespace qv
