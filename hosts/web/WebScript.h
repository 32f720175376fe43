#pragma once
// A runner script played in the page, one frame a tick, so it can be watched (`?script=NAME`) and every
// frame of it timed: the script's input goes in as `quavelle run` gives it, while the page draws and
// times each frame. Dumps, screenshots and `settle` do nothing here.

#include <cstdint>
#include <functional>
#include <vector>

#include "hosts/headless/GameHooks.h"
#include "hosts/headless/Script.h"

namespace quavelle {

class ScriptPlayer {
 public:
  ScriptPlayer(const std::vector<Command>& commands, const GameHooks& hooks);
  // Queues the input due before the next frame; false once the script has no frame left to run.
  bool nextFrame();

 private:
  struct Step {
    std::function<void()> input;
    uint64_t frames = 0;  // frames to run after the input
  };
  void add(const Command& c, const GameHooks& hooks);

  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t framesLeft_ = 0;
};

}  // namespace quavelle
