#include "engine/director/Scheduler.h"

#include <algorithm>

namespace qv {

void Scheduler::schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval,
                         unsigned repeat, float delay) {
  if (!target || isScheduled(target, key)) return;
  Timer t{target, key, std::move(callback), std::max(0.f, interval), std::max(0.f, delay)};
  t.repeat = repeat;
  t.addedInFrame = frame_;
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (Timer& t : timers_)
    if (!t.removed && t.target == target && t.key == key) t.removed = true;
  compact();
}

void Scheduler::unscheduleAll(Node* target) {
  for (Timer& t : timers_)
    if (t.target == target) t.removed = true;
  for (Update& u : updates_)
    if (u.target == target) u.removed = true;
  compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Node* target) {
  for (const Update& u : updates_)
    if (!u.removed && u.target == target) return;
  updates_.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
  for (Update& u : updates_)
    if (u.target == target) u.removed = true;
  compact();
}

size_t Scheduler::timerCount() const {
  return size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.removed; }));
}

void Scheduler::runUpdates(float dt) {
  ++firing_;
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    if (updates_[i].removed || !updates_[i].target->isRunning()) continue;
    RefPtr<Node> keepAlive(updates_[i].target);
    keepAlive->update(dt);
  }
  --firing_;
  compact();
}

// A timer's first run comes `delay` seconds after it was scheduled (or `interval` when there is no
// delay); later runs come every `interval`. The callback receives the time since its previous run.
void Scheduler::fireTimers(float dt) {
  ++firing_;
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].removed || !timers_[i].target->isRunning()) continue;
    if (timers_[i].addedInFrame != 0 && timers_[i].addedInFrame == frame_) continue;
    Timer& t = timers_[i];
    t.elapsed += dt;
    const double due = t.fired == 0 ? (t.delay > 0 ? t.delay : t.interval) : t.interval;
    if (t.elapsed + kTimerEpsilon < due) continue;
    const float sinceLast = float(t.elapsed);
    t.elapsed = due > 0 ? t.elapsed - due : 0;
    ++t.fired;
    const bool last = t.repeat != Node::kRepeatForever && t.fired > uint64_t(t.repeat);
    if (last) t.removed = true;
    RefPtr<Node> keepAlive(t.target);
    SchedulerCallback callback = t.callback;  // the timer may be removed (and the vector grown) inside
    callback(sinceLast);
  }
  --firing_;
  compact();
}

void Scheduler::compact() {
  if (firing_ > 0) return;
  std::erase_if(timers_, [](const Timer& t) { return t.removed; });
  std::erase_if(updates_, [](const Update& u) { return u.removed; });
}

void Scheduler::clear() {
  timers_.clear();
  updates_.clear();
}

}  // namespace qv
