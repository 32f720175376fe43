#pragma once
// Actions: timed changes of a node. The action manager steps every running action once a frame, in
// the order the actions were started, so where two set the same property the later-started one wins.
//
// Subclasses of IntervalAction implement update(t) with t running from 0 to 1 over the duration; the
// manager calls startWithTarget() when the action is run, step(dt) each later frame, and stop() when it
// is done or stopped early. An action started during a frame takes its first step in the next frame,
// so after advancing exactly its duration it has ended.

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/base/Ref.h"

namespace qv {

class Action;
class ActionManager;
class Node;

// What the action manager keeps of a running action. It lives in the action, so running one allocates
// nothing besides the action itself.
struct ActionEntry {
  Node* node = nullptr;    // the node it runs on; null while it does not run
  Action* next = nullptr;  // the next of that node's actions, in start order
  size_t slot = 0;         // its place in the manager's start-order list
};

class Action : public Ref {
 public:
  // Actions come from their own memory (ActionMemory.h); over-aligned ones from the global heap.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  static void* operator new(size_t size, std::align_val_t al) { return ::operator new(size, al); }
  static void operator delete(void* p, size_t size, std::align_val_t al) { ::operator delete(p, size, al); }
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped early; the target is forgotten afterwards.
  virtual void stop();
  virtual void step(float dt) = 0;
  virtual void update(float /*t*/) {}
  virtual bool isDone() const = 0;
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  // The node the action was run on; stays set after stop() for callers that query it.
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  int tag_ = kInvalidTag;  // first, where it packs with the reference count
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  friend class ActionManager;
  ActionEntry entry_;
};

// An action with a duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;
  // Actions without a meaningful reverse return a clone.
  virtual FiniteTimeAction* reverse() const { return clone(); }

 protected:
  float duration_ = 0;
};

class IntervalAction : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  // Brings the action to `seconds` after its start. Leaves map it to update(t); composites work in
  // seconds so that long repeats keep their precision, and pass eased times beyond the ends through.
  virtual void updateElapsed(double seconds);
  double getElapsed() const { return elapsed_; }
  IntervalAction* clone() const override = 0;

 protected:
  double elapsed_ = 0;
};

class InstantAction : public FiniteTimeAction {
 public:
  bool init() { return true; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  InstantAction* clone() const override = 0;

 private:
  bool done_ = false;
};

// Time tolerance when comparing accumulated frame times with durations.
inline constexpr double kTimeEpsilon = 1e-6;

// Brings any finite action to `seconds` after its start: instant actions take effect, interval
// actions update. Used by the composites.
void advanceFiniteAction(FiniteTimeAction* action, double seconds);

}  // namespace qv
