#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/scene/Node.h"

namespace qv {

void ActionManager::add(Action* action, Node* target) {
  if (!action || !target) return;
  RefPtr<Action> keep(action);
  if (action->entry_.node) retire(*action);
  action->entry_ = ActionEntry{target, nullptr, base_ + started_.size()};
  (target->lastAction_ ? target->lastAction_->entry_.next : target->firstAction_) = action;
  target->lastAction_ = action;
  ++target->actionCount_;
  started_.push_back(Started{std::move(keep), ++serial_});
  ++live_;
  // Start at once so the action reads the node's state as it is now; its first step comes next frame.
  action->startWithTarget(target);
}

// Takes the action off its node's list and empties its place in the shared list, which lets go of it:
// callers that touch the action afterwards hold their own reference.
void ActionManager::retire(Action& action) {
  ActionEntry& e = action.entry_;
  Node* node = e.node;
  // Nodes run a few actions at a time, and removals mostly take the first.
  Action* prev = nullptr;
  for (Action* a = node->firstAction_; a != &action; a = a->entry_.next) prev = a;
  (prev ? prev->entry_.next : node->firstAction_) = e.next;
  if (node->lastAction_ == &action) node->lastAction_ = prev;
  --node->actionCount_;
  e.node = nullptr;
  e.next = nullptr;
  --live_;
  RefPtr<Action> dropped = std::move(place(action).action);
  action.stop();
}

void ActionManager::remove(Action* action) {
  // The entry knows the node even when the action was stopped behind the manager's back.
  if (!action || !action->entry_.node) return;
  retire(*action);
  compactIfSparse();
}

void ActionManager::removeAll(Node* target) {
  if (!target || !target->firstAction_) return;
  // stop() may run or stop actions of this node, or free it: retire a snapshot of what runs now, without
  // touching the node again. An action stopped and run again by an earlier stop() is a new start.
  struct Own {
    RefPtr<Action> action;
    uint64_t serial = 0;
  };
  std::array<Own, 8> inlineOwn;
  const size_t n = target->actionCount_;
  std::vector<Own> spilled(n > inlineOwn.size() ? n : 0);
  const std::span<Own> own = spilled.empty() ? std::span(inlineOwn.data(), n) : std::span(spilled);
  size_t i = 0;
  for (Action* a = target->firstAction_; a; a = a->entry_.next) own[i++] = Own{a, place(*a).serial};
  for (Own& o : own) {
    const ActionEntry& e = o.action->entry_;
    if (e.node && place(*o.action).serial == o.serial) retire(*o.action);
    o.action = nullptr;  // freed now, while it is still in the cache
  }
  compactIfSparse();
}

void ActionManager::removeByTag(int tag, Node* target) {
  if (!target) return;
  for (Action* a = target->firstAction_; a; a = a->entry_.next)
    if (a->getTag() == tag) {
      retire(*a);
      compactIfSparse();
      return;
    }
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
  if (!target) return nullptr;
  for (Action* a = target->firstAction_; a; a = a->entry_.next)
    if (a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::count(const Node* target) const { return target ? target->actionCount_ : 0; }

void ActionManager::step(float dt) {
  stepping_ = true;
  // Actions added while stepping join the end of the list and wait for the next frame.
  const size_t n = started_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!started_[i].action || started_[i].serial >= firstSerialOfFrame_) continue;
    RefPtr<Action> action = started_[i].action;
    const ActionEntry& e = action->entry_;
    if (!e.node->isRunning()) continue;
    RefPtr<Node> keepAlive(e.node);
    action->step(dt);
    if (started_[i].action == action && action->isDone()) retire(*action);
  }
  stepping_ = false;
  compact();
}

// Compacting only once empty places outnumber running actions keeps a run of removals linear.
void ActionManager::compactIfSparse() {
  if (started_.size() - live_ > live_) compact();
}

// Empty places hold nothing, so closing them up frees nothing and runs no code of anyone else. Leading
// ones go by moving the base, so only actions that had an empty place before them learn a new place: a
// teardown from the front or from the back touches none.
void ActionManager::compact() {
  if (stepping_) return;
  size_t first = 0;
  while (first < started_.size() && !started_[first].action) ++first;
  base_ += first;
  size_t kept = 0;
  for (size_t i = first; i < started_.size(); ++i) {
    Started& s = started_[i];
    if (!s.action) continue;
    if (kept != i - first) s.action->entry_.slot = base_ + kept;
    started_[kept++] = std::move(s);
  }
  started_.resize(kept);
}

// Nodes forget their actions before any action is stopped or freed: freeing one may free a node
// (through what the action holds) whose destructor then finds nothing left to stop.
void ActionManager::clear() {
  std::vector<Started> old;
  old.swap(started_);
  live_ = 0;
  for (Started& s : old)
    if (s.action) {
      ActionEntry& e = s.action->entry_;
      e.node->firstAction_ = e.node->lastAction_ = nullptr;
      e.node->actionCount_ = 0;
      e = ActionEntry{};
    }
  for (Started& s : old)
    if (s.action) s.action->stop();
}

}  // namespace qv
