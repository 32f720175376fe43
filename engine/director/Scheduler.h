#pragma once
// Timers and per-frame updates, keyed by target node and key. Entries fire in the order they were
// scheduled; the entries of a node that is not in the running scene wait (their time does not run).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace qv {

class Scheduler {
 public:
  static constexpr double kTimerEpsilon = 1e-6;
  void schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval, unsigned repeat,
                float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);

  // Timers scheduled during a frame start counting in the next frame.
  void beginFrame(uint64_t frame) { frame_ = frame; }
  void endFrame() { frame_ = 0; }
  void runUpdates(float dt);
  void fireTimers(float dt);
  void clear();
  size_t timerCount() const;

 private:
  struct Timer {
    Node* target;
    std::string key;
    SchedulerCallback callback;
    double interval, delay;
    unsigned repeat = 0;  // kRepeatForever, or the number of runs after the first
    double elapsed = 0;
    uint64_t fired = 0;
    uint64_t addedInFrame = 0;
    bool removed = false;
  };
  struct Update {
    Node* target;
    bool removed = false;
  };
  std::vector<Timer> timers_;
  std::vector<Update> updates_;
  int firing_ = 0;  // nesting depth of fireTimers/runUpdates; removals are deferred while > 0
  uint64_t frame_ = 0;
  void compact();
};

}  // namespace qv
