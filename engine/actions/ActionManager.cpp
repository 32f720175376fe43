#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/scene/Node.h"

namespace qv {

void ActionManager::add(Action* action, Node* target) {
  if (!action || !target) return;
  if (action->entry_.node) retire(*action);
  link(*action, target);
  started_.push_back(Started{RefPtr<Action>(action), action->entry_.serial});
  ++live_;
  // Start at once so the action reads the node's state as it is now; its first step comes next frame.
  action->startWithTarget(target);
}

void ActionManager::link(Action& action, Node* target) {
  action.entry_ = ActionEntry{target, nullptr, ++serial_};
  (target->lastAction_ ? target->lastAction_->entry_.next : target->firstAction_) = &action;
  target->lastAction_ = &action;
  ++target->actionCount_;
}

// Takes the action off its node's list at once; the shared list forgets it at the next compaction.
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
  // touching the node again. Compaction waits, so the snapshot's actions stay alive.
  std::array<Action*, 8> inlineOwn;
  const size_t n = target->actionCount_;
  std::vector<Action*> spilled(n > inlineOwn.size() ? n : 0);
  const std::span<Action*> own = spilled.empty() ? std::span(inlineOwn.data(), n) : std::span(spilled);
  size_t i = 0;
  for (Action* a = target->firstAction_; a; a = a->entry_.next) own[i++] = a;
  // An action stopped and run again by an earlier stop() is a new start, with a later serial.
  const uint64_t startedBefore = serial_;
  ++busy_;
  for (Action* a : own)
    if (a->entry_.node && a->entry_.serial <= startedBefore) retire(*a);
  --busy_;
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
  ++busy_;
  // Actions added while stepping join the end of the list and wait for the next frame.
  const size_t n = started_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!started_[i].running()) continue;
    RefPtr<Action> action = started_[i].action;
    const uint64_t serial = started_[i].serial;
    const ActionEntry& e = action->entry_;
    if (serial >= firstSerialOfFrame_) continue;
    if (!e.node->isRunning()) continue;
    RefPtr<Node> keepAlive(e.node);
    action->step(dt);
    if (e.node && e.serial == serial && action->isDone()) retire(*action);
  }
  --busy_;
  compact();
}

// Compacting only once stopped entries outnumber running ones keeps a run of removals linear.
void ActionManager::compactIfSparse() {
  if (started_.size() - live_ > live_) compact();
}

// Freeing an action may free a node whose destructor stops its actions; the guard keeps that from
// compacting the list while it is being compacted.
void ActionManager::compact() {
  if (busy_ > 0) return;
  ++busy_;
  std::erase_if(started_, [](const Started& s) { return !s.running(); });
  --busy_;
}

// Nodes forget their actions before any action is stopped or freed: freeing one may free a node
// (through what the action holds) whose destructor then finds nothing left to stop.
void ActionManager::clear() {
  std::vector<Started> old;
  old.swap(started_);
  live_ = 0;
  for (Started& s : old) {
    if (!s.running()) {
      s.serial = 0;
      continue;
    }
    ActionEntry& e = s.action->entry_;
    e.node->firstAction_ = e.node->lastAction_ = nullptr;
    e.node->actionCount_ = 0;
    e = ActionEntry{};
  }
  for (Started& s : old)
    if (s.serial != 0) s.action->stop();
}

}  // namespace qv
