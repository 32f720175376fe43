#pragma once
// `quavelle play --record FILE`: the session's input as a runner script. Every event is written at the
// frame it reached the game, with `frames N` for the frames between, touches in design-canvas points;
// so `quavelle run FILE --frame WxH --lang CODE --seed N` (its first lines say with which values)
// replays the session to the same state.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "hosts/headless/Runner.h"

namespace quavelle {

class SessionRecorder {
 public:
  // Records nothing when `path` is empty.
  SessionRecorder(std::string path, const RunOptions& run);
  bool recording() const { return !path_.empty(); }

  // Touches as the director takes them, in view pixels.
  void touches(qv::TouchPhase phase, const std::vector<qv::TouchPoint>& points);
  void back();
  void pause();
  void resume();
  void java(const std::string& name, const std::string& argument);

  // Writes the script (a new file renamed over FILE) with the frames up to now; false, logged, when it
  // cannot be written.
  bool finish();

 private:
  // The frames that ran since the last event, then `line`; `stepsFrame` for commands that run one.
  void write(const std::string& line, bool stepsFrame = false);

  std::string path_;
  std::ostringstream script_;
  uint64_t frame_ = 0;  // the frame the script has reached
};

}  // namespace quavelle
