#include "engine/director/Scheduler.h"

#include <algorithm>

namespace qv {

void Scheduler::schedule(Node* target, SchedulerCallback callback, const std::string& key, float interval,
                         unsigned repeat, float delay) {
  if (!target || isScheduled(target, key)) return;
  auto t = std::make_unique<TimerEntry>(
      TimerEntry{target, key, std::move(callback), std::max(0.f, interval), std::max(0.f, delay)});
  t->repeat = repeat;
  t->addedInFrame = frame_;
  t->prev = target->lastTimer_;
  (t->prev ? t->prev->next : target->firstTimer_) = t.get();
  target->lastTimer_ = t.get();
  timers_.push_back(std::move(t));
  ++liveTimers_;
}

void Scheduler::retire(TimerEntry& timer) {
  Node* node = timer.target;
  (timer.prev ? timer.prev->next : node->firstTimer_) = timer.next;
  (timer.next ? timer.next->prev : node->lastTimer_) = timer.prev;
  timer.prev = timer.next = nullptr;
  timer.removed = true;
  --liveTimers_;
}

void Scheduler::retire(UpdateEntry& update) {
  update.removed = true;
  --liveUpdates_;
  update.target->updateEntry_ = nullptr;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (!target) return;
  for (TimerEntry* t = target->firstTimer_; t; t = t->next)
    if (t->key == key) {
      retire(*t);
      break;
    }
  compactIfSparse();
}

void Scheduler::unscheduleAll(Node* target) {
  if (!target) return;
  while (target->firstTimer_) retire(*target->firstTimer_);
  if (target->updateEntry_) retire(*target->updateEntry_);
  compactIfSparse();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  if (!target) return false;
  for (const TimerEntry* t = target->firstTimer_; t; t = t->next)
    if (t->key == key) return true;
  return false;
}

void Scheduler::scheduleUpdate(Node* target) {
  if (!target || target->updateEntry_) return;
  updates_.push_back(std::make_unique<UpdateEntry>(UpdateEntry{target}));
  target->updateEntry_ = updates_.back().get();
  ++liveUpdates_;
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (!target || !target->updateEntry_) return;
  retire(*target->updateEntry_);
  compactIfSparse();
}

void Scheduler::runUpdates(float dt) {
  ++firing_;
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    UpdateEntry& u = *updates_[i];
    if (u.removed || !u.target->isRunning()) continue;
    RefPtr<Node> keepAlive(u.target);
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
    TimerEntry& t = *timers_[i];
    if (t.removed || !t.target->isRunning()) continue;
    if (t.addedInFrame != 0 && t.addedInFrame == frame_) continue;
    t.elapsed += dt;
    const double due = t.fired == 0 ? (t.delay > 0 ? t.delay : t.interval) : t.interval;
    if (t.elapsed + kTimerEpsilon < due) continue;
    const float sinceLast = float(t.elapsed);
    t.elapsed = due > 0 ? t.elapsed - due : 0;
    ++t.fired;
    const bool last = t.repeat != Node::kRepeatForever && t.fired > uint64_t(t.repeat);
    RefPtr<Node> keepAlive(t.target);
    SchedulerCallback callback = t.callback;  // the callback may unschedule its own timer
    if (last) retire(t);
    callback(sinceLast);
  }
  --firing_;
  compact();
}

// Compacting only once removed entries outnumber live ones keeps a run of removals linear.
void Scheduler::compactIfSparse() {
  if (timers_.size() - liveTimers_ > liveTimers_ || updates_.size() - liveUpdates_ > liveUpdates_) compact();
}

// Freeing a callback may free a node whose destructor unschedules its timers; the guard keeps that from
// compacting the lists while they are being compacted.
void Scheduler::compact() {
  if (firing_ > 0) return;
  ++firing_;
  std::erase_if(timers_, [](const std::unique_ptr<TimerEntry>& t) { return t->removed; });
  std::erase_if(updates_, [](const std::unique_ptr<UpdateEntry>& u) { return u->removed; });
  --firing_;
}

// A removed entry's node may be gone already; live ones still point at theirs. The entries are freed
// after the lists are emptied, since a callback's captures may free nodes that unschedule themselves.
void Scheduler::clear() {
  std::vector<std::unique_ptr<TimerEntry>> timers;
  std::vector<std::unique_ptr<UpdateEntry>> updates;
  timers.swap(timers_);
  updates.swap(updates_);
  liveTimers_ = liveUpdates_ = 0;
  for (auto& t : timers)
    if (!t->removed) t->target->firstTimer_ = t->target->lastTimer_ = nullptr;
  for (auto& u : updates)
    if (!u->removed) u->target->updateEntry_ = nullptr;
}

}  // namespace qv
