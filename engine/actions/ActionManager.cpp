#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qv {

void ActionManager::add(Action* action, Node* target) {
  if (!action || !target) return;
  // Start at once so the action reads the node's state as it is now; its first step comes next frame.
  entries_.push_back({RefPtr<Action>(action), target, frame_, false});
  ++live_;
  action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
  for (Entry& e : entries_)
    if (!e.removed && e.action.get() == action) {
      e.removed = true;
      --live_;
      e.action->stop();
      break;
    }
  compact();
}

void ActionManager::removeAll(Node* target) {
  for (Entry& e : entries_)
    if (!e.removed && e.target == target) {
      e.removed = true;
      --live_;
      e.action->stop();
    }
  compact();
}

void ActionManager::removeByTag(int tag, Node* target) {
  for (Entry& e : entries_)
    if (!e.removed && e.target == target && e.action->getTag() == tag) {
      e.removed = true;
      --live_;
      e.action->stop();
      break;
    }
  compact();
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_)
    if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
  return nullptr;
}

size_t ActionManager::count(const Node* target) const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [target](const Entry& e) { return !e.removed && e.target == target; }));
}

size_t ActionManager::totalCount() const { return live_; }

void ActionManager::step(float dt) {
  stepping_ = true;
  // Actions added while stepping join the end of the list and wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].removed) continue;
    if (entries_[i].addedInFrame != 0 && entries_[i].addedInFrame == frame_) continue;
    if (!entries_[i].target->isRunning()) continue;
    RefPtr<Action> action = entries_[i].action;
    RefPtr<Node> keepAlive(entries_[i].target);
    action->step(dt);
    if (!entries_[i].removed && action->isDone()) {
      entries_[i].removed = true;
      --live_;
      action->stop();
    }
  }
  stepping_ = false;
  compact();
}

void ActionManager::compact() {
  if (stepping_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::clear() {
  std::vector<Entry> old;
  old.swap(entries_);
  live_ = 0;
  for (Entry& e : old)
    if (!e.removed) e.action->stop();
}

}  // namespace qv
