/*
 * Animates node properties over time and combines such animations into larger ones. The simple
 * actions read the node's state in startWithTarget and write a value computed from it in update,
 * so the start must come first. The composites work in seconds: update turns the fraction into
 * seconds, and updateElapsed brings the children that are due to their full length, stops them and
 * passes the remaining time on. A child thus reaches its end state even when one long frame skips
 * past it. clone builds from the configured values, not from the progress of a run.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace qv {
namespace {

template <class T, class... Args>
T* make(Args&&... args) {
  return createAutoreleased<T>(std::forward<Args>(args)...);
}

// The part of 360 degrees that brings `from` to `to` the short way, in (-180, 180].
float shortestTurn(float from, float to) {
  // fmod keeps the sign of the difference, so delta lies within (-360, 360) and one correction is
  // enough. From 350 to 10 the difference is -340, which becomes +20. An exact half turn comes out
  // as +180 whichever way it was asked for.
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta <= -180.f) delta += 360.f;
  return delta;
}

}  // namespace

// --- moves -----------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // previous_ must equal the real position here, or the first update would take the gap for a push
  // from outside.
  start_ = previous_ = target->getPosition();
}

// Moves add their progress to wherever the node is, so two moves on one node combine.
void MoveBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  // Whatever moved the node since the last update shifts the start along. Take a start at x 0 and
  // a delta of 100: at t 0.5 this writes 50, another action moves the node to 60, and at t 0.6
  // start_ becomes 10 and the node goes to 70.
  start_ += current - previous_;
  previous_ = start_ + delta_ * t;
  target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, Vec2 end) { return make<MoveTo>(duration, end); }

bool MoveTo::init(float duration, Vec2 end) {
  end_ = end;
  return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The distance is measured at the start, not at creation, so the action can wait in a sequence
  // while earlier ones move the node. A push from outside during the run shifts the end point too,
  // as it does in MoveBy.
  delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// --- scales ----------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
  endX_ = sx;
  endY_ = sy;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // endX_ and endY_ stay as configured for clone and for later starts, while the final values
  // belong to this run and may be replaced by a subclass.
  finalX_ = endX_;
  finalY_ = endY_;
  deltaX_ = finalX_ - startX_;
  deltaY_ = finalY_ - startY_;
}

// The end is set exactly, so a scale that returns to its start lands on it bit for bit.
void ScaleTo::update(float t) {
  if (!target_) return;
  if (t == 1.f)
    target_->setScale(finalX_, finalY_);
  else
    target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  auto* a = new ScaleBy();
  a->init(duration, sx, sy);
  a->autorelease();
  return a;
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // The base call has taken endX_ and endY_ for target scales, but here they are factors, so the
  // results are computed again. A node at scale 2 with a factor of 3 ends at 6, with a delta of 4.
  // The base call must come first because it reads the start scale.
  finalX_ = startX_ * endX_;
  finalY_ = startY_ * endY_;
  deltaX_ = finalX_ - startX_;
  deltaY_ = finalY_ - startY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }
// The inverse factors undo the scaling: a factor of 4 reverses to 0.25.
ScaleBy* ScaleBy::reverse() const { return create(duration_, 1.f / endX_, 1.f / endY_); }

// --- rotations -------------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getRotation();
  // The end is the start plus the turn and isn't wrapped: from 350 to a target of 10 the last
  // value set is 370, which is the same direction.
  delta_ = shortestTurn(start_, end_);
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float delta) { return make<RotateBy>(duration, delta); }

bool RotateBy::init(float duration, float delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

// --- jumps -----------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  // With zero jumps the phase in update would stay at 0 and the node would never leave the
  // straight line, so there is at least one hop.
  jumps_ = std::max(jumps, 1);
  return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  const float frac = std::fmod(t * float(jumps_), 1.0f);
  // Each hop is a parabola that is 0 at both ends and height_ in the middle. With 2 jumps and
  // height 100, t 0.25 gives frac 0.5 and a lift of 100, and t 0.375 gives frac 0.75 and a lift of
  // 75. From t 1 on the lift is held at 0, otherwise an eased overshoot would begin another hop.
  const float lift = t >= 1.f ? 0.f : height_ * 4 * frac * (1 - frac);
  Vec2 current = target_->getPosition();
  start_ += current - previous_;
  previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + lift);
  target_->setPosition(previous_);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, Vec2 end, float height, int jumps) {
  auto* a = new JumpTo();
  // The delta is unknown until the node's position is read at the start, so a zero vector fills
  // the argument.
  a->init(duration, Vec2(), height, jumps);
  a->end_ = end;
  a->autorelease();
  return a;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

// --- fades -----------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  const float value = float(from_) + (float(to_) - float(from_)) * t;
  // Progress past 1 can leave the byte range, and a plain cast would wrap. A fade from 255 to 0 at
  // t 1.1 gives -25.5, which is rounded and then clamped to 0.
  target_->setOpacity(uint8_t(std::clamp(std::lround(value), 0l, 255l)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn();
  a->init(duration, 255);
  a->autorelease();
  return a;
}

FadeIn* FadeIn::clone() const { return create(duration_); }
// The reverse fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
  auto* a = new FadeOut();
  a->init(duration, 0);
  a->autorelease();
  return a;
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// --- sequence --------------------------------------------------------------------------------------

Sequence* Sequence::create(std::span<FiniteTimeAction* const> actions) { return make<Sequence>(actions); }

bool Sequence::init(std::span<FiniteTimeAction* const> actions) {
  // Null entries are left out of the count, so the storage is reserved once at the size the loop
  // fills.
  parts_.reserve(actions.size() - size_t(std::count(actions.begin(), actions.end(), nullptr)));
  total_ = 0;
  for (FiniteTimeAction* a : actions)
    if (a) {
      total_ += a->getDuration();
      parts_.push_back(Part{a, total_});
    }
  // A sequence with no action left after the nulls are dropped fails to initialise. updateElapsed
  // relies on this when it takes the size minus one.
  return !parts_.empty() && initWithDuration(float(total_));
}

void Sequence::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // No child is started yet. Each one starts when its turn comes, so it reads the node as the one
  // before it left it.
  current_ = -1;
  currentStopped_ = false;
}

void Sequence::startChild(size_t index) {
  current_ = int(index);
  currentStopped_ = false;
  parts_[index].action->startWithTarget(target_);
}

// At t 1 the double total is used directly, so rounding can't leave the time short of the last
// end.
void Sequence::update(float t) { updateElapsed(t == 1.f ? total_ : double(t) * total_); }

void Sequence::updateElapsed(double now) {
  elapsed_ = now;
  const size_t last = parts_.size() - 1;
  if (current_ < 0) startChild(0);
  // One call may pass several children. With durations 1, 0 and 2 the ends are 1, 1 and 3: at time
  // 1.5 the first is completed and stopped, the second starts, takes effect and stops, and the
  // third starts and receives 0.5. The loop only goes forward, so a smaller time later doesn't
  // bring back an earlier child.
  for (;;) {
    const size_t i = size_t(current_);
    FiniteTimeAction* a = parts_[i].action.get();
    const double start = i == 0 ? 0.0 : parts_[i - 1].end;
    // The last child is never passed, so it receives times beyond the total when easing
    // overshoots.
    if (i < last && now + kTimeEpsilon >= parts_[i].end) {
      // An instant child may already have run and stopped in an earlier call whose time was short
      // of its end. It must not run again here.
      if (!currentStopped_) {
        advanceFiniteAction(a, a->getDuration());
        a->stop();
      }
      startChild(i + 1);
      continue;
    }
    if (currentStopped_) return;
    if (a->getDuration() <= 0) {
      // An instant action takes effect once, the moment its turn comes.
      a->update(1);
      a->stop();
      currentStopped_ = true;
    } else {
      advanceFiniteAction(a, now - start);
    }
    return;
  }
}

void Sequence::stop() {
  // A child that was never started or has already stopped is left alone, so each start is matched
  // by one stop.
  if (current_ >= 0 && !currentStopped_) parts_[size_t(current_)].action->stop();
  currentStopped_ = true;
  IntervalAction::stop();
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  // Children hold the state of their run, so the copy needs its own set.
  for (const Part& p : parts_) copies.push_back(p.action->clone());
  return create(copies);
}

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  // Both the order and each action are reversed: A then B becomes reversed B, then reversed A.
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) reversed.push_back(it->action->reverse());
  return create(reversed);
}

// --- spawn -----------------------------------------------------------------------------------------

Spawn* Spawn::create(std::span<FiniteTimeAction* const> actions) { return make<Spawn>(actions); }

bool Spawn::init(std::span<FiniteTimeAction* const> actions) {
  parts_.reserve(actions.size() - size_t(std::count(actions.begin(), actions.end(), nullptr)));
  for (FiniteTimeAction* a : actions)
    if (a) {
      // finished begins as true, so a stop before the first start doesn't reach children that
      // never ran.
      parts_.push_back(Part{a, true});
      total_ = std::max(total_, double(a->getDuration()));
    }
  return !parts_.empty() && initWithDuration(float(total_));
}

void Spawn::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // All children start before any is updated, so they read the same initial node state.
  for (Part& p : parts_) {
    p.finished = false;
    p.action->startWithTarget(target);
  }
}

void Spawn::update(float t) { updateElapsed(t == 1.f ? total_ : double(t) * total_); }

void Spawn::updateElapsed(double now) {
  elapsed_ = now;
  for (Part& p : parts_) {
    if (p.finished) continue;
    FiniteTimeAction* a = p.action.get();
    const double d = a->getDuration();
    // The longest action keeps taking times past its end (eased overshoot); shorter ones finish.
    if (d < total_ && now + kTimeEpsilon >= d) {
      // With durations 1 and 3, time 2 completes and stops the first at 1 while the second
      // receives 2. The flag then keeps the first from being touched again in this run.
      advanceFiniteAction(a, d);
      a->stop();
      p.finished = true;
    } else {
      advanceFiniteAction(a, d > 0 ? now : d);
    }
  }
}

void Spawn::stop() {
  for (Part& p : parts_)
    if (!p.finished) {
      p.action->stop();
      p.finished = true;
    }
  IntervalAction::stop();
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const Part& p : parts_) copies.push_back(p.action->clone());
  return create(copies);
}

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const Part& p : parts_) reversed.push_back(p.action->reverse());
  return create(reversed);
}

// --- repeat ----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return make<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(float(double(action->getDuration()) * times));
}

void Repeat::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  completed_ = 0;
  // With zero times the inner action is never started, and isDone is true at once because 0 runs
  // are needed.
  innerRunning_ = times_ > 0;
  if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  updateElapsed(t == 1.f ? double(inner_->getDuration()) * times_ : double(t) * inner_->getDuration() * times_);
}

void Repeat::updateElapsed(double now) {
  elapsed_ = now;
  // With an inner length of 0.5, 3 times and time 1.2, the quotient 2.4 gives 2 finished runs and
  // the third receives 0.2. The lower bound of 0 is needed because a negative time can't be
  // converted to an unsigned count.
  const double d = inner_->getDuration();
  // Runs finished by `now`; a zero-length inner action completes one run per update.
  const uint64_t target = d > 0 ? std::min<uint64_t>(times_, uint64_t(std::max(0.0, (now + kTimeEpsilon) / d)))
                                : std::min<uint64_t>(times_, completed_ + 1);
  while (completed_ < target) {
    if (innerRunning_) {
      advanceFiniteAction(inner_.get(), d);
      inner_->stop();
      innerRunning_ = false;
    }
    ++completed_;
    // After the last run the inner action isn't restarted, so innerRunning_ stays false and later
    // times no longer reach it.
    if (completed_ < times_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
  }
  if (innerRunning_) advanceFiniteAction(inner_.get(), now - double(completed_) * d);
}

void Repeat::step(float dt) {
  // Time is added in seconds and not limited to the duration, so what is left over from one run
  // goes into the next.
  elapsed_ += dt;
  updateElapsed(elapsed_);
}

// Counting runs instead of comparing times means the action isn't done until its last inner run
// has been completed and stopped.
bool Repeat::isDone() const { return completed_ >= times_; }

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  IntervalAction::stop();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

RepeatForever* RepeatForever::create(IntervalAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(IntervalAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  elapsed_ += dt;
  const double d = inner_->getDuration();
  if (d <= 0) {
    // A zero-length inner action gets one run per step. The loop below would never end for it,
    // since subtracting 0 leaves the time unchanged.
    inner_->update(1);
    inner_->stop();
    inner_->startWithTarget(target_);
    elapsed_ = 0;
    return;
  }
  // With a length of 0.5, 0.4 already elapsed and a step of 0.75, the time is 1.15: two runs end
  // and the new one continues at 0.15, so no time is lost between runs.
  while (elapsed_ + kTimeEpsilon >= d) {
    inner_->updateElapsed(d);
    inner_->stop();
    elapsed_ -= d;
    // The tolerance can end a run slightly early, which would leave a tiny negative time.
    if (elapsed_ < 0) elapsed_ = 0;
    inner_->startWithTarget(target_);
  }
  inner_->updateElapsed(elapsed_);
}

void RepeatForever::stop() {
  // The inner action is restarted right after each finished run, so between start and stop it is
  // always running and needs no flag as in Repeat.
  inner_->stop();
  Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace qv
