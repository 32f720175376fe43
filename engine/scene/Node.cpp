/*
 * Keeps the scene tree: child ownership, draw order, transforms, lifecycle calls and the drawing
 * walk, with actions and timers handed to the host. A parent holds one reference to each child,
 * taken when it is added and given up on removal or in the parent's destructor. Changes to the
 * order just set a dirty flag, and getChildren() sorts before the next walk. Lifecycle calls pass
 * from parent to children, and a child added to a running node enters at once. Drawing carries the
 * combined transform and opacity down the tree.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "engine/base/PortableMath.h"
#include "engine/scene/NodeHost.h"

namespace qv {
namespace {

// One counter serves all nodes and only rises, so siblings never tie when sorted.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

ActionRunner& actions() { return NodeHost::get().actionManager(); }
TimerRunner& scheduler() { return NodeHost::get().scheduler(); }

}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
  for (Node* child : children_) {
    // A child with other owners outlives this node, so its parent pointer must not dangle.
    child->parent_ = nullptr;
    child->release();
  }
  // Actions and timers normally end with cleanup(); a node freed without it must not leave them behind.
  if (NodeHost* host = NodeHost::ifAny()) {
    host->actionManager().removeAll(this);
    host->scheduler().unscheduleAll(this);
  }
}

Node* Node::create() { return createAutoreleased<Node>(); }

// typeid sees the dynamic type because Node is polymorphic, so qv::Label gives "Label". The
// demangled buffer comes from malloc, hence std::free; if demangling fails, the mangled name is
// used.
std::string Node::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (name.starts_with("qv::")) name.erase(0, 4);
  return name;
}

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size s) { size_ = s; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setRotation(float degrees) { rotation_ = degrees; }

// --- hierarchy -------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

// Ends in the two-argument addChild(), as the one-argument form does, so overriding that one
// catches all three.
void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) return;
  child->tag_ = tag;
  addChild(child, zOrder);
}

// A child that already has a parent is left where it is; remove it there first to move it. If this
// node is not running, the child enters later, with the parent's onEnter().
void Node::addChild(Node* child, int zOrder) {
  if (!child || child->parent_ || child == this) return;
  child->retain();
  // Linked in before onEnter(), so the child can already reach its parent and siblings there.
  insertChild(child, zOrder);
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int zOrder) {
  child->parent_ = this;
  child->zOrder_ = zOrder;
  child->arrival_ = nextArrival();
  children_.push_back(child);
  childrenDirty_ = true;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool doCleanup) {
  if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
  // From the back, where removeAllChildren() and the most recently added children are.
  auto rit = std::find(children_.rbegin(), children_.rend(), child);
  if (rit == children_.rend()) return;
  auto it = std::prev(rit.base());
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup the actions and timers stay registered for the child. A caller who wants to
  // add it again must hold a reference, as the release below may be the last.
  if (doCleanup) child->cleanup();
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, doCleanup);
}

// Taking the last child lets removeChild() find it at the first step and erase it without shifting
// the others.
void Node::removeAllChildren() {
  while (!children_.empty()) removeChild(children_.back(), true);
}

// With duplicate tags, the first in draw order wins. Nodes start with tag -1, so searching for -1
// finds an untagged child.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a match deep under the first
// child beats a direct second child of the same name.
Node* Node::findDescendant(const std::string& name) const {
  for (Node* child : getChildren()) {
    if (child->name_ == name) return child;
    if (Node* found = child->findDescendant(name)) return found;
  }
  return nullptr;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  // std::sort is not stable, so the arrival number settles equal z-orders. Children with (z,
  // arrival) of (0, 5), (0, 7) and (-1, 9) end up as 9, 5, 7.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// Returns the live vector, not a copy: adding or removing children during a walk invalidates its
// iterators, which is why the lifecycle methods walk snapshots.
const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

void Node::setLocalZOrder(int z) {
  zOrder_ = z;
  arrival_ = nextArrival();
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::reorderChild(Node* child, int zOrder) {
  if (child && child->parent_ == this) child->setLocalZOrder(zOrder);
}

// --- transforms ------------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
  const float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
  const float c = portable::cos(radians), s = portable::sin(radians);
  // Clockwise rotation in a y-up space, then scale: [ sx*c  sy*s ; -sx*s  sy*c ].
  Affine t{scaleX_ * c, -scaleX_ * s, scaleY_ * s, scaleY_ * c, 0, 0};
  const Vec2 anchor = getAnchorPointInPoints();
  // t has no translation yet, so this is where rotation and scale alone move the anchor. For a
  // 100x50 node at (200, 100), anchor (0.5, 0.5), scale 2 and no rotation, the pivot is (100, 50)
  // and the offset (100, 50), which puts the anchor at (200, 100). Ignoring the anchor adds (50,
  // 25), giving an offset of (150, 75).
  const Vec2 pivot = t.apply(anchor);
  Vec2 offset = position_ - pivot;
  if (ignoreAnchor_) offset += anchor;
  t.tx = offset.x;
  t.ty = offset.y;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so it applies after the transforms below it.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  // A zero scale on either axis collapses the box to a point at the anchor, even if the other axis
  // still has extent.
  if (scaleX_ == 0 || scaleY_ == 0) {
    Vec2 at = nodeToParentTransform().apply(getAnchorPointInPoints());
    return Rect(at.x, at.y, 0, 0);
  }
  return nodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// --- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actions().add(action, this);
  return action;
}

void Node::stopAllActions() { actions().removeAll(this); }
void Node::stopAction(Action* action) { actions().remove(action); }
void Node::stopActionByTag(int tag) { actions().removeByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().count(this); }

// --- timers ----------------------------------------------------------------------------------------

void Node::schedule(SchedulerCallback callback, const std::string& key, float interval, unsigned repeat, float delay) {
  scheduler().schedule(this, std::move(callback), key, interval, repeat, delay);
}

void Node::scheduleOnce(SchedulerCallback callback, const std::string& key, float delay) {
  // Repeat 0 means a single run, after the delay.
  scheduler().schedule(this, std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }
void Node::scheduleUpdate() { scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

// --- lifecycle -------------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the walk: a child added meanwhile is entered by addChild() and is absent from the
  // snapshot, so it does not enter twice.
  running_ = true;
  // Children may be added or removed by a child's onEnter; walk a snapshot.
  std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
  // The snapshot's references keep removed children alive, and the parent check skips them.
  for (auto& child : snapshot)
    if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
  for (auto& child : snapshot)
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
  for (auto& child : snapshot)
    if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  // Cleared first, so that a child added during the walk is not entered into a scene being left.
  running_ = false;
  std::vector<RefPtr<Node>> snapshot(getChildren().begin(), getChildren().end());
  for (auto& child : snapshot)
    if (child->parent_ == this) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : children_) child->cleanup();
}

// --- drawing ---------------------------------------------------------------------------------------

uint8_t Node::displayedOpacity(uint8_t parentDisplayed) const {
  const bool cascade = parent_ && parent_->cascadeOpacity_;
  // Widened to unsigned for the product, which can reach 65025. Opacity 128 under a parent shown
  // at 128 gives 16384 / 255, cut to 64.
  return cascade ? uint8_t(unsigned(opacity_) * parentDisplayed / 255u) : opacity_;
}

void Node::visit(Renderer& renderer, const Affine& parentTransform, uint8_t parentOpacity) {
  // Hides the whole subtree, since children are visited from here.
  if (!visible_) return;
  const Affine world = parentTransform * nodeToParentTransform();
  const uint8_t opacity = displayedOpacity(parentOpacity);
  const auto& children = getChildren();
  // The index carries over between the loops and relies on the sorted order: with z-orders -1, 0
  // and 2, the first child draws, then this node, then the other two.
  size_t i = 0;
  // Children below zero draw behind the node itself.
  for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visit(renderer, world, opacity);
  draw(renderer, world, opacity);
  for (; i < children.size(); ++i) children[i]->visit(renderer, world, opacity);
}

}  // namespace qv
