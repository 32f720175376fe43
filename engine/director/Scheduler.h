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
  void schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval, unsigned repeat,
                float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);

  void runUpdates(float dt);
  void fireTimers(float dt);
  void clear();
  size_t timerCount() const;

 private:
  struct Timer {
    Node* target;
    std::string key;
    SchedulerCallback callback;
    double interval, delay, elapsed = 0;
    unsigned repeat;      // kRepeatForever, or the number of runs after the first
    uint64_t fired = 0;
    bool delayDone = false;
    bool removed = false;
  };
  struct Update {
    Node* target;
    bool removed = false;
  };
  std::vector<Timer> timers_;
  std::vector<Update> updates_;
  int firing_ = 0;  // nesting depth of fireTimers/runUpdates; removals are deferred while > 0
  void compact();
};

}  // namespace qv
