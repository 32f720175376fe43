#pragma once
// What a node needs from the loop that runs it: something to step its actions, something to fire its
// timers, and the canvas size. The director is that host and registers how to reach it, so the scene
// layer depends neither on the director nor on the actions built on top of nodes.

#include <cstddef>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace qv {

class ActionRunner {
 public:
  virtual void add(Action* action, Node* target) = 0;
  virtual void remove(Action* action) = 0;
  virtual void removeAll(Node* target) = 0;
  virtual void removeByTag(int tag, Node* target) = 0;
  virtual Action* getByTag(int tag, const Node* target) const = 0;
  virtual size_t count(const Node* target) const = 0;

 protected:
  ~ActionRunner() = default;
};

class TimerRunner {
 public:
  virtual void schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval,
                        unsigned repeat, float delay) = 0;
  virtual void unschedule(Node* target, const std::string& key) = 0;
  virtual void unscheduleAll(Node* target) = 0;
  virtual bool isScheduled(const Node* target, const std::string& key) const = 0;
  virtual void scheduleUpdate(Node* target) = 0;
  virtual void unscheduleUpdate(Node* target) = 0;

 protected:
  ~TimerRunner() = default;
};

class NodeHost {
 public:
  // The host, made on first use.
  static NodeHost& get();
  // The host if one exists; never makes one (for destructors running while the host is reset).
  static NodeHost* ifAny();
  // How to reach the host: with `make`, creating it when there is none. Registered once, before main.
  using Finder = NodeHost* (*)(bool make);
  static void setFinder(Finder finder);

  virtual ActionRunner& actionManager() = 0;
  virtual TimerRunner& scheduler() = 0;
  virtual Size getWinSize() const = 0;

 protected:
  ~NodeHost() = default;
};

}  // namespace qv
