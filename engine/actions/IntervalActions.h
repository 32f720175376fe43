/*
 * The simple actions mostly override startWithTarget, which gets the node, and update, which gets
 * the progress; DelayTime and the two fixed fades inherit both. The composites also override stop,
 * because they have children to pass it to. Sequence, Spawn and Repeat are interval actions
 * themselves and can be nested in one another. RepeatForever derives from Action alone, so the
 * type system keeps it out of them.
 */
#pragma once
// The interval action catalogue: moves, scales, rotations, jumps, fades, delays and the composites
// (sequence, spawn, repeat, repeat forever).

#include <initializer_list>
#include <span>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionMemory.h"
#include "engine/base/Types.h"

namespace qv {

class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  bool init(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;
  MoveBy* reverse() const override;

 protected:
  // Protected because MoveTo shares them: it inherits MoveBy::update, which cannot see end_, so
  // MoveTo has to settle its movement in startWithTarget.
  Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, Vec2 end);
  bool init(float duration, Vec2 end);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;

 private:
  Vec2 end_;
};

class ScaleTo : public IntervalAction {
 public:
  // One factor serves both axes: create(0.5f, 2) becomes create(0.5f, 2, 2).
  static ScaleTo* create(float duration, float s) { return create(duration, s, s); }
  static ScaleTo* create(float duration, float sx, float sy);
  bool init(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 protected:
  // The defaults describe no change at all: scale 1 to scale 1 with a difference of 0.
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, finalX_ = 1, finalY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Inherits init and update from ScaleTo, so whatever makes the scale relative has to happen in
// startWithTarget, before the first update.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float s) { return create(duration, s, s); }
  static ScaleBy* create(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
};

class RotateTo : public IntervalAction {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  // Turns the shortest way to the target angle.
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  float end_ = 0, start_ = 0, delta_ = 0;
};

class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float duration, float deltaDegrees);
  bool init(float duration, float deltaDegrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;
  RotateBy* reverse() const override;

 private:
  float delta_ = 0, start_ = 0;
};

class JumpBy : public IntervalAction {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  bool init(float duration, Vec2 delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  JumpBy* clone() const override;
  JumpBy* reverse() const override;

 protected:
  Vec2 start_, delta_, previous_;
  float height_ = 0;
  int jumps_ = 1;
};

// The inherited init takes a delta and knows nothing of end_, so end_ has to be filled in outside
// it. The inherited reverse is declared to return a JumpBy.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, Vec2 end, float height, int jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;

 private:
  Vec2 end_;
};

class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  // Opacity is limited to 0..255 by its type; a larger int wraps on conversion, so 300 arrives as
  // 44.
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  // Declared as FadeTo because an overriding return type must be a complete class, and FadeOut is
  // defined only further down.
  FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

// Has no update of its own; it only takes up time, for example to hold back the next action of a
// Sequence.
class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
};

// Runs its actions one after the other; instant actions in it take effect the moment their turn comes.
class Sequence : public IntervalAction {
 public:
  // The span only borrows the array of pointers. The overloads below pass arrays that are gone
  // soon after the call, so the span itself must not be stored.
  static Sequence* create(std::span<FiniteTimeAction* const> actions);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::span(actions.begin(), actions.size()));
  }
  // Converts pointers of mixed action types to the common base in a local array. The array carries
  // its own length, so the list needs no terminator, and `first` makes at least one action
  // compulsory.
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    FiniteTimeAction* const actions[] = {first, rest...};
    return create(std::span(actions));
  }
  bool init(std::span<FiniteTimeAction* const> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Receives elapsed time in seconds, where update receives a fraction of the duration; a change
  // to how parts are advanced has to keep both entry points in agreement.
  void updateElapsed(double seconds) override;
  Sequence* clone() const override;
  Sequence* reverse() const override;

 private:
  // Parts lasting 0.5, 0 and 1.5 seconds have the ends 0.5, 0.5 and 2.0, so a part without
  // duration shares its end with the one before it.
  struct Part {
    RefPtr<FiniteTimeAction> action;
    double end;  // cumulative end time
  };
  void startChild(size_t index);
  std::vector<Part, actionmemory::Allocator<Part>> parts_;
  double total_ = 0;
  // Signed so that -1 can mean that nothing has started; check for that before using it as an
  // index or comparing it with the unsigned parts_.size().
  int current_ = -1;  // index of the action started last
  // Kept apart from current_, since the index alone cannot tell whether that part has already been
  // stopped.
  bool currentStopped_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
 public:
  static Spawn* create(std::span<FiniteTimeAction* const> actions);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::span(actions.begin(), actions.size()));
  }
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    FiniteTimeAction* const actions[] = {first, rest...};
    return create(std::span(actions));
  }
  bool init(std::span<FiniteTimeAction* const> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(double seconds) override;
  Spawn* clone() const override;
  Spawn* reverse() const override;

 private:
  // Each part needs its own flag because lengths differ: with parts of 1 and 3 seconds, the first
  // is over for the last 2 seconds of the whole.
  struct Part {
    RefPtr<FiniteTimeAction> action;
    bool finished;
  };
  std::vector<Part, actionmemory::Allocator<Part>> parts_;
  double total_ = 0;
};

// Runs an action `times` times in a row (any unsigned count).
class Repeat : public IntervalAction {
 public:
  // A negative int converts to a huge count: -1 becomes 4294967295 with a 32-bit unsigned.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  void updateElapsed(double seconds) override;
  // Repeat replaces step and isDone too, unlike Sequence and Spawn, so changes to those two in the
  // base class must be checked against it.
  void step(float dt) override;
  bool isDone() const override;
  Repeat* clone() const override;
  Repeat* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }
  unsigned getTimes() const { return times_; }

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  // Wider than times_, so the counter cannot wrap before it reaches even the largest count.
  uint64_t completed_ = 0;  // whole runs of the inner action finished
  bool innerRunning_ = false;
};

// Runs an interval action again and again until stopped.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(IntervalAction* action);
  bool init(IntervalAction* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  // The action never reports an end, so something outside has to stop it.
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;
  IntervalAction* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<IntervalAction> inner_;
  // Staying within one run keeps the number small, so adding a short frame time loses no precision
  // in a long session.
  double elapsed_ = 0;  // within the current run of the inner action
};

}  // namespace qv
