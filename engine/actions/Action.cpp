/*
 * Turns frame times into action progress. A start records the target and rewinds the clock, a step
 * adds dt to elapsed_, and updateElapsed maps the seconds to the fraction that update(t) receives.
 * Instant actions keep no clock and finish in their first step.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionMemory.h"

namespace qv {

void* Action::operator new(size_t size) { return actionmemory::allocate(size); }
void Action::operator delete(void* p, size_t size) { actionmemory::release(p, size); }

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool IntervalAction::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.f);
  elapsed_ = 0;
  return true;
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void IntervalAction::step(float dt) {
  elapsed_ += dt;
  if (isDone()) {
    // An overshooting step still ends on exactly 1: with duration 1, going from 0.98 by 0.05 gives
    // update(1), not 1.03.
    update(1);
    return;
  }
  const double now = elapsed_;
  updateElapsed(now);
  elapsed_ = now;
}

void IntervalAction::updateElapsed(double seconds) {
  elapsed_ = seconds;
  // A zero duration ends here, before the division. Other times pass unclamped: 2.2 seconds of 2
  // give about 1.1.
  if (duration_ <= 0 || std::abs(seconds - duration_) <= kTimeEpsilon) {
    update(1);
    return;
  }
  update(float(seconds / duration_));
}

void advanceFiniteAction(FiniteTimeAction* action, double seconds) {
  if (auto* interval = dynamic_cast<IntervalAction*>(action))
    interval->updateElapsed(seconds);
  else
    action->update(1);
}

bool IntervalAction::isDone() const { return elapsed_ >= double(duration_) - kTimeEpsilon; }

void InstantAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void InstantAction::step(float) {
  update(1);
  done_ = true;
}

}  // namespace qv
