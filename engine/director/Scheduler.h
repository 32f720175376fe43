#pragma once
// Timers and per-frame updates, keyed by target node and key. Entries fire in the order they were
// scheduled; the entries of a node that is not in the running scene wait (their time does not run).
//
// Each node keeps its own timers (a list through their entries) and its update entry, so keyed look-ups
// and removals cost what that node has scheduled; the shared lists drop removed entries in batches.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/NodeHost.h"

namespace qv {

struct TimerEntry {
  Node* target;
  std::string key;
  SchedulerCallback callback;
  double interval, delay;
  unsigned repeat = 0;  // kRepeatForever, or the number of runs after the first
  double elapsed = 0;
  uint64_t fired = 0;
  uint64_t addedInFrame = 0;
  bool removed = false;
  TimerEntry* prev = nullptr;  // the node's pending timers, in scheduling order
  TimerEntry* next = nullptr;
};

struct UpdateEntry {
  Node* target;
  bool removed = false;
};

class Scheduler final : public TimerRunner {
 public:
  static constexpr double kTimerEpsilon = 1e-6;
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler() { clear(); }

  void schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval, unsigned repeat,
                float delay) override;
  void unschedule(Node* target, const std::string& key) override;
  void unscheduleAll(Node* target) override;
  bool isScheduled(const Node* target, const std::string& key) const override;
  void scheduleUpdate(Node* target) override;
  void unscheduleUpdate(Node* target) override;

  // Timers scheduled during a frame start counting in the next frame.
  void beginFrame(uint64_t frame) { frame_ = frame; }
  void endFrame() { frame_ = 0; }
  void runUpdates(float dt);
  void fireTimers(float dt);
  void clear();
  size_t timerCount() const { return liveTimers_; }

 private:
  std::vector<std::unique_ptr<TimerEntry>> timers_;  // scheduling order, removed ones until compaction
  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  size_t liveTimers_ = 0, liveUpdates_ = 0;
  int firing_ = 0;  // nesting depth of firing and compacting; compaction waits while > 0
  uint64_t frame_ = 0;
  void retire(TimerEntry& timer);
  void retire(UpdateEntry& update);
  void compactIfSparse();
  void compact();
};

}  // namespace qv
