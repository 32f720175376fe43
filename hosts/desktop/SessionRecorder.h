#pragma once
// `quavelle play --record FILE`: the session's input as a runner script. Every event is written at the
// frame it reached the game, with `frames N` for the frames between, touches in design-canvas points;
// so `quavelle run FILE --frame WxH --lang CODE --seed N` (its first lines say with which values)
// replays the session to the same state. The file is written as the session goes, each line handed to
// the system at once: a player killed at any moment leaves a script that replays up to its last event.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "hosts/headless/Runner.h"

namespace quavelle {

class SessionRecorder {
 public:
  // Records nothing when `path` is empty; when FILE cannot be created, logs why and records nothing.
  SessionRecorder(std::string path, const RunOptions& run);
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  ~SessionRecorder();
  bool recording() const { return fd_ >= 0; }

  // Touches as the director takes them, in view pixels.
  void touches(qv::TouchPhase phase, const std::vector<qv::TouchPoint>& points);
  void back();
  void pause();
  void resume();
  void java(const std::string& name, const std::string& argument);

  // Writes the frames up to now and closes the script; false when any of it could not be written.
  bool finish();

 private:
  // The frames that ran since the last event, then `line`; `stepsFrame` for commands that run one.
  void write(const std::string& line, bool stepsFrame = false);
  void append(const std::string& text);
  void fail(const char* what, int error);

  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  uint64_t frame_ = 0;  // the frame the script has reached
};

}  // namespace quavelle
