#pragma once
// Steps every running action once a frame, all nodes' actions together in the order they were started
// (so actions of one node step in their start order). Nodes that are not in the running scene keep their
// actions waiting.
//
// Each node keeps the entries of its own actions, so queries and removals by node cost what that node
// runs, not what everyone runs; the shared start-order list drops removed entries in batches.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/NodeHost.h"

namespace qv {

struct ActionEntry {
  RefPtr<Action> action;
  Node* target;
  uint64_t addedInFrame;  // 0 when added between frames
  bool removed = false;
};

class ActionManager final : public ActionRunner {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager() { clear(); }

  void add(Action* action, Node* target) override;
  void remove(Action* action) override;
  void removeAll(Node* target) override;
  void removeByTag(int tag, Node* target) override;
  Action* getByTag(int tag, const Node* target) const override;
  size_t count(const Node* target) const override;
  // Actions run during a frame take their first step in the next frame; actions run between frames
  // step in the next frame.
  void beginFrame(uint64_t frame) { frame_ = frame; }
  void endFrame() { frame_ = 0; }
  void step(float dt);
  void clear();
  size_t totalCount() const { return live_; }

 private:
  uint64_t frame_ = 0;
  std::vector<std::unique_ptr<ActionEntry>> entries_;  // start order, removed ones until the next compaction
  bool stepping_ = false;
  size_t live_ = 0;
  void retire(ActionEntry& entry);
  void compactIfSparse();
  void compact();
};

}  // namespace qv
