#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace qv {

void ActionManager::add(Action* action, Node* target) {
  if (!action || !target) return;
  // Start at once so the action reads the node's state as it is now; its first step comes next frame.
  entries_.push_back(std::make_unique<ActionEntry>(ActionEntry{RefPtr<Action>(action), target, frame_}));
  // Nodes run a few actions at a time; one allocation holds them.
  if (target->actionEntries_.empty()) target->actionEntries_.reserve(4);
  target->actionEntries_.push_back(entries_.back().get());
  ++live_;
  action->startWithTarget(target);
}

// Takes the entry off its node's list at once; the shared list forgets it at the next compaction.
void ActionManager::retire(ActionEntry& entry) {
  entry.removed = true;
  --live_;
  std::erase(entry.target->actionEntries_, &entry);
  entry.action->stop();
}

void ActionManager::remove(Action* action) {
  if (!action) return;
  // A running action knows its node; a stopped one found here was stopped behind the manager's back.
  auto owns = [action](const ActionEntry* e) { return e->action.get() == action; };
  ActionEntry* entry = nullptr;
  if (Node* target = action->getTarget()) {
    auto it = std::find_if(target->actionEntries_.begin(), target->actionEntries_.end(), owns);
    if (it != target->actionEntries_.end()) entry = *it;
  }
  if (!entry)
    for (auto& e : entries_)
      if (!e->removed && owns(e.get())) {
        entry = e.get();
        break;
      }
  if (!entry) return;
  retire(*entry);
  compactIfSparse();
}

void ActionManager::removeAll(Node* target) {
  if (!target || target->actionEntries_.empty()) return;
  // stop() may run or stop actions of this node; retire a snapshot.
  const std::vector<ActionEntry*> own = target->actionEntries_;
  for (ActionEntry* e : own)
    if (!e->removed) retire(*e);
  compactIfSparse();
}

void ActionManager::removeByTag(int tag, Node* target) {
  if (!target) return;
  for (ActionEntry* e : target->actionEntries_)
    if (e->action->getTag() == tag) {
      retire(*e);
      compactIfSparse();
      return;
    }
}

Action* ActionManager::getByTag(int tag, const Node* target) const {
  if (!target) return nullptr;
  for (const ActionEntry* e : target->actionEntries_)
    if (e->action->getTag() == tag) return e->action.get();
  return nullptr;
}

size_t ActionManager::count(const Node* target) const { return target ? target->actionEntries_.size() : 0; }

void ActionManager::step(float dt) {
  stepping_ = true;
  // Actions added while stepping join the end of the list and wait for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    ActionEntry& e = *entries_[i];
    if (e.removed) continue;
    if (e.addedInFrame != 0 && e.addedInFrame == frame_) continue;
    if (!e.target->isRunning()) continue;
    RefPtr<Action> action = e.action;
    RefPtr<Node> keepAlive(e.target);
    action->step(dt);
    if (!e.removed && action->isDone()) retire(e);
  }
  stepping_ = false;
  compact();
}

// Compacting only once removed entries outnumber live ones keeps a run of removals linear.
void ActionManager::compactIfSparse() {
  if (entries_.size() - live_ > live_) compact();
}

void ActionManager::compact() {
  if (stepping_) return;
  std::erase_if(entries_, [](const std::unique_ptr<ActionEntry>& e) { return e->removed; });
}

void ActionManager::clear() {
  std::vector<std::unique_ptr<ActionEntry>> old;
  old.swap(entries_);
  live_ = 0;
  // A removed entry's node may be gone already.
  for (auto& e : old)
    if (!e->removed) e->target->actionEntries_.clear();
  for (auto& e : old)
    if (!e->removed) {
      e->removed = true;
      e->action->stop();
    }
}

}  // namespace qv
