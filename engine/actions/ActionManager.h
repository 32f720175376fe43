#pragma once
// Steps every running action once a frame, all nodes' actions together in the order they were started
// (so actions of one node step in their start order). Nodes that are not in the running scene keep their
// actions waiting.
//
// A running action carries its own entry: the node it runs on, its place in that node's list and in the
// shared start-order list, so queries and removals by node cost what that node runs, not what everyone
// runs. A stopped action leaves an empty place in the shared list, which is closed up in batches. An
// action runs in one place at a time: running it again stops it where it ran and starts it afresh.

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/NodeHost.h"

namespace qv {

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
  void beginFrame(uint64_t /*frame*/) { firstSerialOfFrame_ = serial_ + 1; }
  void endFrame() { firstSerialOfFrame_ = kNoFrame; }
  void step(float dt);
  void clear();
  size_t totalCount() const { return live_; }

 private:
  // One start of an action; empty once the action stops.
  struct Started {
    RefPtr<Action> action;
    uint64_t serial;  // start order across all nodes
  };
  static constexpr uint64_t kNoFrame = ~uint64_t(0);
  uint64_t serial_ = 0;
  uint64_t firstSerialOfFrame_ = kNoFrame;  // actions from this serial on were run during the current frame
  std::vector<Started> started_;            // start order, with empty places until the next compaction
  size_t base_ = 0;                         // the place of started_[0]; places only grow
  bool stepping_ = false;                   // the step walks places by index; compaction waits
  size_t live_ = 0;
  Started& place(const Action& action) { return started_[action.entry_.slot - base_]; }
  void retire(Action& action);
  void compactIfSparse();
  void compact();
};

}  // namespace qv
