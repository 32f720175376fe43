#pragma once
// The scene-graph node: geometry, children ordered by z-order then arrival, actions and timers.
//
// Geometry. A node's transform to its parent is: translate(position), then rotate (degrees, clockwise)
// and scale about the anchor point, which is given as a fraction of the content size. Nodes that
// ignore the anchor for their position (layers and scenes) place their bottom-left corner at the
// position and still rotate and scale about the anchor, so a canvas-sized layer scales about the
// canvas centre.
//
// Opacity is 0..255 and is not passed on to children unless the parent's cascadeOpacity is set.
// Children of equal z-order draw and hit-test in the order they were added; setting a child's z-order,
// even to the value it already has, moves it in front of its equals, as if freshly added.
//
// Actions and timers belong to the node and wait while the node is not in the running scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qv {

class Action;
class Renderer;
struct TimerEntry;
struct UpdateEntry;
class Touch;

using SchedulerCallback = std::function<void(float dt)>;

class Node : public Ref {
 public:
  static Node* create();
  Node();
  virtual bool init() { return true; }
  ~Node() override;

  // The class name shown by inspection tools: the dynamic type, without the engine's namespace.
  virtual std::string className() const;

  // Geometry.
  virtual void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  void setAnchorPoint(Vec2 a);
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size s);
  Size getContentSize() const { return size_; }

  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The uniform scale; meaningful when both scales agree (returns the x scale otherwise).
  float getScale() const { return scaleX_; }

  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // Identity of the node.
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // Appearance.
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  void setCascadeOpacity(bool c) { cascadeOpacity_ = c; }
  bool isCascadeOpacity() const { return cascadeOpacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }

  // Hierarchy. Removing a child also stops its subtree's actions and timers ("cleanup").
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren();
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first search of the subtree (this node excluded) for a node of that name.
  Node* findDescendant(const std::string& name) const;
  template <class T>
  T* getChildByTagAs(int tag) const {
    return dynamic_cast<T*>(getChildByTag(tag));
  }
  // Children in draw order: z-order, then arrival.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  void setLocalZOrder(int z);
  void setZOrder(int z) { setLocalZOrder(z); }
  int getLocalZOrder() const { return zOrder_; }
  int getZOrder() const { return zOrder_; }
  void reorderChild(Node* child, int zOrder);

  // Transforms and spaces.
  Affine nodeToParentTransform() const;
  Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // Defined with Touch, in engine/input, which builds on nodes.
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The axis-aligned box of the content rectangle in the parent's space.
  Rect getBoundingBox() const;

  // Actions. They step in the order they were started.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Timers, keyed by this node and the key. Scheduling a key that is already pending leaves its timer
  // as it is. A repeat count of kRepeatForever repeats until unscheduled; otherwise the callback runs
  // repeat + 1 times.
  static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
  void schedule(SchedulerCallback callback, const std::string& key, float interval = 0,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(SchedulerCallback callback, const std::string& key, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Per-frame update(dt), after actions, before timers.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Lifecycle: entering and leaving the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops this subtree's actions and timers.
  void cleanup();

  // Drawing. visit() draws this node and its visible children in order; draw() is the node's own part.
  virtual void visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity);
  virtual void draw(Renderer& /*renderer*/, const Affine& /*transform*/, uint8_t /*opacity*/) {}
  // Opacity as drawn, given the parent's displayed opacity.
  uint8_t displayedOpacity(uint8_t parentDisplayed) const;

  // An opaque pointer for the owner's bookkeeping; the engine never reads it.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

 protected:
  void sortChildrenIfNeeded() const;

 private:
  friend class ActionManager;
  friend class Scheduler;
  void insertChild(Node* child, int zOrder);

  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  int tag_ = -1;
  std::string name_;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  int zOrder_ = 0;
  uint64_t arrival_ = 0;
  bool running_ = false;
  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;  // each holds one reference
  mutable bool childrenDirty_ = false;
  void* userData_ = nullptr;
  // This node's running actions and pending timers, each a list in start order through their entries,
  // and its update, kept by the action manager and the scheduler.
  Action* firstAction_ = nullptr;
  Action* lastAction_ = nullptr;
  uint32_t actionCount_ = 0;
  TimerEntry* firstTimer_ = nullptr;
  TimerEntry* lastTimer_ = nullptr;
  UpdateEntry* updateEntry_ = nullptr;
};

}  // namespace qv
