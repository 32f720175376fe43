#pragma once
// Steps every running action once a frame. Actions of one node step in the order they were started;
// nodes step in the order their first running action was started. Nodes that are not in the running
// scene keep their actions waiting.

#include <vector>

#include "engine/actions/Action.h"

namespace qv {

class ActionManager {
 public:
  void add(Action* action, Node* target);
  void remove(Action* action);
  void removeAll(Node* target);
  void removeByTag(int tag, Node* target);
  Action* getByTag(int tag, const Node* target) const;
  size_t count(const Node* target) const;
  void step(float dt);
  void clear();
  size_t totalCount() const;

 private:
  struct Entry {
    RefPtr<Action> action;
    Node* target;
    bool started = false;  // stepped from the frame after it was added
    bool removed = false;
  };
  std::vector<Entry> entries_;
  bool stepping_ = false;
  size_t live_ = 0;
  void compact();
};

}  // namespace qv
